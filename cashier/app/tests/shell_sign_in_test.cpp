// From the keypad to a usable shift, over the sessions the server double
// answers: the restriction screens of each role, a failed lookup and demo mode.
#include <gtest/gtest.h>

#include <QPointer>

#include <QLabel>
#include <string>

#include "cashier/app/app_shell.h"
#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_sign_in_parts.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/l10n/app_locale.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using core::UserRole;
using test_support::PosAnswer;

// The same kind of open shift leads to a different first screen for each role, so each block signs
// in on a fresh till.
TEST(ShellSignIn, ACashiersOwnShiftLeadsHomeAndAWaitersToTheFloorPlanWithDineIn) {
  {
    ShellTill till;
    till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
    EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
    EXPECT_EQ(till.readShift()->id, "s1");
  }
  {
    ShellTill till;
    till.enterWith(employee("w1", UserRole::waiter), openShift("s1", "w1"));
    EXPECT_EQ(till.shownName(), QStringLiteral("FloorPlanScreen"));
    // Stands in for a tap on a table. The terminal that opens must already be set to dine-in,
    // without the waiter choosing an order type.
    till.trigger("onTableSelected", {QStringLiteral("t1"), 1, 2});
    ASSERT_NE(till.terminal(), nullptr);
    EXPECT_EQ(till.terminal()->inputs().orderType, core::OrderType::dineIn);
  }
}

// The waiter is offered no way to open a shift, only to refresh. The first refresh finds the
// sessions still empty and must stay on the same screen; the second finds s7 and enters.
TEST(ShellSignIn, AWaiterWaitsForTheCashiersShiftAndRefreshEntersOnceItIsOpen) {
  ShellTill till;
  till.serveSessions({});
  till.signIn(employee("w1", UserRole::waiter, {"orders.orders.create_takeaway"}));
  EXPECT_EQ(restrictionTitle(till), QStringLiteral("Cashier shift not open"));
  EXPECT_EQ(labelText(till.shell->content(), "shift-restriction-message"),
            QStringLiteral("You cannot take orders until the cashier opens a shift. Please wait "
                           "for the cashier or refresh."));
  pressRestriction(till, "shift-restriction-primary");
  EXPECT_EQ(restrictionTitle(till), QStringLiteral("Cashier shift not open"));

  // The shift belongs to u1, not to w1: a waiter works within the cashier's shift.
  till.serveSessions({openShift("s7", "u1")});
  pressRestriction(till, "shift-restriction-primary");
  // The shift is set before the screen that depends on it is built, so the wait is for the shift
  // and settle() then lets the shell catch up.
  ASSERT_TRUE(test_support::waitUntil([&] { return till.readShift().has_value(); }));
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("FloorPlanScreen"))
      << "also for a waiter who may pick the order type";
  // The list also holds the earlier lookups; back() is the newest, so this shows that a refresh
  // asks with the waiter's id too.
  const auto asked = till.server.requests("GET", QStringLiteral("/api/v1/pos/sessions/active"));
  EXPECT_EQ(asked.back().queryValue("waiterId"), QStringLiteral("w1"));
}

// Counts requests to tell the two behaviours apart: the sessions are asked for once over the whole
// sign-in, while reads of the tax setting go from 1 to 2.
TEST(ShellSignIn, ASignInTakesTheSessionsAskedForBesideThePinAndReadsTheTaxFlagAfresh) {
  ShellTill till;
  till.route("GET", "/settings/tax-integration")
      .answer(test_support::PosAnswer::jsonText(200, R"({"taxIntegrationEnabled":true})"));
  // The watch is held until the test ends. The wait below makes sure its first read is done before
  // anyone signs in, so a second one can only come later.
  auto watching = watchTaxFlag(till);
  const auto taxReads = [&] {
    return till.server.requests("GET", QStringLiteral("/api/v1/pos/settings/tax-integration"))
        .size();
  };
  ASSERT_TRUE(test_support::waitUntil([&] { return taxReads() == 1; }));
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
  EXPECT_EQ(till.server.requests("GET", QStringLiteral("/api/v1/pos/sessions/active")).size(), 1u)
      << "the request of the PIN check is handed over, not sent again";
  // The home screen does not wait for this read, so the count is waited for and not compared at
  // once.
  EXPECT_TRUE(test_support::waitUntil([&] { return taxReads() == 2; }));
}

// The title depends on role and gate together: a cashier sees a missing and a closed shift named
// differently, while for a waiter a closed shift reads as one not opened.
TEST(ShellSignIn, TheRestrictionScreensOfEachRoleAndGate) {
  struct Case {
    UserRole role;
    bool closed;
    const char* title;
    const char* primary;
  };
  const Case cases[] = {
      {UserRole::cashier, false, "Shift not open", "Open shift"},
      {UserRole::cashier, true, "Shift closed", "Open shift"},
      {UserRole::waiter, true, "Cashier shift not open", "Refresh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ShellTill till;
    till.serveSessions({});
    till.route("POST", "/sessions/open")
        .answer(test_support::PosAnswer::jsonText(409, R"({"detail":"busy"})"));
    till.signIn(employee("u1", c.role));
    // A cashier without a shift is offered the opening at once, and that dialog has to go before
    // the screen beneath it is used. A waiter gets no such dialog, so waiting for one would fail.
    if (c.role != UserRole::waiter) {
      ASSERT_TRUE(till.waitForDialog("OpenShiftModal"));
      till.navigator.pop();
      till.settle();
    }
    // The closed shift is put straight into the till's state, because the server double answers
    // with no sessions here.
    if (c.closed) {
      core::Shift closed = openShift("s1", "u1");
      closed.status = core::ShiftStatus::closed;
      setCurrentShift(till, closed);
      till.settle();
    }
    EXPECT_EQ(restrictionTitle(till), QString::fromUtf8(c.title));
    // Looked up as a PosButton, not a plain button, since the label is read from its options.
    auto* primary = till.shell->content()->findChild<ui_kit::PosButton*>(
        QStringLiteral("shift-restriction-primary"));
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(primary->options().label, QString::fromUtf8(c.primary));
    pressRestriction(till, "shift-restriction-logout");
    EXPECT_TRUE(till.onLoginScreen());
    EXPECT_FALSE(till.readShift()) << "log-out clears a closed shift too";
  }
}

// Enters with an open s1 and then marks that same shift closed in the state, which replaces the
// home screen with the restriction.
TEST(ShellSignIn, OpenShiftOnAClosedShiftClearsItFirstAndOpensOne) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  core::Shift closed = *till.readShift();
  closed.status = core::ShiftStatus::closed;
  setCurrentShift(till, closed);
  till.settle();
  ASSERT_EQ(restrictionTitle(till), QStringLiteral("Shift closed"));

  // The sessions are emptied before the press, so the decision that follows finds no shift to
  // return to and leads to the opening dialog.
  till.serveSessions({});
  core::Shift fresh = openShift("s2", "u1");
  till.route("POST", "/sessions/open").answer(sessionAnswer(fresh));
  pressRestriction(till, "shift-restriction-primary");
  // Read before the dialog is waited for: s1 must be gone already, not merely replaced once s2
  // arrives.
  EXPECT_FALSE(till.readShift()) << "cleared before the decision";
  ASSERT_TRUE(till.waitForDialog("OpenShiftModal"));
  till.press("open-shift-submit");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return till.shownName() == QStringLiteral("HomeScreen"); }));
  EXPECT_EQ(till.readShift()->id, "s2");
  // The home screen could show beneath a dialog left open, so the dialog's absence is checked
  // separately.
  EXPECT_EQ(till.topDialog(), nullptr);
}

TEST(ShellSignIn, AShiftLookupFailureOffersRetry) {
  ShellTill till;
  // The answers are used in turn: the 503 meets the lookup of the sign-in, and the session list
  // meets the retry.
  till.route("GET", "/sessions/active")
      .answer(test_support::PosAnswer::jsonText(503, R"({"detail":"down"})"))
      .answer(sessionsAnswer({openShift("s1", "u1")}));
  till.signIn(employee("u1", UserRole::cashier));
  ASSERT_TRUE(till.waitForDialog("ShiftLookupError"));
  EXPECT_EQ(labelText(till.topDialog(), "alert-title"), QStringLiteral("Could not check shift"));
  // Only the presence of a message is checked; its wording is left open.
  EXPECT_NE(labelText(till.topDialog(), "alert-message"), QString());
  EXPECT_EQ(restrictionTitle(till), QStringLiteral("Shift not open")) << "beneath the alert";
  // Retry repeats the lookup for the user already signed in; no PIN is entered again on the way
  // home.
  till.press("retry");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return till.shownName() == QStringLiteral("HomeScreen"); }));
}

// Neither sessions nor an answer to the PIN check are set up here, since demo mode brings its own
// shift.
TEST(ShellSignIn, InDemoModeAnyPinLeadsHomeIntoTheOpenDemoShift) {
  ShellTill till({.demo = true});
  till.enterPin();
  ASSERT_TRUE(
      test_support::waitUntil([&] { return till.shownName() == QStringLiteral("HomeScreen"); }));
  EXPECT_EQ(till.topDialogName(), QString()) << "no shift to open first";
  // Stops the test if there is no shift, because the next line dereferences it.
  ASSERT_TRUE(till.readShift());
  EXPECT_EQ(till.readShift()->id, "demo-shift-1");
}

}  // namespace
}  // namespace cashier

namespace cashier {
namespace {

// Pictures to look at, not to compare: the restrictions, the alerts and the
// handover of the sign-in, and a working screen inside its chrome with a
// device notice, in the four languages at desktop and phone size.
}  // namespace
}  // namespace cashier

namespace cashier {
namespace {

// Pictures to look at, not to compare: the restrictions, the alerts and the
// handover of the sign-in, and a working screen inside its chrome with a
// device notice, in the four languages at desktop and phone size.
TEST(ShellSignIn, Screenshots) {
  // Four locales at two window sizes make eight rounds, each with a till of its own.
  const AppLocale locales[] = {
      {"en", std::nullopt}, {"ru", std::nullopt}, {"uz", std::nullopt}, {"uz", "Cyrl"}};
  for (const AppLocale& locale : locales) {
    for (const QSize& size : {QSize(1280, 800), QSize(390, 844)}) {
      // The script is part of the tag because both Uzbek locales share a language code. At phone
      // width they become uz_390 and uz_cyrl_390, so neither overwrites the other's pictures.
      const std::string tag = locale.languageCode + (locale.scriptCode ? "_cyrl" : "") + "_" +
                              std::to_string(size.width());
      SCOPED_TRACE(tag);
      ShellTill till({.window = size, .multiTill = false});
      setLocale(till, locale);
      // Settles first so that the picture shows a finished screen. A failed save is reported
      // without stopping the remaining pictures.
      const auto shoot = [&](const char* name) {
        till.settle();
        EXPECT_FALSE(
            test_support::saveScreenshot(till.navigator, std::string("shell_") + name + "_" + tag)
                .empty());
      };
      // One till serves all scenes of a round. Dialogs go first, then the user, then the shift, so
      // the next sign-in starts with none of them left over.
      const auto signOut = [&] {
        while (till.topDialog() != nullptr) till.navigator.pop();
        logout(till);
        clearCurrentShift(till);
        till.settle();
      };

      till.serveSessions({});
      till.signIn(employee("w1", UserRole::waiter));
      shoot("waiter");
      signOut();

      till.route("GET", "/sessions/active")
          .answer(test_support::PosAnswer::jsonText(503, R"({"detail":"down"})"));
      till.signIn(employee("u1", UserRole::cashier));
      ASSERT_TRUE(till.waitForDialog("ShiftLookupError"));
      shoot("lookup_error");
      // Dismissing the alert without a retry uncovers the restriction screen beneath it, which is
      // the next picture.
      till.navigator.pop();
      shoot("not_open");
      core::Shift closed = openShift("s1", "u1");
      closed.status = core::ShiftStatus::closed;
      setCurrentShift(till, closed);
      shoot("closed");
      signOut();

      // The permission is given so that the picture includes the join button.
      till.serveSessions({openShift("s5", "u2", "till-2")});
      till.signIn(employee("u1", UserRole::cashier, {"finance.sessions.view"}));
      ASSERT_TRUE(till.waitForDialog("BranchShiftOpen"));
      shoot("branch_shift");
      signOut();

      // multiTill is off in both scenes, so the till of the shift makes the difference: s5 on
      // till-2 brought the branch alert, s3 on till-1 brings the handover.
      till.serveSessions({openShift("s3", "u2", "till-1")});
      till.signIn(employee("u1", UserRole::cashier));
      ASSERT_TRUE(till.waitForDialog("ShiftHandoverModal"));
      shoot("handover");
      till.press("closeAndOpenNew");
      ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
      shoot("handover_approval");
      till.approveAs(administrator());
      ASSERT_TRUE(till.waitForDialog("forceCloseBox"));
      // The scene ends before the force-close is pressed, so no answer to a close request is set
      // up.
      shoot("handover_force_close");
      signOut();

      till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
      till.timers->advance(std::chrono::milliseconds(0));
      // The device message travels over this socket, so pushing it before a connection exists
      // would reach nobody.
      ASSERT_TRUE(till.server.waitForWsConnections(1));
      till.server.pushText(
          QStringLiteral(R"({"type":"device.connected","payload":)"
                         R"({"deviceId":"0c8f2b7e-1d34-4a5b-9c6d-7e8f9a0b1c2d","role":"kds"}})"));
      // Waits for the notice to appear, since the last picture is meant to show it above the home
      // screen.
      ASSERT_TRUE(test_support::waitUntil(
          [&] { return till.navigator.messageBars().current() != nullptr; }));
      shoot("home");
    }
  }
}

}  // namespace
}  // namespace cashier
