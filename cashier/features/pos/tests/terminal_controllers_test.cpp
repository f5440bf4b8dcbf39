// The terminal's save, exit and bill controllers each alone on a bare page of the navigator, with
// no terminal around them: over the real order engine and the POS-server double, the screen's side
// played by the callbacks of their hosts.

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/controllers/terminal_bill_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_save_controller.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/terminal_clicks.h"
#include "cashier/features/pos/tests/terminal_controllers_parts.h"
#include "cashier/features/pos/tests/terminal_save_fixture.h"
#include "test_support/fake_print_service.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

#undef slots

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

using TerminalSaveControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalExitControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalBillControllerTest = OnABarePage<TerminalSaveTest>;

// --- Saves --------------------------------------------------------------------

TEST_F(TerminalSaveControllerTest, SavesAndSendsTheBillAndCountsItSavedOnlyWhenTheServerTookIt) {
  struct Case {
    const char* name;
    // Null leaves the PATCH routes as serve() set them; otherwise this path answers 400.
    const char* refusedRoute;
    // Expected requests in the order they are sent. A refused save must stop before the fire, or
    // the kitchen would get lines the server does not hold.
    std::vector<std::string> writes;
    std::vector<std::string> bars;
    // A refused save leaves the page dirty, so the added line still counts as unsaved.
    bool dirtyAfter;
  };
  const std::vector<Case> cases = {
      {"sent",
       nullptr,
       {"PATCH /orders/o1/items", "POST /orders/o1/fire"},
       {"Sent to kitchen"},
       false},
      {"save refused", "/orders/o1/items", {"PATCH /orders/o1/items"}, {"Refused here"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    serve();
    if (c.refusedRoute) {
      server.route("PATCH", api(c.refusedRoute)).answer(detailAnswer(400, "Refused here"));
    }
    ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
    // Local to the pass, so it is gone before the next bareOver() replaces the page, facts and
    // notices it was built on.
    TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
    addLine();
    EXPECT_TRUE(saves._isDirty()) << "nothing saved from this page yet";
    run(saves._saveAndSendToKitchen());
    EXPECT_EQ(writes(), c.writes);
    EXPECT_EQ(bars(), c.bars);
    EXPECT_EQ(saves._isDirty(), c.dirtyAfter);
    close();
    // Clears the order from the engine, so that the next case does not start with the line added
    // here.
    finish(engine().clear());
  }
}

// --- Leaving ------------------------------------------------------------------

TEST_F(TerminalExitControllerTest, BackLeavesASentOrderAsItIsThroughTheHost) {
  ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
  int backs = 0;
  // The host is reduced to a counter, which shows that the controller leaves through the callback
  // and calls it once.
  TerminalExitController exits(*container, shared.page, shared.facts, shared.notices,
                               {.onBack = [&backs] { ++backs; }});
  run(exits._handleBack());
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(writes(), std::vector<std::string>{})
      << "a confirmed order is neither saved nor given up";
  EXPECT_EQ(current().order->id, "o1");
}

// The order belongs to "w1" while the page is opened by "w2". The refusal has to come before any
// request and name the owner.
TEST_F(TerminalExitControllerTest, AnotherWaitersOrderIsNotCancelledFromHere) {
  // Set before rebuild(), which brings the list into the container; the notice takes the name
  // "Aziz" from it.
  employees = {employeeWith("w1", core::UserRole::waiter, "Aziz")};
  rebuild();
  serve();
  ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w2"));
  TerminalExitController exits(*container, shared.page, shared.facts, shared.notices, {});
  // False tells the caller that the order was not cancelled.
  EXPECT_FALSE(run(exits._cancelWithApproval()));
  EXPECT_EQ(bars(), std::vector<std::string>{"Aziz's order — view only"});
  EXPECT_EQ(writes(), std::vector<std::string>{}) << "nothing cancelled";
  EXPECT_EQ(current().order->status, OrderStatus::confirmed);
}

// --- Bills --------------------------------------------------------------------

TEST_F(TerminalBillControllerTest, SwitchesToAnotherBillAndRefusesToRenameAForeignOne) {
  employees = {employeeWith("w2", core::UserRole::waiter, "Aziz")};
  rebuild();
  serve();
  core::Order second = orderOf({lineOf("b", 2000)});
  second.id = "o2";
  // The bill to switch to is served under its own id at version 4, and its lock is granted.
  server.route("GET", api("/orders/o2")).answer(orderAnswer(second, 4));
  server.route("POST", api("/orders/o2/lock")).answer(lockAnswer());
  ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
  // The host reports nothing unsaved, so the switch has no work on the first bill to deal with.
  TerminalBillController bills(*container, shared.page, shared.facts, shared.notices,
                               {.tableId = "t1", .isDirty = [] { return false; }});

  run(bills._switchToBill(second));
  ASSERT_TRUE(current().order);
  EXPECT_EQ(current().order->id, "o2");
  // Busy must be released when the switch ends, since the flag covers an action in progress and
  // another bill action follows.
  EXPECT_FALSE(bills.billActionBusy());

  // The same bill with another owner: the waiter id is the one difference, so it alone explains
  // the refusal.
  core::Order foreign = second;
  foreign.waiterId = "w2";
  // Forgets the requests of the switch. A read of "o2" made there would otherwise fail the last
  // check, which is about the rename alone.
  server.clearRequests();
  run(bills._renameBill(foreign));
  EXPECT_EQ(bars(), std::vector<std::string>{"Aziz's order — view only"});
  EXPECT_TRUE(sent("GET", "/orders/o2").empty()) << "the bill is not even read";
}

}  // namespace
}  // namespace cashier
