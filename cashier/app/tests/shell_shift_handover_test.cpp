// The branch's shift held by another employee at sign-in, its handover, the
// shift actions afterwards and what a sign-in leaves behind, over the
// sessions the server double answers.
#include <gtest/gtest.h>

#include <QPointer>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <string>

#include "cashier/app/app_shell.h"
#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_sign_in_parts.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_locale.h"
#include "core/utils/logger.h"
#include "test_support/pos_request_reads.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::UserRole;
using test_support::PosAnswer;

// Each case gets a till of its own, so the permission is the only thing that differs between the
// two runs. With multiTill off, u2's shift on till-2 stops u1 at the alert. Retry is offered in
// both cases, join only in the second.
TEST(ShellSignIn, TheBranchShiftAlertOffersJoiningToItsHolderAndToWhoMayViewSessions) {
  struct Case {
    const char* name;
    std::vector<std::string> permissions;
    bool mayJoin;
  };
  const Case cases[] = {
      {"plain cashier", {}, false},
      {"may view sessions", {"finance.sessions.view"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShellTill till({.multiTill = false});
    till.serveSessions({openShift("s5", "u2", "till-2")});
    till.signIn(employee("u1", UserRole::cashier, c.permissions));
    ASSERT_TRUE(till.waitForDialog("BranchShiftOpen"));
    EXPECT_EQ(labelText(till.topDialog(), "alert-title"),
              QStringLiteral("Shift open on another till"));
    EXPECT_EQ(labelText(till.topDialog(), "alert-message"),
              QStringLiteral("Employee u2's shift S-s5 is open since 03.05.2025 08:30 on "
                             "another till. Close it first."));
    EXPECT_NE(till.topDialog()->findChild<QAbstractButton*>(QStringLiteral("retry")), nullptr);
    const bool joinShown =
        till.topDialog()->findChild<QAbstractButton*>(QStringLiteral("join")) != nullptr;
    EXPECT_EQ(joinShown, c.mayJoin);
    // Without the button there is nothing to press, so the rest runs only for the employee who may
    // join.
    if (!c.mayJoin) continue;
    till.press("join");
    ASSERT_TRUE(
        test_support::waitUntil([&] { return till.shownName() == QStringLiteral("HomeScreen"); }));
    // Joining takes over u2's shift as it is: the current shift is s5 and not a newly opened one.
    EXPECT_EQ(till.readShift()->id, "s5");
  }
}

TEST(ShellSignIn, TheBranchShiftSentenceInEachLanguage) {
  struct Case {
    AppLocale locale;
    const char* text;
  };
  // The Uzbek sentences attach case endings straight to the inserted values, as in "u2ning" and
  // "08:30dan", so a stray space or a swapped value in the translation fails here.
  const Case cases[] = {
      {{"ru", std::nullopt},
       "Смена S-s5 сотрудника Employee u2 открыта с 03.05.2025 08:30 на другой кассе. Сначала "
       "закройте её."},
      {{"uz", std::nullopt},
       "Employee u2ning S-s5 smenasi 03.05.2025 08:30dan beri boshqa kassada ochiq. Avval uni "
       "yoping."},
      {{"uz", "Cyrl"},
       "Employee u2нинг S-s5 сменаси 03.05.2025 08:30дан бери бошқа кассада очиқ. Аввал уни "
       "ёпинг."},
  };
  for (const auto& c : cases) {
    // Both Uzbek cases trace as "uz"; the alphabet of the expected text tells them apart.
    SCOPED_TRACE(c.locale.languageCode);
    ShellTill till({.multiTill = false});
    setLocale(till, c.locale);
    till.serveSessions({openShift("s5", "u2", "till-2")});
    till.signIn(employee("u1", UserRole::cashier));
    ASSERT_TRUE(till.waitForDialog("BranchShiftOpen"));
    EXPECT_EQ(labelText(till.topDialog(), "alert-message"), QString::fromUtf8(c.text));
  }
}

// The branch is free at the lookup, so the till offers to open a shift, but by the time the
// opening is submitted another till holds one. The 409 with its code must then end in the same
// alert as a shift found at sign-in.
TEST(ShellSignIn, ARefusedOpeningLeadsToTheBranchShiftAlert) {
  ShellTill till({.multiTill = false});
  till.serveSessions({});
  till.route("POST", "/sessions/open")
      .answer(test_support::PosAnswer::jsonText(
          409, R"({"detail":"Filialda smena ochiq","code":"branch-session-open"})"));
  till.signIn(employee("u1", UserRole::cashier));
  ASSERT_TRUE(till.waitForDialog("OpenShiftModal"));
  // This has to come before the submit: it puts the shift behind the refusal in place, so the
  // alert has a holder to name.
  till.serveSessions({openShift("s5", "u2", "till-2")});
  till.press("open-shift-submit");
  ASSERT_TRUE(till.waitForDialog("BranchShiftOpen"));
  // One route is the shell's and the other the alert's. A third would be the open-shift dialog
  // left underneath.
  EXPECT_EQ(till.navigator.routes().size(), 2u) << "the open-shift dialog closed first";
}

// Takes both ways out of the handover against the same served sessions. Cancel ends at the login
// screen; closing passes through approval, the force-close box and then the dialog for a new
// shift, in that order.
TEST(ShellSignIn, TheHandoverCancelsToSignInOrForceClosesWithApprovalAndOpensANewShift) {
  ShellTill till;
  till.serveSessions({openShift("s3", "u2", "till-1")});
  till.signIn(employee("u1", UserRole::cashier));
  ASSERT_TRUE(till.waitForDialog("ShiftHandoverModal"));
  till.press("cancel");
  EXPECT_TRUE(test_support::waitUntil([&] { return till.onLoginScreen(); }));

  till.signIn(employee("u1", UserRole::cashier));
  ASSERT_TRUE(till.waitForDialog("ShiftHandoverModal"));
  till.press("closeAndOpenNew");
  ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
  EXPECT_EQ(labelText(till.topDialog(), "approval-title"),
            QStringLiteral("A shift is already open"));
  till.approveAs(administrator());
  ASSERT_TRUE(till.waitForDialog("forceCloseBox"));
  const int width = qRound(s(till.shell, 400));
  EXPECT_EQ(till.topDialog()->width(), width);
  auto* dialog = till.topDialog()->findChild<QWidget*>(QStringLiteral("ForceCloseSessionDialog"));
  ASSERT_NE(dialog, nullptr);
  // A widget's geometry is relative to its parent, so this point is the dialog's inset from the
  // parent's top left corner.
  EXPECT_EQ(dialog->geometry().topLeft(),
            QPoint(qRound(s(till.shell, 24)), qRound(s(till.shell, 24))));
  till.route("POST", "/sessions/s3/close").answer(closedSessionAnswer(openShift("s3", "u2")));
  till.press("forceClose");
  // The request arrives while the event loop runs, and front() below needs a list that is not
  // empty, so a timeout must stop the test here.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return !till.server.requests("POST", QStringLiteral("/api/v1/pos/sessions/s3/close")).empty();
  }));
  const auto& sent = till.server.requests("POST", QStringLiteral("/api/v1/pos/sessions/s3/close"));
  // The manager in the note is the approver made by administrator(), not u1, who is signed in at
  // the till.
  EXPECT_EQ(test_support::textIn(sent.front(), "notes", ""),
            "Force-close (orphan) — manager: Zarina");
  // Closing u2's shift gives u1 none, so the sign-in goes on to the opening of one.
  ASSERT_TRUE(till.waitForDialog("OpenShiftModal"));
}

// Uses two independent tills. On the first the waiter is refused and stays on the terminal; on the
// second the cashier closes the shift and is signed out only by the finish button.
TEST(ShellSignIn, AWaitersCloseShiftIsRefusedAboveThePillAndACashiersSignsOut) {
  ShellTill till;
  till.enterWith(employee("w1", UserRole::waiter, {"orders.orders.create_takeaway"}),
                 openShift("s1", "w1"));
  till.tap("home-row-quickCheck");
  till.trigger("onCloseShift");
  auto& bars = till.navigator.messageBars();
  ASSERT_TRUE(test_support::waitUntil([&] { return bars.current() != nullptr; }));
  EXPECT_EQ(bars.current()->findChild<QLabel*>()->text(),
            QStringLiteral("You are not allowed to close the shift"));
  // bottom() is the last pixel row inside the bar, hence the extra 1. In a navigator 800 high, a
  // bar whose bottom() is 758 leaves 800 - 758 - 1 = 41 free rows below it.
  EXPECT_EQ(till.navigator.height() - bars.current()->geometry().bottom() - 1, 41);
  EXPECT_EQ(till.shownName(), QStringLiteral("CashierTerminal"));

  ShellTill cashier;
  cashier.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  cashier.tap("home-row-closeShift");
  ASSERT_TRUE(cashier.waitForDialog("CloseShiftModal"));
  core::Shift closed = openShift("s1", "u1");
  // The close is answered with the same shift id, now in the closed status.
  closed.status = core::ShiftStatus::closed;
  cashier.route("POST", "/sessions/s1/close").answer(closedSessionAnswer(closed));
  for (const char* step : {"close-shift-count", "numpad-key-0", "close-shift-submit"}) {
    cashier.press(step);
  }
  // The button is looked up once, so it must already exist, even if hidden, right after the
  // submit. The QPointer becomes null if the widget is destroyed during the wait, which keeps the
  // check from touching a dead object.
  QPointer<QWidget> finish =
      cashier.topDialog()->findChild<QWidget*>(QStringLiteral("close-shift-finish"));
  ASSERT_TRUE(test_support::waitUntil([&] { return finish && finish->isVisible(); }));
  EXPECT_TRUE(cashier.readUser()) << "signed in until the cashier finishes";
  cashier.press("close-shift-finish");
  EXPECT_TRUE(test_support::waitUntil([&] { return cashier.onLoginScreen(); }));
  EXPECT_FALSE(cashier.readUser());
  EXPECT_FALSE(cashier.readShift());
}

// Deletes the shell at three points where the sign-in is waiting: for the sessions, for a choice
// in the branch alert and for the approval. What was awaited may still come afterwards, and
// nothing may follow from it, since the continuation would work on a deleted shell.
TEST(ShellSignIn, DestroyingTheShellDuringAWaitEndsTheFlowSilently) {
  {
    ShellTill till;
    // The sessions never come, so the shell is still resolving when it goes.
    PosAnswer stalled = test_support::PosAnswer::jsonText(200, "[]");
    // The answer begins but does not finish, so the lookup neither succeeds nor fails while the
    // shell is being deleted.
    stalled.fault = PosAnswer::Fault::stallAfterHead;
    till.route("GET", "/sessions/active").answer(stalled);
    till.route("POST", "/employees/verify-pin")
        .answer(pinAnswer(employee("u1", UserRole::cashier)));
    // The keys are clicked one by one instead of through signIn(), and the wait after them stops
    // the flow in its resolving state.
    QWidget* login = till.shell->findChild<QWidget*>(QStringLiteral("LoginScreen"));
    for (int i = 0; i < 4; ++i) {
      QTest::mouseClick(login->findChild<QAbstractButton*>(QStringLiteral("numpad-key-1")),
                        Qt::LeftButton);
    }
    ASSERT_TRUE(test_support::waitUntil([&] { return till.resolving(); }));
    delete till.shell;
    // The till still holds the raw pointer after the delete, so it is cleared by hand before
    // anything else uses the till.
    till.shell = nullptr;
    till.settle();
    EXPECT_EQ(till.server.requests("GET", QStringLiteral("/api/v1/pos/sessions/active")).size(),
              1u);
    EXPECT_EQ(till.navigator.routes().size(), 1u) << "no dialog opened for a gone shell";
  }
  {
    ShellTill till({.multiTill = false});
    till.serveSessions({openShift("s5", "u2", "till-2")});
    till.signIn(employee("u1", UserRole::cashier, {"finance.sessions.view"}));
    ASSERT_TRUE(till.waitForDialog("BranchShiftOpen"));
    delete till.shell;
    till.shell = nullptr;
    // The alert outlives the shell, so its button can still be pressed. The choice must not make
    // s5 the current shift.
    till.press("join");
    till.settle();
    EXPECT_FALSE(till.readShift());
  }
  {
    ShellTill till;
    till.serveSessions({openShift("s3", "u2", "till-1")});
    till.signIn(employee("u1", UserRole::cashier));
    ASSERT_TRUE(till.waitForDialog("ShiftHandoverModal"));
    till.press("closeAndOpenNew");
    ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
    delete till.shell;
    till.shell = nullptr;
    // The approval can still be given, but the force-close box that would follow belongs to the
    // flow of the deleted shell.
    till.approveAs(administrator());
    till.settle();
    EXPECT_NE(till.topDialogName(), QStringLiteral("forceCloseBox"));
  }
}

// Three employees have three different PINs: one signs in, one approves and one is merely in the
// fetched list. A PIN found later therefore shows which of these paths left it behind.
TEST(ShellSignIn, NoPinOfTheStaffLingersAfterASignInARefetchAndAnApproval) {
  // Declared before the till, so that the capture covers the till's whole life, from its
  // construction on.
  core::ScopedLogCapture log;
  ShellTill till;
  core::User cashier = employee("u1", UserRole::cashier);
  cashier.pin = "0583";
  // The approver is a cashier as well; what sets c2 apart from u1 is the permission for debts.
  core::User approver = employee("c2", UserRole::cashier, {"finance.debts.view"});
  approver.pin = "6142";
  core::User waiter = employee("w1", UserRole::waiter);
  waiter.pin = "3507";
  till.route("GET", "/employees").answer(staffAnswer({cashier, approver, waiter}));
  till.enterWith(cashier, openShift("s1", "u1"));
  // The clock is moved on by hand to bring about the refetch: one staff request from before plus
  // this one makes the 2 awaited below.
  till.timers->advance(std::chrono::seconds(60));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return till.server.requests("GET", QStringLiteral("/api/v1/pos/employees")).size() == 2;
  }));
  till.tap("home-row-debts");
  ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
  till.approveAs(approver);
  ASSERT_TRUE(
      test_support::waitUntil([&] { return till.shownName() == QStringLiteral("DebtsScreen"); }));

  const core::User signedIn = *till.readUser();
  EXPECT_EQ(signedIn.pin, "");
  std::vector<std::string> texts = {signedIn.toString(), signedIn.toCacheJsonText()};
  for (const auto& record : log.records()) {
    // The line breaks keep digits at the end of one field from running into the next and looking
    // like a PIN.
    texts.push_back(record.message + "\n" + record.error + "\n" + record.stackTrace);
  }
  for (const auto* pin : {"0583", "6142", "3507"}) {
    for (const auto& text : texts) {
      EXPECT_EQ(text.find(pin), std::string::npos) << pin << " in: " << text;
    }
  }
}

}  // namespace
}  // namespace cashier
