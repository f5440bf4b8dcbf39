/*
 * Drives the ways out of an order: cancelling, clearing the cart, going back and logging out.
 * openAt() rebuilds the fixture around one order and shows the terminal; a test then starts a
 * flow, answers the dialog it waits at, and compares the status changes sent, the floor-plan
 * entries and the host callbacks. Requests, routes and counters live in the fixture, so the
 * looping tests reset what they measure between cases. What the server holds of a draft, not what
 * the screen shows, decides most of the outcomes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/pos/presentation/controllers/terminal_exit_controller.h"
#include "cashier/features/pos/presentation/controllers/terminal_layout.h"
#include "cashier/features/pos/tests/terminal_clicks.h"
#include "cashier/features/pos/tests/terminal_flows_fixture.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

using core::OrderStatus;
using Lines = std::vector<std::string>;

// Whoever holds this permission cancels without a manager's approval, though not another waiter's
// order.
constexpr const char* kDelete = "orders.orders.delete";
// Longer than the eight characters the approval names.
const std::string kLongId = "0f8e2c1a-77";

// billAt() supplies a bill with content, so the lines and the total are both reset to keep them in
// agreement.
core::Order emptyDraft(const std::string& id) {
  core::Order order = billAt(id, "t1", OrderStatus::draft);
  order.items = {};
  order.total = 0;
  return order;
}

// Adds to the flow fixture a way to open the terminal on a given order and a count of user
// switches.
class TerminalExitTest : public TerminalFlowTest {
 protected:
  // `order` on table t1 as the current order, with the terminal opened for
  // that table by "w1" holding `permissions`. The lines of a draft were added
  // here and never reached the server.
  CashierTerminal& openAt(const core::Order& order, std::vector<std::string> permissions = {}) {
    // The permissions, the employees and the floor plan are all set before rebuild(), so that the
    // new container is made with them.
    userPermissions = permissions;
    employees = {employeeWith("w1", core::UserRole::waiter, "Aziza", permissions),
                 employeeWith("w2", core::UserRole::waiter, "Bobur")};
    // A new plan on each call, so plan->lines() holds the table changes of the current case alone.
    // `plan` keeps the fake's own type for reading them back.
    plan = std::make_shared<test_support::FakeFloorPlanRepository>();
    floorPlan = plan;
    rebuild();
    openBills({order});
    if (order.status == OrderStatus::draft) {
      // Two steps are needed for a draft: the engine first opens it empty at version 4, then the
      // lines are laid over that state. Opened directly with its lines, it would look as if they
      // had come from the server.
      core::Order sent = order;
      sent.items = {};
      open(sent, 4);
      engine().setState(current().copyWith({.order = order}));
    } else {
      open(order, 4);
    }
    CashierTerminal::Inputs inputs = inputsFor(staff("w1", permissions));
    inputs.tableId = "t1";
    inputs.onSwitchUser = [this] { ++switches; };
    return show(inputs);
  }

  // Raised by the onSwitchUser callback that openAt() installs.
  int switches = 0;
};

// --- Cancel ------------------------------------------------------------------

struct CancelCase {
  const char* name;
  core::Order order;
  std::optional<core::Order> serverCopy;  // read for a draft
  std::vector<std::string> permissions;
  std::optional<QString> approvalMessage;  // none: no approval dialog
  std::optional<PosAnswer> cancelAnswer;   // none: accepted
  // Changes sent, whether or not the server accepted them: a cancel answered with 500 is listed as
  // well.
  Lines statuses;
  // Floor-plan entries expected; empty when the order was not cancelled, because the table must
  // then stay as it is.
  Lines tables;
  const char* notice;
};

// Approval depends on the server's copy of a draft. Lines typed here over an empty server draft
// need none, while the same lines saved on the server do.
TEST_F(TerminalExitTest, CancelAsksApprovalUnlessTheDraftIsEmptyOnTheServer) {
  // The id is "0f8e2c1a-77" and the approval names its first eight characters, "#0f8e2c1a".
  core::Order savedDraft = billAt(kLongId, "t1", OrderStatus::draft);
  core::Order confirmed = billAt(kLongId, "t1");
  core::Order foreign = confirmed;
  foreign.waiterId = "w2";
  const Lines freed{"t1 free clear clear"};
  const std::vector<CancelCase> cases = {
      {"a draft never saved",
       emptyDraft(kLongId),
       emptyDraft(kLongId),
       {},
       std::nullopt,
       std::nullopt,
       {"cancelled"},
       freed,
       ""},
      {"unsaved lines over an empty server draft",
       savedDraft,
       emptyDraft(kLongId),
       {},
       std::nullopt,
       std::nullopt,
       {"cancelled"},
       freed,
       ""},
      {"a draft with saved lines, approval refused",
       savedDraft,
       savedDraft,
       {},
       QStringLiteral("Cancelling #0f8e2c1a"),
       std::nullopt,
       {},
       {},
       ""},
      {"a confirmed order, approval refused",
       confirmed,
       std::nullopt,
       {},
       QStringLiteral("Cancelling #0f8e2c1a"),
       std::nullopt,
       {},
       {},
       ""},
      {"a confirmed order by a holder of the right",
       confirmed,
       std::nullopt,
       {kDelete},
       std::nullopt,
       std::nullopt,
       {"cancelled"},
       freed,
       ""},
      {"another waiter's order",
       foreign,
       std::nullopt,
       {kDelete},
       std::nullopt,
       std::nullopt,
       {},
       {},
       "Bobur's order — view only"},
      {"the cancel refused",
       confirmed,
       std::nullopt,
       {kDelete},
       std::nullopt,
       detailAnswer(500, "boom"),
       {"cancelled"},
       {},
       "HTTP 500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRequests();
    server.clearRoutes();
    // Clearing the routes took the defaults too, so they are restored before the case adds its own
    // answers.
    routeDefaults();
    if (c.serverCopy) {
      server.route("GET", api("/orders/" + kLongId)).answer(orderAnswer(*c.serverCopy, 4));
    }
    // A case sets either its own answer for the status change or the accepting one, not both.
    if (c.cancelAnswer) {
      server.route("PATCH", api("/orders/" + kLongId + "/status")).answer(*c.cancelAnswer);
    } else {
      acceptStatuses(c.order);
    }
    CashierTerminal& t = openAt(c.order, c.permissions);
    // Runs as a task because the flow may stop at the approval dialog, which has to be answered
    // from here.
    auto cancelling = test_support::startTask(t.parts().exits._cancelOrder());
    if (c.approvalMessage) {
      // Each case that expects the dialog also refuses it, so nothing may be sent afterwards.
      ASSERT_TRUE(waitFor(QStringLiteral("manager-approval-modal")));
      EXPECT_EQ(labelText(QStringLiteral("approval-title")), QStringLiteral("Cancel order"));
      EXPECT_EQ(labelText(QStringLiteral("approval-message")), *c.approvalMessage);
      tap(QStringLiteral("approval-cancel"));
    }
    ASSERT_TRUE(finished(cancelling));
    EXPECT_EQ(statusesSent(kLongId), c.statuses);
    EXPECT_EQ(plan->lines(), c.tables);
    EXPECT_EQ(barText().toStdString(), c.notice);
    // The order stays if no cancel was sent or if the server refused it. An accepted cancel has a
    // status and no cancelAnswer, which gives false: the order is gone.
    EXPECT_EQ(current().order.has_value(), c.statuses.empty() || c.cancelAnswer.has_value());
    dropBars();
  }
}

TEST_F(TerminalExitTest, CancellingOneOfTwoBillsGoesOnWithTheOther) {
  const core::Order first = billAt("o1", "t1", OrderStatus::confirmed, 1);
  const core::Order second = billAt("o2", "t1", OrderStatus::confirmed, 2);
  acceptStatuses(first);
  server.route("GET", api("/orders/o2")).answer(orderAnswer(second, 6));
  CashierTerminal& t = openAt(first, {kDelete});
  // openAt() listed just the first bill as open, so the list is replaced with both before the
  // cancel looks for another one.
  openBills({first, second});
  auto cancelling = test_support::startTask(t.parts().exits._cancelOrder());
  ASSERT_TRUE(finished(cancelling));
  EXPECT_EQ(statusesSent("o1"), Lines{"cancelled"});
  // The table is not freed: it stays occupied and now points at "o2".
  EXPECT_EQ(plan->lines(), Lines{"t1 occupied o2 -"});
  ASSERT_TRUE(current().order.has_value());
  EXPECT_EQ(current().order->id, "o2");
  EXPECT_EQ(backs, 0) << "the terminal stays on the other bill";
}

TEST_F(TerminalExitTest, ClearingTheCartCancelsTheOrderOnlyOnYes) {
  // "No" has to run first, and the check after the loop relies on "yes" being last: it leaves the
  // terminal without an order, so there is nothing to clear.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    const core::Order order = billAt("o1", "t1");
    server.clearRequests();
    acceptStatuses(order);
    // With the permission no approval follows, so the confirmation is the one question to answer.
    CashierTerminal& t = openAt(order, {kDelete});
    auto clearing = test_support::startTask(t.parts().exits._clearCart());
    ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
    EXPECT_EQ(labelText(QStringLiteral("confirm-dialog-title")), QStringLiteral("Clear the order"));
    tap(yes ? QStringLiteral("confirm-dialog-confirm") : QStringLiteral("confirm-dialog-cancel"));
    ASSERT_TRUE(finished(clearing));
    EXPECT_EQ(statusesSent(), yes ? Lines{"cancelled"} : Lines{});
    EXPECT_EQ(current().order.has_value(), !yes);
  }
  // Nothing to clear: no question.
  auto idle = test_support::startTask(terminal->parts().exits._clearCart());
  ASSERT_TRUE(finished(idle));
  EXPECT_EQ(find(QStringLiteral("confirm-dialog")), nullptr);
}

// --- Leaving -----------------------------------------------------------------

struct ExitCase {
  const char* name;
  core::Order order;
  // Answer to the read of the draft. It may be an error, which stands for a copy that cannot be
  // read.
  std::optional<PosAnswer> serverCopy;
  std::optional<PosAnswer> cancelAnswer;  // none: every status change accepted
  const char* answer;                     // the saved-draft button, "" for no question
  Lines statuses;
  Lines tables;
  // 1 if the terminal was left, 0 if it stayed.
  int backs;
};

// Back first finds out what the server has. An empty draft is cancelled without a question, saved
// lines bring up the dialog, and an unreadable copy lets the cashier leave with nothing changed.
TEST_F(TerminalExitTest, BackActsOnWhatTheServerHoldsOfTheDraft) {
  core::Order unsaved = billAt("o1", "t1", OrderStatus::draft);
  // Equal in content; they differ in use. `unsaved` goes to openAt(), which treats its lines as
  // local, and `saved` goes into the server's answer.
  const core::Order saved = unsaved;
  const core::Order confirmed = billAt("o1", "t1");
  const Lines freed{"t1 free clear clear"};
  const auto copyOf = [](const core::Order& o) { return orderAnswer(o, 4); };
  // The two refusals end differently: a confirmation answered with 500 keeps the cashier on the
  // bill, while an abandon answered with 409 still lets them leave. The table is left alone in
  // both.
  const std::vector<ExitCase> cases = {
      {"an empty server draft is abandoned",
       unsaved,
       copyOf(emptyDraft("o1")),
       std::nullopt,
       "",
       {"cancelled"},
       freed,
       1},
      {"saved work, Back", unsaved, copyOf(saved), std::nullopt, "saved-draft-stay", {}, {}, 0},
      {"saved work, Confirm and leave",
       unsaved,
       copyOf(saved),
       std::nullopt,
       "saved-draft-confirm",
       {"confirmed"},
       {},
       1},
      {"saved work, a refused confirmation",
       unsaved,
       copyOf(saved),
       detailAnswer(500, "boom"),
       "saved-draft-confirm",
       {"confirmed"},
       {},
       0},
      {"saved work, Cancel the order",
       unsaved,
       copyOf(saved),
       std::nullopt,
       "saved-draft-cancel",
       {"cancelled"},
       freed,
       1},
      {"a confirmed order", confirmed, std::nullopt, std::nullopt, "", {}, {}, 1},
      {"an unreadable server copy", unsaved, downAnswer(), std::nullopt, "", {}, {}, 1},
      {"a refused abandon",
       unsaved,
       copyOf(emptyDraft("o1")),
       detailAnswer(409, "closed shift"),
       "",
       {"cancelled"},
       {},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    routeDefaults();
    // The approval of "Cancel the order" is not asked of a holder of the right.
    CashierTerminal& t = openAt(c.order, {kDelete});
    // Follows openAt(), so that requests made while opening are not taken for those of Back.
    server.clearRequests();
    if (c.serverCopy) server.route("GET", api("/orders/o1")).answer(*c.serverCopy);
    if (c.cancelAnswer) {
      server.route("PATCH", api("/orders/o1/status")).answer(*c.cancelAnswer);
    } else {
      acceptStatuses(c.order);
    }
    // The header's back cell, as the cashier leaves.
    QWidget* back =
        t.parts().layout.header()->findChild<QWidget*>(QStringLiteral("headerBackCell"));
    clickAt(back, back->rect().center());
    // An empty answer means the case expects no dialog, so there is none to wait for.
    if (*c.answer != '\0') {
      ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
      EXPECT_EQ(labelText(QStringLiteral("confirm-dialog-title")),
                QStringLiteral("Bill has saved items"));
      tap(QString::fromLatin1(c.answer));
    }
    // A click returns no task to wait on, so the expected outcome is polled for. Where nothing is
    // expected, as with "saved-draft-stay", the condition is true at once, and settle() then gives
    // an unwanted request time to appear. The checks below report a mismatch.
    test_support::waitUntil([&] { return backs == c.backs && statusesSent() == c.statuses; });
    settle();
    EXPECT_EQ(statusesSent(), c.statuses);
    EXPECT_EQ(plan->lines(), c.tables);
    EXPECT_EQ(backs, c.backs);
    // The counter belongs to the fixture; left at 1, the next departure would make it 2.
    backs = 0;
    dropBars();
  }
}

TEST_F(TerminalExitTest, AFlowWhoseScreenWentAwayStopsWithoutActing) {
  core::Order saved = billAt("o1", "t1", OrderStatus::draft);
  server.route("GET", api("/orders/o1")).answer(orderAnswer(saved, 4));
  acceptStatuses(saved);
  CashierTerminal& t = openAt(saved, {kDelete});
  auto leaving = test_support::startTask(t.parts().exits._handleBack());
  // The flow must be suspended at the question before the screen goes, so that its answer arrives
  // afterwards.
  ASSERT_TRUE(waitFor(QStringLiteral("saved-draft-cancel")));
  // The terminal leaves first; the question is answered afterwards.
  retireScreen(&t);
  // On a live terminal this button cancels the order, frees the table and leaves, as the case
  // above shows. The three checks below therefore cover each effect that must not happen.
  tap(QStringLiteral("saved-draft-cancel"));
  // The flow still has to come to an end; stopping early must not leave it suspended.
  ASSERT_TRUE(finished(leaving));
  EXPECT_TRUE(statusesSent().empty());
  EXPECT_EQ(backs, 0);
  EXPECT_TRUE(plan->lines().empty());
}

// --- Logout --------------------------------------------------------------------

TEST_F(TerminalExitTest, LogoutSignsOutOnlyOnLogOutAndLeavesTheOrderAlone) {
  const core::Order order = billAt("o1", "t1", OrderStatus::draft);
  CashierTerminal& t = openAt(order);
  // Leaves out the requests of opening, so that the empty list below speaks of the logout alone.
  server.clearRequests();
  for (const char* button : {"logout-cancel", "logout-confirm"}) {
    SCOPED_TRACE(button);
    auto asking = test_support::startTask(t.parts().exits._confirmAndLogout());
    ASSERT_TRUE(waitFor(QStringLiteral("confirm-dialog")));
    EXPECT_EQ(labelText(QStringLiteral("confirm-dialog-title")), QStringLiteral("Confirm logout"));
    tap(QString::fromLatin1(button));
    ASSERT_TRUE(finished(asking));
  }
  // A total over both passes: the cancel button adds 0 and the confirm button 1.
  EXPECT_EQ(switches, 1);
  EXPECT_TRUE(server.requests().empty()) << "neither saved nor abandoned";
  EXPECT_TRUE(current().order.has_value());
}

// --- The questions in each language --------------------------------------------

TEST_F(TerminalExitTest, QuestionsInEachLanguage) {
  struct Language {
    AppLocale locale;
    // Goes into the screenshot's name, as in "terminal_clear_question_en", and tells the two Uzbek
    // scripts apart.
    const char* tag;
  };
  const std::vector<Language> languages = {
      {{"en", std::nullopt}, "en"},
      {{"ru", std::nullopt}, "ru"},
      {{"uz", std::nullopt}, "uz"},
      {{"uz", "Cyrl"}, "uz_cyrl"},
  };
  const core::Order saved = billAt("o1", "t1", OrderStatus::draft);
  for (const auto& language : languages) {
    SCOPED_TRACE(language.tag);
    // Set before openAt(), whose rebuild makes the terminal anew for each language.
    locale = language.locale;
    CashierTerminal& t = openAt(saved);
    const auto shoot = [&](const std::function<QCoro::Task<>()>& ask, const QString& close,
                           const std::string& name) {
      // `close` serves twice: its appearance shows that the dialog is open, and tapping it
      // declines the question, which keeps the order for the next one.
      auto asking = test_support::startTask(ask());
      ASSERT_TRUE(waitFor(close));
      settle();
      EXPECT_FALSE(test_support::saveScreenshot(*navigator, "terminal_" + name + "_" + language.tag)
                       .empty());
      tap(close);
      // A coroutine lambda reads its captures from the closure, not from its own frame. Waiting
      // here for the end keeps `ask` alive for as long as the task uses it.
      ASSERT_TRUE(finished(asking));
    };
    shoot([&]() -> QCoro::Task<> { co_await t.parts().exits._clearCart(); },
          QStringLiteral("confirm-dialog-cancel"), "clear_question");
    shoot([&]() -> QCoro::Task<> { co_await t.parts().exits._confirmAndLogout(); },
          QStringLiteral("logout-cancel"), "logout_question");
    // The result is dropped, so that this flow fits the same Task<> signature as the other two.
    shoot([&]() -> QCoro::Task<> { (void)co_await t.parts().exits._resolveSavedDraftOnExit("o1"); },
          QStringLiteral("saved-draft-stay"), "saved_draft_question");
  }
}

}  // namespace
}  // namespace cashier
