// What the shell hands the orders screen for each of its six order views,
// and where the screen's actions lead.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>

#include "cashier/app/app_shell.h"
#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/orders_overview/presentation/orders_overview_screen.h"
#include "cashier/features/orders_overview/presentation/orders_screen.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::UserRole;

// Null when the shell shows anything but the orders screen; callers assert on it before reading
// the inputs.
OrdersScreen* ordersOf(const ShellTill& till) {
  return qobject_cast<OrdersScreen*>(till.shown());
}

// `options`, `user` and `reach` set the case up, and the fields from `screen` on are what must
// come out. The table fills them by position, so a change of order here has to be made in every
// case too.
struct OrdersViewCase {
  const char* name;
  ShellTill::Options options;
  core::User user;
  std::function<void(ShellTill&)> reach;
  CashierScreen screen;
  OrdersScope scope;
  OrdersInitialTab tab;
  OrdersGrouping grouping;
  std::optional<std::string> owner;
  std::optional<TakeawayChip> chip;
};

class OrdersViews : public ::testing::TestWithParam<OrdersViewCase> {};

// One body serves all the views: sign in, reach the view, then compare each input the shell passed
// with the case's row. A view added to the shell needs just a new row.
TEST_P(OrdersViews, HandTheScreenWhatTheViewStandsFor) {
  const OrdersViewCase& c = GetParam();
  ShellTill till(c.options);
  till.enterWith(c.user, openShift("s1", c.user.id));
  c.reach(till);
  // Some `reach` steps start animations, so the screen is read once they have ended.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_EQ(till.shell->screen(), c.screen);
  OrdersScreen* screen = ordersOf(till);
  // A wrong screen is reported by name here, before its inputs are dereferenced.
  ASSERT_NE(screen, nullptr) << till.shownName().toStdString();
  const OrdersScreenInputs& in = screen->inputs();
  EXPECT_EQ(in.user.id, c.user.id);
  EXPECT_EQ(in.shift.id, "s1");
  EXPECT_EQ(in.scope, c.scope);
  EXPECT_EQ(in.initialTab, c.tab);
  EXPECT_EQ(in.grouping, c.grouping);
  EXPECT_EQ(in.ownerId, c.owner);
  EXPECT_EQ(in.takeawayChip, c.chip);
  // The phone layout is tied to the width: at 390 `mobile()` must exist, while from 1024 upwards
  // it must be null.
  EXPECT_EQ(screen->mobile() != nullptr, c.options.window.width() < 1024);
}

// These two constants stay above the table, which reads them while it is initialised; globals in
// one file are set up in order of definition.
const std::vector<std::string> kWaiterRights{"orders.orders.create_takeaway"};
const QSize kPhone{390, 844};

// Neighbouring rows often differ in a single value: open and closed orders share the screen and
// the scope, and only the initial tab tells them apart.
const OrdersViewCase kOrdersViewCases[] = {
    {"OpenOrders",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) { till.tap("home-row-openOrders"); },
     CashierScreen::orders,
     OrdersScope::all,
     OrdersInitialTab::active,
     OrdersGrouping::none,
     std::nullopt,
     std::nullopt},
    {"ClosedOrders",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) { till.tap("home-row-closedOrders"); },
     CashierScreen::orders,
     OrdersScope::all,
     OrdersInitialTab::completed,
     OrdersGrouping::none,
     std::nullopt,
     std::nullopt},
    {"ByWaiters",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       // The view is reached through the chrome's callback, so the step settles the loop itself;
       // the rows that use `tap` or `tapTab` do not.
       till.chrome()->inputs().onByStaffTab();
       till.settle();
     },
     CashierScreen::ordersByWaiters,
     OrdersScope::all,
     OrdersInitialTab::standard,
     OrdersGrouping::byStaff,
     std::nullopt,
     std::nullopt},
    {"MyTables",
     {},
     employee("w1", UserRole::waiter, kWaiterRights),
     [](ShellTill& till) {
       // The owner expected for this row is w1, the waiter who signs in, so the list is limited to
       // that waiter's orders.
       till.chrome()->inputs().onMyTables();
       till.settle();
     },
     CashierScreen::myTables,
     OrdersScope::dineIn,
     OrdersInitialTab::active,
     OrdersGrouping::none,
     std::optional<std::string>("w1"),
     std::nullopt},
    {"MyOrders",
     {},
     employee("w1", UserRole::waiter, kWaiterRights),
     [](ShellTill& till) {
       till.chrome()->inputs().onMyOrders();
       till.settle();
     },
     CashierScreen::myOrders,
     OrdersScope::all,
     OrdersInitialTab::standard,
     OrdersGrouping::none,
     std::optional<std::string>("w1"),
     std::nullopt},
    {"TakeawayOnADesk",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) { till.tap("home-row-takeaway"); },
     CashierScreen::takeawayOrders,
     OrdersScope::takeawayOnly,
     OrdersInitialTab::standard,
     OrdersGrouping::none,
     std::nullopt,
     std::nullopt},
    {"DeliveryOnADesk",
     {},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) { till.tap("home-row-delivery"); },
     CashierScreen::deliveryOrders,
     OrdersScope::deliveryOnly,
     OrdersInitialTab::standard,
     OrdersGrouping::none,
     std::nullopt,
     std::nullopt},
    {"TakeawayOnAPhoneWithTheChip",
     {.window = kPhone, .serviceMode = "fastfood", .tables = std::vector<core::RestaurantTable>{}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) { till.tapTab("takeaway"); },
     CashierScreen::takeawayOrders,
     OrdersScope::takeawayAndDelivery,
     OrdersInitialTab::standard,
     OrdersGrouping::none,
     std::nullopt,
     std::optional<TakeawayChip>(TakeawayChip::both)},
    {"DeliveryChipOnAPhone",
     {.window = kPhone, .serviceMode = "fastfood", .tables = std::vector<core::RestaurantTable>{}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       // The chip is on the screen behind the takeaway tab, so the tab comes first and its
       // animations are waited out before the second tap.
       till.tapTab("takeaway");
       test_support::waitUntilQuiet(test_support::Animations::awaited);
       till.tap("takeaway-chip-delivery");
     },
     CashierScreen::deliveryOrders,
     OrdersScope::deliveryOnly,
     OrdersInitialTab::standard,
     OrdersGrouping::none,
     std::nullopt,
     std::optional<TakeawayChip>(TakeawayChip::delivery)},
    {"TakeawayChipBackFromDelivery",
     {.window = kPhone, .serviceMode = "fastfood", .tables = std::vector<core::RestaurantTable>{}},
     employee("u1", UserRole::cashier),
     [](ShellTill& till) {
       // Goes through delivery first on purpose. The tab alone gives the chip `both` with
       // takeawayAndDelivery; coming back from delivery must give `takeaway` with takeawayOnly,
       // although the shell's screen is takeawayOrders in both cases.
       till.tapTab("takeaway");
       test_support::waitUntilQuiet(test_support::Animations::awaited);
       till.tap("takeaway-chip-delivery");
       test_support::waitUntilQuiet(test_support::Animations::awaited);
       till.tap("takeaway-chip-takeaway");
     },
     CashierScreen::takeawayOrders,
     OrdersScope::takeawayOnly,
     OrdersInitialTab::standard,
     OrdersGrouping::none,
     std::nullopt,
     std::optional<TakeawayChip>(TakeawayChip::takeaway)},
};

// The names feed the test names, where duplicates or characters other than letters, digits and
// underscores are refused.
INSTANTIATE_TEST_SUITE_P(AppShell, OrdersViews, ::testing::ValuesIn(kOrdersViewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the path where the order cannot be read: the request goes out, the notice appears, and
// the cashier keeps the screen.
TEST(AppShellOrders, PayOnAnOrderFetchesTheWholeOrderAndBackLeavesForHome) {
  ShellTill till;
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  till.tap("home-row-openOrders");
  ASSERT_NE(ordersOf(till), nullptr);
  // Only the id is filled in, which is all the shell needs to ask the server for the whole order.
  core::Order order;
  order.id = "o9";
  // Remembers how many requests came before, so that the search below looks only at those made
  // after the payment action.
  const size_t before = till.server.requests().size();
  ordersOf(till)->inputs().onOpenPayment(order);
  // The order the server cannot give leaves the notice, and the screen stays.
  auto& bars = till.navigator.messageBars();
  // The bar appears after the failed request, hence the wait; it must be asserted because the next
  // check dereferences it.
  ASSERT_TRUE(test_support::waitUntil([&] { return bars.current() != nullptr; }));
  EXPECT_EQ(bars.current()->findChild<QLabel*>()->text(),
            QStringLiteral("To'lovni asosiy terminaldan bajaring."));
  bool fetched = false;
  const auto requests = till.server.requests();
  for (size_t i = before; i < requests.size(); ++i) {
    // Matching the end of the path leaves the API prefix out of the check.
    fetched = fetched || requests[i].path.endsWith(QStringLiteral("/orders/o9"));
  }
  EXPECT_TRUE(fetched) << "the shell reads the order by its id";
  EXPECT_EQ(till.shownName(), QStringLiteral("OrdersScreen"));
  // The screen is looked up again and not kept from above, so the callback belongs to the one
  // shown now.
  ordersOf(till)->inputs().onBack();
  till.settle();
  EXPECT_EQ(till.shownName(), QStringLiteral("HomeScreen"));
}

}  // namespace
}  // namespace cashier
