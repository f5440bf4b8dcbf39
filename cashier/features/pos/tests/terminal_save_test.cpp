// The terminal's saves, the save before payment and the reopen, driven over
// the real order engine and the POS-server double.

#include <QLabel>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/pos/domain/cart_signature.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/controllers/terminal_precheck_controller.h"
#include "cashier/features/pos/tests/terminal_save_fixture.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

const char* const kBistro = R"({"serviceMode": "bistro"})";
const char* const kFastfood = R"({"serviceMode": "fastfood"})";

// --- Save and send -------------------------------------------------------------

TEST_F(TerminalSaveTest, SavingConfirmsADraftAndFiresOutsideTheBistro) {
  struct Case {
    const char* name;
    const char* settings;
    OrderStatus status;
    std::vector<std::string> writes;
    std::vector<std::string> bars;
  };
  // Two things vary: a draft adds the status change to confirmed, and a service mode other than
  // bistro adds the firing. The save of the items comes first in all four cases, and the kitchen
  // bar appears only where something was fired.
  const std::vector<Case> cases = {
      {"restaurant draft",
       "{}",
       OrderStatus::draft,
       {"PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed", "POST /orders/o1/fire"},
       {"Sent to kitchen"}},
      {"fastfood, confirmed already",
       kFastfood,
       OrderStatus::confirmed,
       {"PATCH /orders/o1/items", "POST /orders/o1/fire"},
       {"Sent to kitchen"}},
      {"bistro draft",
       kBistro,
       OrderStatus::draft,
       {"PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed"},
       {}},
      {"bistro, confirmed already",
       kBistro,
       OrderStatus::confirmed,
       {"PATCH /orders/o1/items"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setSettings(c.settings);
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, OrderType::dineIn, c.status));
    // Makes the cart dirty, so that the orders confirmed already also have something to save.
    addLine();
    run(t._saveAndSendToKitchen());
    EXPECT_EQ(writes(), c.writes);
    EXPECT_EQ(bars(), c.bars);
    EXPECT_EQ(current().order->status, OrderStatus::confirmed);
    EXPECT_FALSE(t.parts().saves._isDirty()) << "the cart counts as saved";
    finish(engine().clear());
  }
}

// The steps run as save, confirm, fire. Each case breaks the chain at one point and expects the
// requests up to and including the refused one, with nothing after it.
TEST_F(TerminalSaveTest, AFailingStepEndsTheSaveWithItsOwnText) {
  struct Case {
    const char* name;
    std::optional<core::Order> order;
    const char* failingRoute;  // none: nothing fails
    std::vector<std::string> writes;
    std::vector<std::string> bars;
  };
  const std::vector<Case> cases = {
      {"empty cart",
       std::nullopt,
       nullptr,
       {},
       {"Cart is empty — pick a product from the menu first"}},
      {"confirmation refused",
       orderOf({lineOf("a", 1000)}, OrderType::dineIn, OrderStatus::draft),
       "/orders/o1/status",
       {"PATCH /orders/o1/items", "PATCH /orders/o1/status confirmed"},
       {"Refused here"}},
      {"firing refused",
       orderOf({lineOf("a", 1000)}),
       "/orders/o1/fire",
       {"PATCH /orders/o1/items", "POST /orders/o1/fire"},
       {"Refused here"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    // The refusing route of the case before must go, or its 400 would also end this case.
    serve();
    if (c.failingRoute) {
      // The method follows from the path: "/orders/o1/fire" is a POST, while "/orders/o1/status"
      // is a PATCH.
      const QByteArray method = QByteArrayView(c.failingRoute).endsWith("fire") ? "POST" : "PATCH";
      server.route(method, api(c.failingRoute)).answer(detailAnswer(400, "Refused here"));
    }
    // With no order in the case, the terminal is shown over an engine that has nothing open, which
    // is the empty cart.
    CashierTerminal& t = c.order ? start(*c.order) : show(inputsFor(staff("w1")));
    if (c.order) addLine();
    run(t._saveAndSendToKitchen());
    EXPECT_EQ(writes(), c.writes);
    EXPECT_EQ(bars(), c.bars);
    close();
    if (c.order) finish(engine().clear());
  }
}

TEST_F(TerminalSaveTest, ALockHeldElsewhereIsToldOnceOnTheWayToPayment) {
  // The items save meets the lock, so each attempt below fails at its first step and the cart
  // stays dirty.
  server.route("PATCH", api("/orders/o1/items")).answer(lockedAnswer());
  const std::string lockNotice = "Bobur is editing this order. Please wait.";

  CashierTerminal& t = start(orderOf({lineOf("a", 1000)}));
  addLine();
  EXPECT_FALSE(run(t.parts().saves._persistDirtyItems()));
  EXPECT_EQ(bars(), std::vector<std::string>{lockNotice}) << "the lock notice alone";
  EXPECT_TRUE(t.parts().saves._isDirty());

  run(t._saveAndSendToKitchen());
  // The first call to bars() already dismissed the earlier notice, so both of these come from the
  // save by hand.
  EXPECT_EQ(bars(), (std::vector<std::string>{lockNotice, lockNotice}))
      << "saving by hand says why it failed, besides the lock notice";
  // A save that failed must not reach the kitchen.
  for (const std::string& write : writes()) EXPECT_NE(write, "POST /orders/o1/fire");
}

// --- The save before payment ----------------------------------------------------

TEST_F(TerminalSaveTest, TheSaveGateAsksOnlyAfterAnEarlierSave) {
  struct Case {
    const char* name;
    OrderStatus status;
    bool savedFirst;     // saved from this screen, then a line added
    const char* answer;  // the dialog's button; "" dismisses it, none: no dialog
    bool goesOn;
    std::size_t saves;
  };
  // The question depends on an earlier save, not on unsaved lines alone: the new draft is saved
  // once without a dialog. Cancelling and dismissing both end the gate with false and no save.
  const std::vector<Case> cases = {
      {"new draft saves without asking", OrderStatus::draft, false, nullptr, true, 1},
      {"clean order goes on", OrderStatus::confirmed, false, nullptr, true, 0},
      {"after a save, Save and pay", OrderStatus::confirmed, true, "confirm-dialog-confirm", true,
       1},
      {"after a save, Cancel", OrderStatus::confirmed, true, "confirm-dialog-cancel", false, 0},
      {"after a save, dismissed", OrderStatus::confirmed, true, "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, OrderType::dineIn, c.status));
    if (c.savedFirst) addLine();
    // Started without waiting for its end. run() would wait for the gate while the gate waits for
    // a dialog button that the test has yet to press.
    auto gate = test_support::startTask(t.parts().saves._passSaveGate());
    if (c.answer) {
      ASSERT_TRUE(dialogUp("unsaved-changes"));
      EXPECT_TRUE(sent("PATCH", "/orders/o1/items").empty()) << "nothing saved before the answer";
      // Tells "" from a button name by its first character. A null answer has been ruled out by
      // the check above, so reading it here is valid.
      if (*c.answer) {
        press(c.answer);
      } else {
        navigator->pop();
      }
    }
    // The value may be read only once the task is done, hence the fatal check before it is
    // dereferenced.
    ASSERT_TRUE(test_support::waitUntil([&] { return gate->done; }));
    EXPECT_EQ(*gate->value, c.goesOn);
    EXPECT_EQ(sent("PATCH", "/orders/o1/items").size(), c.saves);
    finish(engine().clear());
  }
}

TEST_F(TerminalSaveTest, TheUnsavedChangesQuestionInEachLanguage) {
  struct Case {
    AppLocale locale;
    const char* title;
    const char* file;
  };
  for (const Case& c :
       {Case{{"en", std::nullopt}, "Unsaved changes", "unsaved-changes-en"},
        Case{{"ru", std::nullopt}, "Несохранённые изменения", "unsaved-changes-ru"},
        Case{{"uz", std::nullopt}, "Saqlanmagan o'zgarishlar", "unsaved-changes-uz"},
        Case{{"uz", "Cyrl"}, "Сақланмаган ўзгаришлар", "unsaved-changes-uz-cyrl"}}) {
    SCOPED_TRACE(c.file);
    // The language is chosen before the rebuild, so that the new terminal and its dialog come up
    // in it.
    locale = c.locale;
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}));
    addLine();  // as it is asked: a line added after a save
    // The question is asked on its own, without the gate, and is left waiting while its texts are
    // read and its picture is taken.
    auto asking = test_support::startTask(t.parts().saves._confirmSaveBeforePay());
    ASSERT_TRUE(dialogUp("unsaved-changes"));
    settle();
    std::vector<std::string> texts;
    // Searches all labels of the dialog for the title, so the test does not depend on where the
    // title sits in the layout.
    for (auto* label : navigator->top()->content()->findChildren<QLabel*>()) {
      texts.push_back(label->text().toStdString());
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.title), texts.end());
    EXPECT_FALSE(test_support::saveScreenshot(*navigator, c.file).empty());
    press("confirm-dialog-confirm");
    ASSERT_TRUE(asking->done);
    EXPECT_EQ(*asking->value, std::optional<bool>(true));
    finish(engine().clear());
  }
}

// --- Reopen -----------------------------------------------------------------------

TEST_F(TerminalSaveTest, ReopeningAFrozenBillNeedsTheEditKeyOrAnApprover) {
  // An order that is not frozen sends nothing even for a holder of the key, and a cancelled
  // approval leaves the bill frozen.
  struct Case {
    const char* name;
    OrderStatus status;
    std::vector<std::string> permissions;
    bool asks;
    std::vector<std::string> writes;
  };
  const std::vector<Case> cases = {
      {"holder of the key",
       OrderStatus::paymentWaiting,
       {"orders.orders.edit"},
       false,
       {"PATCH /orders/o1/status confirmed"}},
      {"without the key, dialog cancelled", OrderStatus::paymentWaiting, {}, true, {}},
      {"not frozen", OrderStatus::confirmed, {"orders.orders.edit"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Permissions are set before the rebuild, as the terminal's inputs are made after it.
    userPermissions = c.permissions;
    rebuild();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, OrderType::dineIn, c.status));
    // Left running, because without the key the flow waits for the approval modal, which is
    // cancelled below.
    auto reopening = test_support::startTask(t.parts().prechecks._unfreezeOrder());
    if (c.asks) {
      ASSERT_TRUE(test_support::waitUntil([&] {
        return navigator->findChild<QWidget*>(QStringLiteral("manager-approval-modal")) != nullptr;
      }));
      press("approval-cancel");
    }
    ASSERT_TRUE(test_support::waitUntil([&] { return reopening->done; }));
    EXPECT_EQ(writes(), c.writes);
    // With no write expected the order keeps the status it started with. The cancelled case thus
    // stays at paymentWaiting and the unfrozen one at confirmed.
    const OrderStatus expected = c.writes.empty() ? c.status : OrderStatus::confirmed;
    EXPECT_EQ(current().order->status, expected);
    if (!c.writes.empty()) {
      // After a reopen the saved signature must equal that of the order as it now stands. If it
      // did not, an untouched cart would count as dirty.
      EXPECT_EQ(t.parts().saves.cleanSignature(), cleanSignatureFor(*current().order));
      EXPECT_FALSE(t.parts().saves._isDirty());
    }
    finish(engine().clear());
  }
}

// --- The screen left while a flow waits ------------------------------------------------

TEST_F(TerminalSaveTest, AFlowWhoseScreenWentAwayStopsSilentlyWhileTheEngineFinishes) {
  // Each flow is caught waiting for a slow answer when its screen is removed. The request in
  // flight still has to reach the engine, but the flow itself must send nothing more and show
  // nothing.
  struct Case {
    const char* name;
    OrderStatus status;
    const char* slowMethod;
    const char* slowPath;
    // A function rather than a ready task, because the terminal it runs on is created anew in each
    // case.
    std::function<QCoro::Task<>(CashierTerminal&)> flow;
    OrderStatus after;
  };
  const std::vector<Case> cases = {
      {"save and send, at the save", OrderStatus::draft, "PATCH", "/orders/o1/items",
       [](CashierTerminal& t) { return t._saveAndSendToKitchen(); }, OrderStatus::draft},
      {"pre-check, at the freeze", OrderStatus::confirmed, "PATCH", "/orders/o1/status",
       [](CashierTerminal& t) { return t._printPreReceipt(); }, OrderStatus::paymentWaiting},
      {"reopen, at the status", OrderStatus::paymentWaiting, "PATCH", "/orders/o1/status",
       [](CashierTerminal& t) { return t.parts().prechecks._unfreezeOrder(); },
       OrderStatus::confirmed},
  };
  // With this key the reopen goes straight to its status request instead of stopping at the
  // approval modal.
  userPermissions = {"orders.orders.edit"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rebuild();
    serve();
    CashierTerminal& t = start(orderOf({lineOf("a", 1000)}, OrderType::dineIn, c.status));
    auto& slow = server.route(c.slowMethod, api(c.slowPath));
    const bool items = std::string_view(c.slowPath).ends_with("items");
    // The answer is worked out when the request arrives and then held back 5 seconds, so the
    // server has already changed while the till still waits.
    slow.handle([this, items](const PosRequest& request) {
      return (items ? keptItems() : keptStatus(request)).after(std::chrono::seconds(5));
    });
    auto flow = test_support::startTask(c.flow(t));
    // The screen may go only after the request was sent. Removed earlier, the flow would not be at
    // the step this case is about.
    ASSERT_TRUE(test_support::waitUntil([&] { return !sent(c.slowMethod, c.slowPath).empty(); }));
    // The reference t must not be used past this point, and the fixture's pointer is cleared for
    // the same reason.
    navigator->removeRoute(navigator->routes().back());
    terminal = nullptr;
    settle();
    // Moves the test's timers past the delay, which releases the held answer without a real wait
    // of 5 seconds.
    timers->advance(std::chrono::seconds(5));
    ASSERT_TRUE(test_support::waitUntil([&] { return flow->done; }));
    EXPECT_FALSE(flow->error);
    // The save case ends as a draft: its items answer arrived, but the confirmation that would
    // follow was not sent. The other two waited on the status change itself, so their new status
    // is in place.
    EXPECT_EQ(current().order->status, c.after) << "the engine's step ran to its end";
    EXPECT_FALSE(current().inFlight);
    EXPECT_EQ(bars(), std::vector<std::string>{}) << "no notice from a screen that is gone";
    EXPECT_EQ(writes().size(), 1u) << "nothing after the step that was waited for";
    finish(engine().clear());
  }
}

}  // namespace
}  // namespace cashier
