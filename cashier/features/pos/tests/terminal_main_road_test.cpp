// One order of a table from the first tap on the menu to the terminal left
// after payment, driven through the screen's own buttons: the terminal opened
// with what the shell gives it, the real order engine, payment dialog and
// fiscal client, over a POS-server double that keeps what the till sent. Each
// stage says what went over the wire, what the floor plan and the printer
// were asked and what the screen shows then.

#include <functional>
#include <string>
#include <vector>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/features/pos/presentation/panels/product_grid.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/pos/presentation/terminal_menu_area.h"
#include "cashier/features/pos/tests/terminal_actions_fixture.h"
#include "cashier/features/pos/tests/terminal_main_road_fixture.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using Lines = std::vector<std::string>;

struct Stage {
  const char* name;
  std::function<void()> act;
  Lines wire;
  Lines calls;
  std::string screen;
};

TEST_F(TerminalMainRoadTest, ATableOrderGoesFromTheFirstTapToTheFloorItCameFrom) {
  // As the shell opens it for a table picked on the floor plan.
  CashierTerminal::Inputs inputs;
  inputs.user = employees[0];
  inputs.currentShift = openShift();
  inputs.tableId = "t1";
  inputs.tableNumber = 4;
  inputs.guests = 2;
  showAtTable(1280, {}, inputs);
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return terminal->menuArea()->productGrid()->model()->rowCount() == 2; }));
  (void)wire();

  const std::vector<Stage> stages = {
      {"the first dish",
       [&] {
         tapCard("p1");
         ASSERT_TRUE(test_support::waitUntil([&] { return current().order.has_value(); }));
       },
       {"POST /orders table t1 guests 2"},
       {"table t1 occupied o1 2"},
       "terminal {GUEST 1, Osh, GUEST 2, Takeaway} Save / Bill"},
      {"the second dish",
       [&] { tapCard("p2"); },
       {},
       {},
       "terminal {GUEST 1, Osh, Choy, GUEST 2, Takeaway} Save / Bill"},
      {"Save",
       [&] { click(terminal->receiptColumn()->leftButton()); },
       {"POST /orders/o1/lock", "PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed",
        "POST /orders/o1/fire"},
       {},
       "terminal {GUEST 1, Osh, Choy, GUEST 2, Takeaway} Saved (off) / Bill \"Sent to kitchen\""},
      {"Bill",
       [&] { click(terminal->receiptColumn()->mainButton()); },
       {"PATCH /orders/o1/status paymentWaiting"},
       {"pre-check o1 by w1 at Zal -> Stol 4 cashier Aziza waiter - total 50000"},
       "terminal {GUEST 1, Osh, Choy, GUEST 2, Takeaway} Reopen / Pay \"Bill printed\""},
      {"Pay",
       [&] {
         click(terminal->receiptColumn()->mainButton());
         ASSERT_TRUE(test_support::waitUntil(
             [&] { return visible(QStringLiteral("payment-modal")) != nullptr; }));
       },
       {},
       {},
       "payment-modal"},
      {"cash, taken",
       [&] {
         tap(QStringLiteral("payment-method-cash"));
         tap(QStringLiteral("payment-take"));
         ASSERT_TRUE(test_support::waitUntil(
             [&] { return visible(QStringLiteral("paid-modal")) != nullptr; }));
         EXPECT_FALSE(current().order.has_value()) << "the till is cleared";
         EXPECT_EQ(container->read(currentShiftProvider)->shiftNumber, "S-7") << "refreshed";
       },
       {"GET /settings/tax-integration", "POST /local/fiscal/sale 2 lines",
        "POST /payments cash 50000 keyed", "PATCH /orders/o1/status completed",
        "DELETE /orders/o1/lock", "GET /payments/order/o1", "GET /local/fiscal/status",
        "GET /sessions/active"},
       {"receipt o1 at Zal -> Stol 4 cashier Aziza waiter - 1 payment FS-77 12 VK-1 VK-SERIAL-9 "
        "2025-03-05 09:10:00 "
        "https://ofd.example/q/77 | p1 10202001001000000 dona 12 | p2 10202001002000000 dona 12",
        "table t1 free clear clear"},
       "paid-modal [receipt sent to printer]"},
      {"the paid panel closed",
       [&] {
         tap(QStringLiteral("paid-close"));
         ASSERT_TRUE(test_support::waitUntil([&] { return backs > 0; }));
       },
       {},
       {},
       "left"},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    stage.act();
    settle();
    EXPECT_EQ(wire(), stage.wire);
    EXPECT_EQ(calls(), stage.calls);
    EXPECT_EQ(screen(), stage.screen);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(backs, 1) << "back once, to where the terminal was opened from";
  EXPECT_EQ(onServer.status, core::OrderStatus::completed);
}

}  // namespace
}  // namespace cashier
