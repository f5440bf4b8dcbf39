// Where the shell's actions lead from each role's home, driven the way a
// cashier would, apart from the shell's other tests, since the table of walks
// made their file heavy.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cashier/app/app_shell.h"
#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/debt/presentation/debts_screen.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/orders_overview/presentation/orders_screen.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_screen.h"
#include "cashier/features/reports/presentation/reports_screen.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::UserRole;

// Defined above the case table on purpose: globals of one file are initialised in order of
// definition, and a case below reads this vector while the table is being built.
const std::vector<std::string> kTakeawayWaiter{"orders.orders.create_takeaway"};

core::RestaurantTable table(std::string id) {
  core::RestaurantTable t;
  t.id = std::move(id);
  return t;
}

// Gives null when another screen is shown, so the walks assert the result before using it. They
// ask again after each change of screen instead of keeping the pointer, since the shell may have
// put up a different widget.
OrdersScreen* ordersOf(const ShellTill& till) {
  return qobject_cast<OrdersScreen*>(till.shown());
}

// Each case signs in and walks the actions; `check` judges where it ended.
struct NavigationCase {
  const char* name;
  ShellTill::Options options;
  core::User user;
  std::function<void(ShellTill&)> walk;
};

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

// The shift is opened under the id of the user who signs in, so each walk starts with that user's
// own shift. A failed ASSERT inside a walk returns from the lambda alone, which is enough here
// because nothing follows the call.
TEST_P(Navigation, LeadsWhereItShould) {
  const NavigationCase& c = GetParam();
  ShellTill till(c.options);
  till.enterWith(c.user, openShift("s1", c.user.id));
  c.walk(till);
}

// The options name just what a case changes, and {} keeps the defaults of ShellTill. The first two
// cases differ only in their tables: with an empty list dine-in opens the terminal at once, with
// t1 in it the floor plan comes first.
const NavigationCase kNavigationCases[] = {
    {"DineInWithoutTablesInFastfoodOpensTheTerminalAndBackReturns",
     {.serviceMode = "fastfood", .tables = std::vector<core::RestaurantTable>{}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
       till.tap("home-row-dineIn");
       EXPECT_EQ(till.shownName(), QStringLiteral("CashierTerminal"));
       ASSERT_NE(till.terminal(), nullptr);
       EXPECT_EQ(till.terminal()->inputs().orderType, core::OrderType::dineIn);
       // No table was picked on the way, so the terminal must get nullopt and not an empty id.
       EXPECT_EQ(till.terminal()->inputs().tableId, std::nullopt);
       till.trigger("onBack");
       EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
     }},
    {"DineInWithTablesGoesToTheFloorPlan",
     {.serviceMode = "fastfood", .tables = std::vector<core::RestaurantTable>{table("t1")}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       till.tap("home-row-dineIn");
       EXPECT_EQ(till.shownName(), QStringLiteral("FloorPlanScreen"));
       // An input callback converts to false when the shell did not supply it, so this asks
       // whether skipping a table is offered without calling it. The lookup after it checks that
       // the screen turned the callback into a button.
       EXPECT_TRUE(static_cast<bool>(till.floorPlan()->inputs().onSkipTable));
       EXPECT_NE(till.floorPlan()->findChild<QWidget*>(QStringLiteral("skip-table-button")),
                 nullptr);
       // The arguments are the table's id, its number and the guests: t1, 4 and 2 must arrive at
       // the terminal as tableId, tableNumber and guests.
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
       till.tap("home-row-openOrders");
       EXPECT_EQ(till.shownName(), QStringLiteral("OrdersScreen"));
       ASSERT_NE(ordersOf(till), nullptr);
       EXPECT_EQ(ordersOf(till)->inputs().initialTab, OrdersInitialTab::active);
       // The callback is called directly and not through a till helper, so the walk settles the
       // loop itself before it looks at the screen.
       ordersOf(till)->inputs().onOrderType(core::OrderType::takeaway);
       till.settle();
       EXPECT_EQ(till.shownName(), QStringLiteral("CashierTerminal"));
       till.trigger("onBack");
       EXPECT_EQ(till.shownName(), QStringLiteral("OrdersScreen"));
       // The shell's own notion of the screen is checked beside the widget shown, since the two
       // could come apart.
       EXPECT_EQ(till.shell->screen(), CashierScreen::orders);
     }},
    {"AWaiterWhoMayNotPickIsSignedOutFromTheFloorPlan",
     {},
     employee("w1", UserRole::waiter),
     [](ShellTill& till) {
       // Without the takeaway right a waiter starts on the floor plan, which leaves no home to go
       // back to; back therefore signs out.
       EXPECT_EQ(till.shownName(), QStringLiteral("FloorPlanScreen"));
       EXPECT_EQ(till.floorPlan()->findChild<QWidget*>(QStringLiteral("skip-table-button")),
                 nullptr)
           << "not in the restaurant mode";
       // Locks and unlocks once first, so that the sign-out is judged on a till that has already
       // been through the lock.
       lockNow(till);
       unlock(till);
       till.trigger("onBack");
       EXPECT_TRUE(till.onLoginScreen());
       // Signing out has to clear the user, the shift and the lock together; one of them left
       // behind would carry over to the next sign-in.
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
       // The takeaway right adds the waiter's own views, but the views over all tables and staff
       // and the table settings stay withheld.
       EXPECT_FALSE(static_cast<bool>(chrome->inputs().onAllTablesTab));
       EXPECT_FALSE(static_cast<bool>(chrome->inputs().onByStaffTab));
       EXPECT_FALSE(static_cast<bool>(chrome->inputs().onTableSettings));
       EXPECT_TRUE(till.has("home-row-quickCheck"));
       EXPECT_FALSE(till.has("home-row-closeShift"));
       EXPECT_FALSE(till.has("home-row-debts"));
       chrome->inputs().onMyTables();
       till.settle();
       ASSERT_NE(ordersOf(till), nullptr);
       // "My tables" is the orders screen narrowed twice: to dine-in by the scope and to w1 by the
       // owner.
       EXPECT_EQ(ordersOf(till)->inputs().scope, OrdersScope::dineIn);
       EXPECT_EQ(ordersOf(till)->inputs().ownerId, "w1");
       EXPECT_EQ(ordersOf(till)->inputs().initialTab, OrdersInitialTab::active);
     }},
    {"OnAPhoneHomeIsTheFloorPlanInTheRestaurantMode",
     {.window = {390, 844}, .tables = std::vector<core::RestaurantTable>{}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       EXPECT_EQ(till.shownName(), QStringLiteral("FloorPlanScreen"));
       EXPECT_FALSE(static_cast<bool>(till.floorPlan()->inputs().onBack))
           << "home is the floor plan itself";
       // The phone's orders tab leads to the queue, whereas the home row for open orders leads to
       // the orders screen.
       till.tapTab("orders");
       EXPECT_EQ(till.shownName(), QStringLiteral("QueueTabsScreen"));
     }},
    {"OnAPhoneHomeIsTheQueueWhenDineInSkipsTheFloorPlan",
     {.window = {390, 844},
      .serviceMode = "fastfood",
      .tables = std::vector<core::RestaurantTable>{}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       // Fast food with an empty table list skips the floor plan, as in the first case, so the
       // phone falls back to the queue as its home.
       EXPECT_EQ(till.shownName(), QStringLiteral("QueueTabsScreen"));
       till.tapTab("takeaway");
       ASSERT_NE(ordersOf(till), nullptr);
       EXPECT_EQ(ordersOf(till)->inputs().scope, OrdersScope::takeawayAndDelivery);
       // The animations of the tab change must have ended before the chip is tapped, or the tap
       // could meet a screen still in motion.
       test_support::waitUntilQuiet(test_support::Animations::awaited);
       till.tap("takeaway-chip-delivery");
       // The chip changes the shell's screen as well as the list: the scope goes from
       // takeawayAndDelivery to deliveryOnly.
       EXPECT_EQ(till.shell->screen(), CashierScreen::deliveryOrders);
       ASSERT_NE(ordersOf(till), nullptr);
       EXPECT_EQ(ordersOf(till)->inputs().scope, OrdersScope::deliveryOnly);
       till.tapTab("cashDesk");
       EXPECT_EQ(till.shownName(), QStringLiteral("CashDeskScreen"));
     }},
    {"ReadyDishesHaveABackActionOnlyOnAPhone",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       till.tap("home-row-readyToServe");
       EXPECT_EQ(till.shownName(), QStringLiteral("ReadyDishesScreen"));
       auto* ready = qobject_cast<ReadyDishesScreen*>(till.shown());
       ASSERT_NE(ready, nullptr);
       // The screen must report no back and build no title bar of its own, while the chrome holds
       // the callback.
       EXPECT_FALSE(ready->hasBack());
       EXPECT_EQ(ready->findChild<QWidget*>(QStringLiteral("ready-dishes-title-bar")), nullptr);
       EXPECT_TRUE(static_cast<bool>(till.chrome()->inputs().onBack)) << "the header's back";
     }},
    {"ReportsWithFullRightsPassTheGateWithoutAPrompt",
     {},
     employee("u1", UserRole::cashier, {"analytics.reports.view"}),
     [](ShellTill& till) {
       till.tap("home-row-reports");
       EXPECT_EQ(till.topDialog(), nullptr);
       EXPECT_EQ(till.shownName(), QStringLiteral("ReportsScreen"));
       auto* reports = qobject_cast<ReportsScreen*>(till.shown());
       ASSERT_NE(reports, nullptr);
       // The full view right leaves the reports unscoped; view_own in the next case ties them to
       // one employee.
       EXPECT_FALSE(reports->ownScoped());
     }},
    {"OwnReportsOpenForTheUsersIdWithoutAnyGate",
     {},
     employee("u1", UserRole::cashier, {"analytics.reports.view_own"}),
     [](ShellTill& till) {
       till.tap("home-row-reports");
       EXPECT_EQ(till.shownName(), QStringLiteral("ReportsScreen"));
       auto* reports = qobject_cast<ReportsScreen*>(till.shown());
       ASSERT_NE(reports, nullptr);
       // The id comes from the signed-in user, so u1 sees u1's reports.
       EXPECT_EQ(reports->ownEmployeeId(), std::optional<std::string>("u1"));
     }},
    {"NoReportRightsNoReportsButton",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
       EXPECT_FALSE(till.has("home-row-reports"));
       EXPECT_FALSE(till.has("homeCashMovement"));
     }},
    {"ARefusedDebtsApprovalChangesNothingAndAnApprovalOpensThem",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       // This cashier was given no debts right, so the row is present but leads to the approval
       // prompt first.
       till.tap("home-row-debts");
       ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
       EXPECT_EQ(labelText(till.topDialog(), "approval-title"), QStringLiteral("Qarzlar"));
       till.press("approval-cancel");
       // The dialog must be gone and the loop settled before the screen is judged; otherwise a
       // late navigation after the refusal would go unnoticed.
       EXPECT_TRUE(test_support::waitUntil([&] { return till.topDialog() == nullptr; }));
       till.settle();
       EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
       // The second attempt must prompt again: a refusal neither blocks the row nor is remembered.
       till.tap("home-row-debts");
       ASSERT_TRUE(till.waitForDialog("manager-approval-modal"));
       // The approver has the same role as the cashier who asks, so it is the finance.debts.view
       // right that makes the approval count, not the role.
       core::User approver = employee("c2", UserRole::cashier, {"finance.debts.view"});
       approver.pin = "5870";
       till.approveAs(approver);
       // The approval is answered asynchronously, so the screen is waited for and not read at
       // once.
       EXPECT_TRUE(test_support::waitUntil(
           [&] { return till.shownName() == QStringLiteral("DebtsScreen"); }));
       auto* debts = qobject_cast<DebtsScreen*>(till.shown());
       ASSERT_NE(debts, nullptr);
       // The approver brought the right to view debts and none to repay them, so the screen opens
       // without repayment.
       EXPECT_FALSE(debts->canRepay());
     }},
};

// The case's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AppShell, Navigation, ::testing::ValuesIn(kNavigationCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cashier
