// Which screen the shell shows and where its actions lead, driven the way a
// cashier would: signing in on the keypad against the server double, then
// pressing the stand-ins' actions and typing a colleague's PIN where a gate
// asks for one.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QLabel>
#include <functional>
#include <string>

#include "cashier/app/app_shell.h"
#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/idle_lock_notifier.h"
#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/updates/providers/open_settings_request.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::UserRole;

const std::vector<std::string> kTakeawayWaiter{"orders.orders.create_takeaway"};

core::RestaurantTable table(std::string id) {
  core::RestaurantTable t;
  t.id = std::move(id);
  return t;
}

QString input(QWidget* widget, const char* key) {
  return widget ? widget->property(key).toString() : QStringLiteral("<none>");
}

TEST(AppShell, ShowsTheSignInScreenWithoutAUserAndTheLockScreenWhileLocked) {
  ShellTill till;
  EXPECT_TRUE(till.onLoginScreen());
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));

  till.container->read(idleLockProvider.notifier()).lockNow();
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("LockScreen"));
  QTest::mouseClick(till.shown()->findChild<QWidget*>(QStringLiteral("lock-switch-user")),
                    Qt::LeftButton);
  till.settle();
  EXPECT_TRUE(till.onLoginScreen());
  EXPECT_FALSE(till.locked());
  EXPECT_FALSE(till.readUser());
  EXPECT_FALSE(till.readShift()) << "cleared here; the server keeps the shift open";
}

TEST(AppShell, ANewShellStartsAtSignInAlthoughTheUserAndShiftSurvive) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  delete till.shell;
  till.startShell();
  till.settle();
  EXPECT_TRUE(till.readUser());
  EXPECT_TRUE(till.readShift());
  EXPECT_EQ(till.shownName(), QStringLiteral("LoginScreen")) << "inside the chrome";
  ASSERT_NE(till.chrome(), nullptr);
  till.signIn(employee("u1", UserRole::cashier));
  EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
}

// Each case signs in and walks the actions; `check` judges where it ended.
struct NavigationCase {
  const char* name;
  ShellTill::Options options;
  core::User user;
  std::function<void(ShellTill&)> walk;
};

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, LeadsWhereItShould) {
  const NavigationCase& c = GetParam();
  ShellTill till(c.options);
  till.enterWith(c.user, openShift("s1", c.user.id));
  c.walk(till);
}

const NavigationCase kNavigationCases[] = {
    {"DineInWithoutTablesInFastfoodOpensTheTerminalAndBackReturns",
     {.serviceMode = "fastfood", .tables = std::vector<core::RestaurantTable>{}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
       till.trigger("onOrderType", {QStringLiteral("dineIn")});
       EXPECT_EQ(till.shownName(), QStringLiteral("CashierTerminal"));
       ASSERT_NE(till.terminal(), nullptr);
       EXPECT_EQ(till.terminal()->inputs().orderType, core::OrderType::dineIn);
       EXPECT_EQ(till.terminal()->inputs().tableId, std::nullopt);
       till.trigger("onBack");
       EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
     }},
    {"DineInWithTablesGoesToTheFloorPlan",
     {.serviceMode = "fastfood", .tables = std::vector<core::RestaurantTable>{table("t1")}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       till.trigger("onOrderType", {QStringLiteral("dineIn")});
       EXPECT_EQ(till.shownName(), QStringLiteral("FloorPlanScreen"));
       EXPECT_TRUE(till.screen()->hasAction(QStringLiteral("onSkipTable")));
       till.trigger("onTableSelected", {QStringLiteral("t1"), 4, 2});
       EXPECT_EQ(till.shownName(), QStringLiteral("CashierTerminal"));
       ASSERT_NE(till.terminal(), nullptr);
       EXPECT_EQ(till.terminal()->inputs().tableId, "t1");
       EXPECT_EQ(till.terminal()->inputs().tableNumber, 4);
       EXPECT_EQ(till.terminal()->inputs().guests, 2);
       till.trigger("onBack");
       EXPECT_EQ(till.shownName(), QStringLiteral("FloorPlanScreen")) << "where it came from";
     }},
    {"BackFromATerminalOpenedFromTheOrdersReturnsToThem",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       till.trigger("onActiveOrders");
       EXPECT_EQ(till.shownName(), QStringLiteral("OrdersScreen"));
       EXPECT_EQ(input(till.screen(), "tab"), QStringLiteral("active"));
       till.trigger("onOrderType", {QStringLiteral("takeaway")});
       EXPECT_EQ(till.shownName(), QStringLiteral("CashierTerminal"));
       till.trigger("onBack");
       EXPECT_EQ(till.shownName(), QStringLiteral("OrdersScreen"));
       EXPECT_EQ(input(till.screen(), "screen"), QStringLiteral("orders"));
     }},
    {"AWaiterWhoMayNotPickIsSignedOutFromTheFloorPlan",
     {},
     employee("w1", UserRole::waiter),
     [](ShellTill& till) {
       EXPECT_EQ(till.shownName(), QStringLiteral("FloorPlanScreen"));
       EXPECT_FALSE(till.screen()->hasAction(QStringLiteral("onSkipTable")))
           << "not in the restaurant mode";
       till.container->read(idleLockProvider.notifier()).lockNow();
       till.container->read(idleLockProvider.notifier()).unlock();
       till.trigger("onBack");
       EXPECT_TRUE(till.onLoginScreen());
       EXPECT_FALSE(till.readUser());
       EXPECT_FALSE(till.readShift());
       EXPECT_FALSE(till.locked());
       EXPECT_EQ(till.shell->screen(), CashierScreen::login);
     }},
    {"AWaiterWhoMayPickGoesHomeAndSeesTheQuickCheck",
     {},
     employee("w1", UserRole::waiter, kTakeawayWaiter),
     [](ShellTill& till) {
       EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
       auto* chrome = till.chrome();
       EXPECT_TRUE(static_cast<bool>(chrome->inputs().onQuickCheck));
       EXPECT_TRUE(static_cast<bool>(chrome->inputs().onMyTables));
       EXPECT_FALSE(static_cast<bool>(chrome->inputs().onAllTablesTab));
       EXPECT_FALSE(static_cast<bool>(chrome->inputs().onByStaffTab));
       EXPECT_FALSE(static_cast<bool>(chrome->inputs().onTableSettings));
       EXPECT_FALSE(till.screen()->hasAction(QStringLiteral("onCloseShift")));
       EXPECT_FALSE(till.screen()->hasAction(QStringLiteral("onDebts")));
       chrome->inputs().onMyTables();
       till.settle();
       EXPECT_EQ(input(till.screen(), "scope"), QStringLiteral("dineIn"));
       EXPECT_EQ(input(till.screen(), "ownOrdersUserId"), QStringLiteral("w1"));
       EXPECT_EQ(input(till.screen(), "tab"), QStringLiteral("active"));
     }},
    {"OnAPhoneHomeIsTheFloorPlanInTheRestaurantMode",
     {.window = {390, 844}, .tables = std::vector<core::RestaurantTable>{}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       EXPECT_EQ(till.shownName(), QStringLiteral("FloorPlanScreen"));
       EXPECT_FALSE(till.screen()->hasAction(QStringLiteral("onBack")))
           << "home is the floor plan itself";
       till.tapTab("orders");
       EXPECT_EQ(till.shownName(), QStringLiteral("QueueTabsScreen"));
     }},
    {"OnAPhoneHomeIsTheQueueWhenDineInSkipsTheFloorPlan",
     {.window = {390, 844},
      .serviceMode = "fastfood",
      .tables = std::vector<core::RestaurantTable>{}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       EXPECT_EQ(till.shownName(), QStringLiteral("QueueTabsScreen"));
       till.tapTab("takeaway");
       EXPECT_EQ(input(till.screen(), "scope"), QStringLiteral("takeawayAndDelivery"));
       till.trigger("onChipChanged", {QStringLiteral("delivery")});
       EXPECT_EQ(input(till.screen(), "screen"), QStringLiteral("deliveryOrders"));
       EXPECT_EQ(input(till.screen(), "scope"), QStringLiteral("deliveryOnly"));
       till.tapTab("cashDesk");
       EXPECT_EQ(till.shownName(), QStringLiteral("CashDeskScreen"));
     }},
    {"ReadyDishesHaveABackActionOnlyOnAPhone",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       till.trigger("onReadyDishes");
       EXPECT_EQ(till.shownName(), QStringLiteral("ReadyDishesScreen"));
       EXPECT_FALSE(till.screen()->hasAction(QStringLiteral("onBack")));
       EXPECT_TRUE(static_cast<bool>(till.chrome()->inputs().onBack)) << "the header's back";
     }},
    {"ReportsWithFullRightsPassTheGateWithoutAPrompt",
     {},
     employee("u1", UserRole::cashier, {"analytics.reports.view"}),
     [](ShellTill& till) {
       till.trigger("onReports");
       EXPECT_EQ(till.topDialog(), nullptr);
       EXPECT_EQ(till.shownName(), QStringLiteral("ReportsScreen"));
       EXPECT_EQ(input(till.screen(), "ownScopeUserId"), QString());
     }},
    {"OwnReportsOpenForTheUsersIdWithoutAnyGate",
     {},
     employee("u1", UserRole::cashier, {"analytics.reports.view_own"}),
     [](ShellTill& till) {
       till.trigger("onReports");
       EXPECT_EQ(till.shownName(), QStringLiteral("ReportsScreen"));
       EXPECT_EQ(input(till.screen(), "ownScopeUserId"), QStringLiteral("u1"));
     }},
    {"NoReportRightsNoReportsButton",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       EXPECT_FALSE(till.screen()->hasAction(QStringLiteral("onReports")));
       EXPECT_FALSE(till.screen()->hasAction(QStringLiteral("onCashMovements")));
     }},
    {"ARefusedDebtsApprovalChangesNothingAndAnApprovalOpensThem",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       till.trigger("onDebts");
       ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
       EXPECT_EQ(labelText(till.topDialog(), "approval-title"), QStringLiteral("Qarzlar"));
       till.press("approval-cancel");
       EXPECT_TRUE(test_support::waitUntil([&] { return till.topDialog() == nullptr; }));
       till.settle();
       EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
       till.trigger("onDebts");
       ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
       core::User approver = employee("c2", UserRole::cashier, {"finance.debts.view"});
       approver.pin = "5870";
       till.approveAs(approver);
       EXPECT_TRUE(test_support::waitUntil(
           [&] { return till.shownName() == QStringLiteral("DebtsScreen"); }));
       EXPECT_EQ(input(till.screen(), "mayRepay"), QStringLiteral("false"));
     }},
};

INSTANTIATE_TEST_SUITE_P(AppShell, Navigation, ::testing::ValuesIn(kNavigationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AppShell, KeepsTheStaffListFreshAndTheSignedInEmployeesRightsInStepWithIt) {
  ShellTill till;
  core::User signedIn = employee("u1", UserRole::cashier, {"finance.debts.view"});
  std::vector<core::User> listed{signedIn};
  till.route("GET", "/employees").handle([&listed](const test_support::PosRequest&) {
    return staffAnswer(listed);
  });
  const auto fetches = [&] {
    return till.server.requests("GET", QStringLiteral("/api/v1/pos/employees")).size();
  };
  ASSERT_TRUE(test_support::waitUntil([&] { return fetches() == 1; })) << "under the sign-in";
  till.enterWith(signedIn, openShift("s1", "u1"));

  signedIn.permissions = {"finance.debts.view", "finance.debts.repay"};
  listed = {signedIn};
  till.timers->advance(std::chrono::seconds(60));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.readUser()->permissions.size() == 2; }));
  EXPECT_EQ(fetches(), 2u);
  EXPECT_FALSE(till.locked());

  // Dismissed at the server: the next staff event drops the rights and locks.
  listed.clear();
  ASSERT_TRUE(till.server.waitForWsConnections(1));
  till.server.pushType("staff.updated");
  ASSERT_TRUE(test_support::waitUntil([&] { return till.locked(); }));
  EXPECT_EQ(fetches(), 3u);
  EXPECT_TRUE(till.readUser()->permissions.empty());
  EXPECT_EQ(till.readUser()->id, "u1");
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("LockScreen"));
}

TEST(AppShell, AnotherTableClearsTheCurrentOrderAndTheSameTableKeepsIt) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  auto& orders = till.container->read(currentOrderProvider.notifier());
  const auto current = [&] { return till.container->read(currentOrderProvider).order; };
  core::Order order;
  order.id = "o1";
  order.tableId = "t1";
  spawn(orders.attachOrder(order, 3));
  till.settle();

  till.trigger("onOrderType", {QStringLiteral("dineIn")});
  till.trigger("onTableSelected", {QStringLiteral("t1"), 1, 2});
  ASSERT_TRUE(current());
  EXPECT_EQ(current()->id, "o1") << "the same table keeps its order";
  till.trigger("onBack");
  EXPECT_FALSE(current()) << "leaving the terminal clears the order";

  spawn(orders.attachOrder(order, 3));
  till.settle();
  till.trigger("onTableSelected", {QStringLiteral("t2"), 2, 1});
  EXPECT_FALSE(current()) << "another table clears it first";
  ASSERT_NE(till.terminal(), nullptr);
  EXPECT_EQ(till.terminal()->inputs().tableId, "t2");
}

TEST(AppShell, TheOpenSettingsRequestIsIgnoredOnSignInAndOnSettings) {
  ShellTill till;
  auto& requests = till.container->read(openSettingsRequestProvider.notifier());
  requests.request();
  till.settle();
  EXPECT_TRUE(till.onLoginScreen());
  EXPECT_EQ(till.shell->screen(), CashierScreen::login);

  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  requests.request();
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("SettingsScreen"));
  till.trigger("onBack");
  EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
}

TEST(AppShell, ADialogOpenWhenTheLockEngagesIsClosedFirst) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  till.trigger("onDebts");
  ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
  till.container->read(idleLockProvider.notifier()).lockNow();
  EXPECT_TRUE(test_support::waitUntil([&] { return till.topDialog() == nullptr; }));
  EXPECT_EQ(till.shownName(), QStringLiteral("LockScreen"));
}

TEST(AppShell, TheKeyboardIsDismissedAfterAChangeOfScreen) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  till.settle();
  const auto before = keyboardRouteObserver().dismissals();
  till.container->read(idleLockProvider.notifier()).touch();
  till.settle();
  EXPECT_EQ(keyboardRouteObserver().dismissals(), before) << "a build on the same screen";
  till.trigger("onSettings");
  EXPECT_TRUE(
      test_support::waitUntil([&] { return keyboardRouteObserver().dismissals() == before + 1; }));
}

TEST(AppShell, AnOrderThatCannotBeFetchedForPaymentGivesTheNoticeAndStays) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  till.trigger("onQueue");
  ASSERT_EQ(till.shownName(), QStringLiteral("QueueTabsScreen"));
  till.trigger("onOpenPayment", {QStringLiteral("o9")});
  auto& bars = till.navigator.messageBars();
  ASSERT_TRUE(test_support::waitUntil([&] { return bars.current() != nullptr; }));
  const auto* label = bars.current()->findChild<QLabel*>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("To'lovni asosiy terminaldan bajaring."));
  EXPECT_EQ(till.shownName(), QStringLiteral("QueueTabsScreen"));
  EXPECT_FALSE(till.container->read(currentOrderProvider).order);
}

TEST(AppShell, TableSettingsAreRefusedWithoutAUserAndForAWaiter) {
  ShellTill till;
  EXPECT_FALSE(openTableSettings(till.shell, std::nullopt));
  EXPECT_FALSE(openTableSettings(till.shell, employee("w1", UserRole::waiter)));
  EXPECT_TRUE(openTableSettings(till.shell, employee("u1", UserRole::cashier)));
  EXPECT_TRUE(till.waitForDialog("TableSettings"));
}

}  // namespace
}  // namespace cashier
