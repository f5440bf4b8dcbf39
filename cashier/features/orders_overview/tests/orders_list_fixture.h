#pragma once

// The phone's orders list mounted in a navigator of a phone's size at scale
// 1, over the order engine's world of the server double; the user is the
// waiter "w1" (Aziza) unless a test says otherwise.

#include <string>
#include <vector>

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/orders_overview/presentation/orders_overview_screen.h"
#include "cashier/features/orders_overview/tests/qt_strings.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"

namespace cashier {

extern const core::DateTime kListShiftStart;

/// An order of the shift "s1" by the waiter "w1", `minute`s after its first hour.
core::Order listOrder(const std::string& id, core::OrderStatus status, core::OrderType type,
                      int minute = 0, double total = 45000);

class OrdersListTest : public OrderEngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void serveHistory(const char* status, const PosAnswer& answer);
  /// The active orders, then the shift's closed ones by status.
  void serve(const std::vector<core::Order>& active, const std::vector<core::Order>& completed,
             const std::vector<core::Order>& cancelled);
  /// This user and shift, a back action, and the openings recorded.
  OrdersOverviewScreenOptions options(OrdersScope scope = OrdersScope::all);
  OrdersOverviewScreen& open(OrdersOverviewScreenOptions o);

  /// The rows' keys, in order.
  QStringList keys() const;
  QVariantMap rowTexts(int row) const;
  /// Whether the page `name` of the list is on screen.
  bool showing(const char* name) const;
  void tap(const char* key);
  void tapRow(int row);
  QWidget* dialog(const char* name) const;
  void closeTop();

  Navigator navigator{timers};
  core::Shift shift;
  core::User user;
  QPointer<OrdersOverviewScreen> overview;
  std::vector<std::string> openedInTerminal;
};

}  // namespace cashier
