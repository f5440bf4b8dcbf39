// Which screen the shell shows and where its actions lead, driven the way a
// cashier would: signing in on the keypad against the server double, then
// pressing the stand-ins' actions and typing a colleague's PIN where a gate
// asks for one.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <functional>
#include <string>

#include "cashier/app/app_shell.h"
#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/floor_plan/presentation/table_settings.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/queue/presentation/queue_tabs_screen.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::UserRole;

// Follows one till from sign-in to lock and back to sign-in, so each step relies on the state the
// one before it left.
TEST(AppShell, ShowsTheSignInScreenWithoutAUserAndTheLockScreenWhileLocked) {
  ShellTill till;
  EXPECT_TRUE(till.onLoginScreen());
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));

  lockNow(till);
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("LockScreen"));
  // Switching the user on the lock screen has to do more than unlock: the user and the shift must
  // go as well, or the next employee would inherit them.
  QTest::mouseClick(till.shown()->findChild<QWidget*>(QStringLiteral("lock-switch-user")),
                    Qt::LeftButton);
  till.settle();
  EXPECT_TRUE(till.onLoginScreen());
  EXPECT_FALSE(till.locked());
  EXPECT_FALSE(till.readUser());
  EXPECT_FALSE(till.readShift()) << "cleared here; the server keeps the shift open";
}

// The user and the shift live in the container, which outlasts the shell. A new shell must still
// ask for a sign-in instead of trusting what it finds there.
TEST(AppShell, ANewShellStartsAtSignInAlthoughTheUserAndShiftSurvive) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  // Deleting the shell alone leaves the container and the server double running, so the next shell
  // starts on the same state.
  delete till.shell;
  till.startShell();
  till.settle();
  EXPECT_TRUE(till.readUser());
  EXPECT_TRUE(till.readShift());
  EXPECT_EQ(till.shownName(), QStringLiteral("LoginScreen")) << "inside the chrome";
  ASSERT_NE(till.chrome(), nullptr);
  // Just the sign-in is repeated, with no shift passed, and the home screen must still be reached.
  till.signIn(employee("u1", UserRole::cashier));
  EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
}

// The staff list is fetched three times here: at sign-in, after 60 seconds and on a staff event.
// The last two answers change the signed-in employee's rights.
TEST(AppShell, KeepsTheStaffListFreshAndTheSignedInEmployeesRightsInStepWithIt) {
  ShellTill till;
  core::User signedIn = employee("u1", UserRole::cashier, {"finance.debts.view"});
  std::vector<core::User> listed{signedIn};
  // The handler reads `listed` at each request, so changing the vector later changes the next
  // answer without a new route.
  till.route("GET", "/employees").handle([&listed](const test_support::PosRequest&) {
    return staffAnswer(listed);
  });
  const auto fetches = [&] {
    return till.server.requests("GET", QStringLiteral("/api/v1/pos/employees")).size();
  };
  ASSERT_TRUE(test_support::waitUntil([&] { return fetches() == 1; })) << "under the sign-in";
  till.enterWith(signedIn, openShift("s1", "u1"));

  // The listed rights grow from one to two; the till learns of it only from the next fetch.
  signedIn.permissions = {"finance.debts.view", "finance.debts.repay"};
  listed = {signedIn};
  // Moves the till's timers on by a minute without waiting for it, which brings the second fetch
  // due.
  till.timers->advance(std::chrono::seconds(60));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.readUser()->permissions.size() == 2; }));
  // Counted after the new rights have arrived, so the fetch behind them is sure to be included.
  EXPECT_EQ(fetches(), 2u);
  EXPECT_FALSE(till.locked());

  // Dismissed at the server: the next staff event drops the rights and locks.
  listed.clear();
  // An event pushed before the till has connected would reach nobody, so the connection is awaited
  // first.
  ASSERT_TRUE(till.server.waitForWsConnections(1));
  till.server.pushType("staff.updated");
  ASSERT_TRUE(test_support::waitUntil([&] { return till.locked(); }));
  EXPECT_EQ(fetches(), 3u);
  EXPECT_TRUE(till.readUser()->permissions.empty());
  // Dropping out of the list is no sign-out: u1 stays the user, locked and without rights.
  EXPECT_EQ(till.readUser()->id, "u1");
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("LockScreen"));
}

TEST(AppShell, AnotherTableClearsTheCurrentOrderAndTheSameTableKeepsIt) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  // Reads the order afresh on each call, since the steps below attach and clear it.
  const auto current = [&] { return currentOrder(till); };
  core::Order order;
  order.id = "o1";
  order.tableId = "t1";
  attachCurrentOrder(till, order, 3);
  till.settle();

  till.tap("home-row-floorPlan");
  // The order was attached for t1, so picking t1 must leave it alone.
  till.trigger("onTableSelected", {QStringLiteral("t1"), 1, 2});
  ASSERT_TRUE(current());
  EXPECT_EQ(current()->id, "o1") << "the same table keeps its order";
  till.trigger("onBack");
  EXPECT_FALSE(current()) << "leaving the terminal clears the order";

  // Attached again because going back cleared it. Back led to the floor plan, so t2 can be picked
  // without another walk from home.
  attachCurrentOrder(till, order, 3);
  till.settle();
  till.trigger("onTableSelected", {QStringLiteral("t2"), 2, 1});
  EXPECT_FALSE(current()) << "another table clears it first";
  ASSERT_NE(till.terminal(), nullptr);
  EXPECT_EQ(till.terminal()->inputs().tableId, "t2");
}

TEST(AppShell, TheOpenSettingsRequestIsIgnoredOnSignInAndOnSettings) {
  test_support::TempDir dir;
  // The directory is declared before the till and so is destroyed after it, which keeps the path
  // valid while the till uses it.
  ShellTill till({.overrides = filesIn(dir.path())});
  // The same request is made twice: with nobody signed in it changes nothing, after sign-in it
  // opens the settings.
  requestSettings(till);
  till.settle();
  EXPECT_TRUE(till.onLoginScreen());
  EXPECT_EQ(till.shell->screen(), CashierScreen::login);

  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  requestSettings(till);
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("SettingsScreen"));
  auto* back = till.shown()->findChild<QAbstractButton*>(QStringLiteral("settings-back"));
  ASSERT_NE(back, nullptr);
  back->click();
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
}

TEST(AppShell, TheReservationsAreTheirOwnScreenWhoseBackGoesHome) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  till.tap("home-row-reservations");
  ASSERT_EQ(till.shownName(), QStringLiteral("reservation-screen"));
  auto* back = till.shown()->findChild<QAbstractButton*>(QStringLiteral("reservations-back"));
  ASSERT_NE(back, nullptr);
  back->click();
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
}

// The approval prompt is open and unanswered when the lock comes; left open, it could still be
// answered over the lock screen.
TEST(AppShell, ADialogOpenWhenTheLockEngagesIsClosedFirst) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  till.tap("home-row-debts");
  ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
  lockNow(till);
  EXPECT_TRUE(test_support::waitUntil([&] { return till.topDialog() == nullptr; }));
  EXPECT_EQ(till.shownName(), QStringLiteral("LockScreen"));
}

// Separates a rebuild from a change of screen: the first must leave the keyboard alone, the second
// must dismiss it once.
TEST(AppShell, TheKeyboardIsDismissedAfterAChangeOfScreen) {
  test_support::TempDir dir;
  ShellTill till({.overrides = filesIn(dir.path())});
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  till.settle();
  // The observer is shared and may have counted dismissals during sign-in, so the checks compare
  // with this value and not with zero.
  const auto before = keyboardRouteObserver().dismissals();
  touchIdleLock(till);
  till.settle();
  EXPECT_EQ(keyboardRouteObserver().dismissals(), before) << "a build on the same screen";
  till.tap("home-row-settings");
  // The dismissal follows the change of screen, so it is waited for. The exact count matters: a
  // second dismissal for one change is not expected.
  EXPECT_TRUE(
      test_support::waitUntil([&] { return keyboardRouteObserver().dismissals() == before + 1; }));
}

// The queue's payment action must end as the orders screen's does: a notice, the same screen, and
// no current order left half set.
TEST(AppShell, AnOrderThatCannotBeFetchedForPaymentGivesTheNoticeAndStays) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  till.tap("ordersFab");
  ASSERT_EQ(till.shownName(), QStringLiteral("QueueTabsScreen"));
  auto* queue = qobject_cast<QueueTabsScreen*>(till.shown());
  ASSERT_NE(queue, nullptr);
  core::Order wanted;
  wanted.id = "o9";
  // Calls the handler the shell gave the queue with an order that holds nothing but its id.
  queue->onOpenPayment()(wanted);
  till.settle();
  auto& bars = till.navigator.messageBars();
  ASSERT_TRUE(test_support::waitUntil([&] { return bars.current() != nullptr; }));
  const auto* label = bars.current()->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("To'lovni asosiy terminaldan bajaring."));
  EXPECT_EQ(till.shownName(), QStringLiteral("QueueTabsScreen"));
  EXPECT_FALSE(currentOrder(till));
}

// Nobody is signed in on this till, so the user passed in decides: none and a waiter are refused,
// a cashier gets the dialog.
TEST(AppShell, TableSettingsAreRefusedWithoutAUserAndForAWaiter) {
  ShellTill till;
  EXPECT_FALSE(openTableSettings(till.shell, std::nullopt, *till.container));
  EXPECT_FALSE(openTableSettings(till.shell, employee("w1", UserRole::waiter), *till.container));
  EXPECT_TRUE(openTableSettings(till.shell, employee("u1", UserRole::cashier), *till.container));
  EXPECT_TRUE(till.waitForDialog("TableSettings"));
}

}  // namespace
}  // namespace cashier
