#pragma once

// The desktop overview over the order engine's world of the server double:
// the open orders from the local database, the shift's closed ones and the
// staff from the double, mounted in a navigator 1440 wide at scale 1. Its
// bodies and the server's answers are made once in
// orders_overview_desktop_fixture.cpp.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QStringList>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"
#include "cashier/features/orders_overview/tests/qt_strings.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"

class QListView;

namespace cashier {

OrdersOverviewDesktopOptions optionsWith(OrdersGrouping grouping,
                                         std::optional<std::string> ownerId = std::nullopt);

extern const core::DateTime kShiftStart;

/// An order "N-<id>" of the shift "s1" by `waiter`, `minute`s after its first hour.
core::Order orderOf(const std::string& id, core::OrderStatus status, core::OrderType type,
                    std::optional<std::string> waiter, int minute = 0);

class OrdersOverviewDesktopTest : public OrderEngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The active orders, then the shift's closed ones by status.
  void serve(const std::vector<core::Order>& active, const std::vector<core::Order>& completed,
             const std::vector<core::Order>& cancelled);
  OrdersOverviewDesktop& open(OrdersOverviewDesktopOptions options = {});

  // The keys of the grid's rows, in order.
  QStringList keys() const;
  QStringList staffNames() const;
  void tapRow(QListView* list, int row);
  void tapTab(OrdersTab tab);
  int64_t count(OrdersTab tab) const;
  bool loaded(size_t rows) const;

  Navigator navigator{timers};
  core::Shift shift;
  core::User user;
  QPointer<OrdersOverviewDesktop> overview;
  std::vector<std::string> openedInTerminal;
};

}  // namespace cashier
