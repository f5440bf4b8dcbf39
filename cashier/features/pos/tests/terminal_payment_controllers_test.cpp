// The terminal's pre-check and payment controllers each alone on a bare page of the navigator, with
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

using TerminalPrecheckControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalPaymentControllerTest = OnABarePage<TerminalSaveTest>;

// --- The pre-check ------------------------------------------------------------

TEST_F(TerminalPrecheckControllerTest, PrintsThePreCheckWhereThereIsAPrinterAndFreezesTheBill) {
  // The bars are the full list of notices expected, in order; `printed` counts the pre-receipts
  // that reach the service.
  struct Case {
    bool printer;
    std::vector<std::string> bars;
    std::size_t printed;
  };
  const std::vector<Case> cases = {
      {true, {"Bill printed"}, 1},
      {false, {"No printer is set up: the bill was not printed"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printer ? "printer" : "no printer");
    withPrinter = c.printer;
    // A new service for each case starts its count at zero. It exists in the case without a
    // printer too, so that the test can see that nothing was sent to it.
    printer = std::make_shared<test_support::FakePrintService>();
    rebuild();
    serve();
    ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
    // The pre-check controller below is given this save controller, so it is declared first and,
    // as a local, destroyed last.
    TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
    // Marks the bill as saved in its present state. The status change is then the one write
    // expected below, with no save of the cart before it.
    saves.setCleanSignature(cleanSignatureFor(*current().order));
    TerminalPrecheckController prechecks(*container, shared.page, shared.facts, shared.notices,
                                         saves, "w1");
    run(prechecks._printPreReceipt());
    EXPECT_EQ(bars(), c.bars);
    EXPECT_EQ(printer->preReceipts.size(), c.printed);
    // The same in both cases: the bill is frozen by its status whether or not a printer took the
    // pre-check.
    EXPECT_EQ(writes(), std::vector<std::string>{"PATCH /orders/o1/status paymentWaiting"});
    close();
    // The engine outlives the page, so its order is cleared, and the clearing waited for, before
    // the next case brings its own.
    finish(engine().clear());
  }
}

// --- Payment ------------------------------------------------------------------

TEST_F(TerminalPaymentControllerTest, RefusesToOpenThePaymentUntilTheBillCanBePaid) {
  // A line whose weight is still unknown: it has no price yet, and the notice names it by its
  // product.
  core::OrderItem toWeigh = lineOf("w", 0);
  toWeigh.productName = "Qazi";
  toWeigh.pendingWeigh = true;
  struct Case {
    const char* name;
    std::vector<core::OrderItem> lines;
    std::vector<std::string> bars;
  };
  // Neither case opens a shift, yet the first one reports only the weighing. The lines are
  // therefore checked before the shift, and the first refusal ends the flow with a single notice.
  const std::vector<Case> cases = {
      {"a line still to be weighed",
       {lineOf("a", 1000), toWeigh},
       {"Avval tortilishi kerak: Qazi"}},
      {"no shift open", {lineOf("a", 1000)}, {"Open a shift first"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const core::User cashier = employeeWith("c1", core::UserRole::cashier, "Dilnoza");
    ControllerPage& shared = bareOver(orderOf(c.lines), cashier);
    TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
    // The exit controller gets an empty host: both flows are refused long before the screen would
    // be left.
    TerminalExitController exits(*container, shared.page, shared.facts, shared.notices, {});
    TerminalPaymentController payments(*container, shared.page, shared.facts, shared.notices, saves,
                                       exits, cashier);
    // This asks only about the cashier's right to take payments. It is true in both cases, so the
    // refusals come from the later checks in _openPaymentModal.
    EXPECT_TRUE(payments._canTakePayment());
    run(payments._openPaymentModal(std::nullopt));
    EXPECT_EQ(bars(), c.bars);
    // The lock is requested after these checks, so a refused payment leaves no lock on the order
    // to be released.
    EXPECT_TRUE(sent("POST", "/orders/o1/lock").empty()) << "the order is not even locked";
    close();
  }
}

}  // namespace
}  // namespace cashier
