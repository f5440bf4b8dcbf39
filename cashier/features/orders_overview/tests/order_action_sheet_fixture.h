#pragma once

// The order action sheet over a themed navigator, the order engine's world of
// the server double (signed in as "w1") and the real outbox. Its bodies and
// the server's answers are made once in order_action_sheet_fixture.cpp.

#include <memory>
#include <vector>

#include <QString>
#include <QWidget>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/orders_overview/presentation/order_action_sheet.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"
#include "test_support/task_result.h"

namespace cashier {

/// The order "o1" ("  A-17 ", ready) of `source` and `type`, with one line
/// of 45 000 unless `withItems` is false.
core::Order orderOf(core::OrderSource source, core::OrderType type, bool withItems = true);

class OrderActionSheetTest : public OrderEngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The server holds `o` at version 7 and answers each status change with
  // `status` (200 by default); `paid` its payments cover the total.
  void serve(const core::Order& o, bool paid, int status = 200);
  void open(OrderActionSheetOptions options = {});

  QWidget* sheet() const;
  QWidget* dialog(const char* name) const;
  bool shown(const char* key) const;
  bool enabled(const char* key) const;
  QString text(const char* key) const;
  void tapIn(QWidget* in, const char* key);
  void tap(const char* key);
  // Waits for the question `name`, then taps `key` on it.
  void answer(const char* name, const char* key);
  QString bodyOf(const char* name) const;
  QString barText() const;
  bool barSays(const QString& text);
  bool sheetClosed();
  std::vector<PosRequest> patches();

  Navigator navigator{timers};
  core::Shift shift;
  core::User user;
  core::Order order;
  std::shared_ptr<test_support::TaskResult<bool>> closed;
};

}  // namespace cashier
