// The terminal's line, order actions and combo controllers and its watch of
// the order, each alone on a bare page of the navigator, with no terminal
// around them: over the real order engine and the POS-server double, the
// screen's side played by the callbacks of their hosts.

// First: the menu records, before any Qt header eats the "slots" of a combo.
#include "core/models/combo.h"

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/controllers/terminal_combo_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_line_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_notices.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_actions_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_facts.h"
#include "cashier/features/pos/presentation/controllers/terminal_order_watch.h"
#include "cashier/features/pos/presentation/controllers/terminal_payment_controller.h"
#include "cashier/features/pos/presentation/terminal_add_flow.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/tests/terminal_clicks.h"
#include "cashier/features/pos/tests/terminal_combos_fixture.h"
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

using TerminalLineControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalOrderActionsControllerTest = OnABarePage<TerminalSaveTest>;
using TerminalComboControllerTest = OnABarePage<ComboTest>;
using TerminalOrderWatchTest = OnABarePage<TerminalSaveTest>;

// --- One line -----------------------------------------------------------------

TEST_F(TerminalLineControllerTest, ADraftsLineChangesFreelyAndASentOneOnlyWithAReason) {
  ControllerPage& draft =
      bareOver(orderOf({lineOf("a", 1000)}, OrderType::dineIn, OrderStatus::draft), staff("w1"));
  TerminalSaveController draftSaves(*container, draft.page, draft.facts, draft.notices);
  TerminalLineController draftLines(*container, draft.page, draft.facts, draft.notices, draftSaves,
                                    {});
  // The arguments are the line's index and a change, not a new quantity: lineOf starts a line at
  // 1, so +1 gives the 2 expected below.
  run(draftLines._onUpdateQuantity(0, 1));
  ASSERT_TRUE(current().order);
  EXPECT_EQ(current().order->items[0].quantity, 2) << "no question for a draft";
  close();
  // Takes the draft out of the engine, so the second half opens its own order over the same
  // container.
  finish(engine().clear());

  core::OrderItem fired = lineOf("b", 1000);
  // Fired 1 of a quantity of 1: removing the line takes back something the kitchen already has,
  // which is what brings up the question for a reason.
  fired.firedQuantity = 1;
  ControllerPage& shared = bareOver(orderOf({fired}), staff("w1"));
  TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
  TerminalLineController lines(*container, shared.page, shared.facts, shared.notices, saves, {});
  // Forgets the requests made while the order was opened, so that writes() below tells only what
  // the removal sent.
  server.clearRequests();
  // Started and not run to its end: the task stays suspended until the dialog is answered, and the
  // answer comes from the press further down.
  auto removing = test_support::startTask(lines._onRemoveItem(0));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return navigator->findChild<QWidget*>(QStringLiteral("cancel-reason-dialog")) != nullptr;
  }));
  press("cancel-reason-cancel");
  // The order is looked at only once the task has ended; an earlier look would find the line still
  // there even if its removal were about to follow.
  ASSERT_TRUE(test_support::waitUntil([&] { return removing->done; }));
  EXPECT_EQ(current().order->items.size(), 1u) << "no reason, nothing taken back";
  EXPECT_EQ(writes(), std::vector<std::string>{});
}

// --- The order as a whole -------------------------------------------------------

TEST_F(TerminalOrderActionsControllerTest, MovesNoOrderThatIsNotThereOrNotTheirs) {
  // The refusal names the waiter the order belongs to, so "w1" needs a record with a name before
  // the container is rebuilt, while "w2" is the one at the screen.
  employees = {employeeWith("w1", core::UserRole::waiter, "Aziz")};
  rebuild();
  serve();
  struct Case {
    const char* name;
    bool withOrder;
    std::string bar;
  };
  // Each case stops at a different check: with no order there is nothing to move, and with one the
  // question is whose it is.
  const std::vector<Case> cases = {
      {"no order yet", false, "Add a product first"},
      {"another waiter's", true, "Aziz's order — view only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerPage& shared =
        c.withOrder ? bareOver(orderOf({lineOf("a", 1000)}), staff("w2")) : bare(staff("w2"));
    // Built in the order they depend on each other: payments takes saves and exits, and actions
    // takes saves and payments. At the end of each pass they are destroyed in reverse, so none
    // outlives what it was given.
    TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
    TerminalExitController exits(*container, shared.page, shared.facts, shared.notices, {});
    TerminalPaymentController payments(*container, shared.page, shared.facts, shared.notices, saves,
                                       exits, staff("w2"));
    TerminalOrderActionsController actions(*container, shared.page, shared.facts, shared.notices,
                                           saves, payments, {});
    actions._openMoveTableModal();
    EXPECT_EQ(bars(), std::vector<std::string>{c.bar});
    // "controllers" is the bare page itself; a dialog opened as a route would stand above it and
    // give another name.
    EXPECT_EQ(navigator->top()->name(), QStringLiteral("controllers")) << "no dialog opened";
    close();
  }
}

// --- Combos -------------------------------------------------------------------

TEST_F(TerminalComboControllerTest, AddsAChosenComboWholeAndRefusesAnUnknownOne) {
  openOrder();
  ControllerPage& shared = bare(staff("w1"));
  std::vector<QString> errors;
  // This host and the combo controller's host below report into the same errors list, so the
  // comparison at the end counts messages from both.
  TerminalDialogHost dialogs(
      *container, shared.page, {},
      [&errors](const QString& text, std::optional<std::chrono::milliseconds>) {
        errors.push_back(text);
      },
      [](const core::Product&) {});
  TerminalAddFlow flow(*container, shared.page, dialogs, TerminalInputs{.user = staff("w1")});
  TerminalComboController combos(
      *container, shared.page, shared.facts, flow,
      {.takeawayTab = [] { return false; },
       .activeGuest = [] { return std::optional<int64_t>(1); },
       .showError = [&errors](const QString& text) { errors.push_back(text); },
       .removeLine = [](size_t) -> QCoro::Task<> { co_return; }});

  // The modal is still open when run returns; the combo reaches the cart only through the choice
  // made in it.
  run(combos._addComboToCart(comboProduct(lunch())));
  ASSERT_NE(comboModal(), nullptr) << "the main has two options";
  choose({"combo-option-o-manti"});
  ASSERT_EQ(instances().size(), 1u);
  // Only the manti was picked, yet the tea comes with it: one instance holds the chosen option and
  // the component that asked no question, each as a line of its own.
  EXPECT_EQ(describe(*instances().begin()),
            (std::vector<std::string>{"manti 35000×1", "tea 15000×1"}));
  for (const auto& line : lines()) EXPECT_EQ(line.guestNo, 1) << "on the guest of the host";

  // From here the combo list cannot be fetched, and "k404" is not a combo the test has added, so
  // its contents cannot be found out.
  server.route("GET", api("/menu/combos")).answer(detailAnswer(500, "down"));
  core::Product unknown = productOf("k404", 1);
  unknown.productType = core::ProductType::combo;
  run(combos._addComboToCart(unknown));
  // Compared as a whole list, so it also shows that adding the lunch earlier reported no error.
  EXPECT_EQ(errors,
            std::vector<QString>{QStringLiteral("Combo contents unavailable — tell the manager")});
  EXPECT_EQ(instances().size(), 1u) << "nothing added";
}

// --- The order moving under the screen ----------------------------------------

TEST_F(TerminalOrderWatchTest, ANewOrderDropsTheGuestPickedAndAnOrderThatWentWhatWaitedForIt) {
  ControllerPage& shared = bareOver(orderOf({lineOf("a", 1000)}), staff("w1"));
  TerminalSaveController saves(*container, shared.page, shared.facts, shared.notices);
  int forgets = 0;
  bool guestPicked = true;
  int backs = 0;
  // The callbacks stand in for the screen: the guest is one flag that the watch reads and clears,
  // and the other two only count. The task given to backAfter is dropped without being awaited,
  // since just the call matters here.
  TerminalOrderWatch watch(*container, shared.facts, shared.notices, saves,
                           {.forgetOrder = [&forgets] { ++forgets; },
                            .hasActiveGuest = [&guestPicked] { return guestPicked; },
                            .clearActiveGuest = [&guestPicked] { guestPicked = false; },
                            .backAfter = [&backs](QCoro::Task<>) { ++backs; }});

  const CurrentOrderState opened = container->read(currentOrderProvider);
  ASSERT_TRUE(opened.order);
  // Called by hand with the state before and the state after. No state before means the order has
  // just appeared, so a guest picked earlier cannot belong to it.
  watch._onOrderChanged(std::nullopt, opened);
  EXPECT_FALSE(guestPicked) << "a guest picked for another order stayed picked";
  // The order just opened becomes the saved point: with the cart unchanged, its signature equals
  // the clean one.
  EXPECT_EQ(saves.cleanSignature(), cleanSignatureFor(*opened.order));
  EXPECT_EQ(forgets, 0);

  finish(engine().clear());
  const CurrentOrderState gone = container->read(currentOrderProvider);
  ASSERT_FALSE(gone.order);
  // The same call the other way round, from an order to none. What waited for the order is
  // forgotten once, and the clean signature goes with it, as there is no cart left to compare.
  watch._onOrderChanged(opened, gone);
  EXPECT_EQ(forgets, 1) << "the menu's choices and the waiting note outlived the order";
  EXPECT_EQ(saves.cleanSignature(), std::nullopt);
  EXPECT_EQ(backs, 0) << "an order cleared here is no closure elsewhere";
  EXPECT_TRUE(bars().empty());
}

}  // namespace
}  // namespace cashier
