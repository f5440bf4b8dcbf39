// The desktop overview's tabs and their counts, the search that narrows only
// the grid, and the staff column with the waiters it offers.
#include "cashier/features/orders_overview/tests/orders_overview_desktop_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestkeyboard.h>
#include <QLineEdit>

#include "cashier/features/orders_overview/presentation/orders_filter_button.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;
using core::OrderType;

TEST_F(OrdersOverviewDesktopTest, TabsCountTheirSourcesAndTheSearchNarrowsOnlyTheGrid) {
  core::Order earlier = orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1");
  earlier.createdAt = kShiftStart.subtract(std::chrono::hours(20));
  earlier.cashierSessionId = "s0";
  // Completed a moment ago: still in the local list while the history holds it.
  core::Order justDone = orderOf("c1", OrderStatus::ready, OrderType::takeaway, "w2", 5);
  core::Order doneCopy = justDone;
  doneCopy.status = OrderStatus::completed;
  core::Order oldDone = orderOf("c0", OrderStatus::completed, OrderType::dineIn, "w1");
  oldDone.createdAt = kShiftStart.subtract(std::chrono::hours(20));
  oldDone.cashierSessionId = "s0";
  serve(
      {earlier, orderOf("p1", OrderStatus::paymentWaiting, OrderType::dineIn, "w2", 10),
       orderOf("p2", OrderStatus::paymentWaiting, OrderType::takeaway, std::nullopt, 20), justDone},
      {doneCopy, oldDone}, {orderOf("x1", OrderStatus::cancelled, OrderType::dineIn, "w1", 30)});
  OrdersOverviewDesktop& view = open();
  ASSERT_TRUE(test_support::waitUntil([&] { return loaded(5); }));
  // Newest first; the earlier shift's open order is in, its closed one is not,
  // and the order in both sources shows once, as the history has it.
  EXPECT_EQ(keys(), ql({"order-card-x1", "order-card-p2", "order-card-p1", "order-card-c1",
                        "order-card-a1"}));
  const auto c1 = view.grid()->model()->index(3, 0).data(kOverviewTextsRole).toMap();
  EXPECT_EQ(c1.value(q("order-card-status")).toString(), q("Completed"));
  EXPECT_EQ(count(OrdersTab::all), 5);
  EXPECT_EQ(count(OrdersTab::active), 4);
  EXPECT_EQ(count(OrdersTab::paymentWaiting), 2);
  EXPECT_EQ(count(OrdersTab::completed), 1);
  EXPECT_EQ(count(OrdersTab::cancelled), 1);
  EXPECT_EQ(overview->findChild<OrdersFilterButton*>(q("orders-filter-paymentWaiting"))->count(),
            2);
  test_support::saveScreenshot(navigator, "orders_overview_desktop_grid");

  auto* search = view.findChild<QLineEdit*>(QStringLiteral("orders-search"));
  EXPECT_EQ(search->placeholderText(), q("Search: order #, staff, item"));
  QTest::keyClicks(search, q("n-p"));
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 2; }));
  EXPECT_EQ(keys(), ql({"order-card-p2", "order-card-p1"}));
  EXPECT_EQ(count(OrdersTab::all), 5);
  EXPECT_EQ(count(OrdersTab::paymentWaiting), 2);
  QTest::keyClicks(search, q("zzz"));
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().isEmpty(); }));
  EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("orders-empty"))->isVisible());
  search->clear();

  tapTab(OrdersTab::paymentWaiting);
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 2; }));
  EXPECT_EQ(view.tab(), OrdersTab::paymentWaiting);
  EXPECT_EQ(staffNames(), ql({"All staff", "Bobur", "Unassigned"}));
}

TEST_F(OrdersOverviewDesktopTest, TheStaffColumnNarrowsTheGridUntilTheTabChanges) {
  serve({orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1"),
         orderOf("a2", OrderStatus::confirmed, OrderType::dineIn, "w1", 1),
         orderOf("b1", OrderStatus::confirmed, OrderType::dineIn, "w2", 2),
         orderOf("u1", OrderStatus::confirmed, OrderType::takeaway, "gone", 3)},
        {}, {});
  OrdersOverviewDesktop& view = open(optionsWith(OrdersGrouping::byStaff));
  ASSERT_TRUE(test_support::waitUntil([&] { return staffNames().size() == 4 && loaded(7); }));
  EXPECT_EQ(staffNames(), ql({"All staff", "Aziza", "Bobur", "Unassigned"}));
  // One section per waiter, the unknown waiter's order unassigned and last.
  EXPECT_EQ(keys(), ql({"orders-staff-section-w1", "order-card-a2", "order-card-a1",
                        "orders-staff-section-w2", "order-card-b1",
                        "orders-staff-section-unassigned", "order-card-u1"}));
  test_support::saveScreenshot(navigator, "orders_overview_desktop_by_staff");

  tapRow(view.sidebar(), 2);
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 2; }));
  EXPECT_EQ(keys(), ql({"orders-staff-section-w2", "order-card-b1"}));
  const auto row = view.sidebar()->model()->index(2, 0).data(kOverviewTextsRole).toMap();
  EXPECT_TRUE(row.value(q("selected")).toBool());
  EXPECT_EQ(view.sidebar()->model()->index(2, 0).data(kOverviewKeyRole).toString(),
            q("owner-sidebar-row-2"));
  EXPECT_EQ(count(OrdersTab::active), 4) << "the staff selection leaves the counts alone";

  tapTab(OrdersTab::active);
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 7; }));
  EXPECT_TRUE(view.sidebar()
                  ->model()
                  ->index(0, 0)
                  .data(kOverviewTextsRole)
                  .toMap()
                  .value(q("selected"))
                  .toBool());
}

TEST_F(OrdersOverviewDesktopTest, ASelectedWaiterWhoGoesLeavesAllStaffShownUntilBack) {
  serve({orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1"),
         orderOf("b1", OrderStatus::confirmed, OrderType::dineIn, "w2", 1)},
        {}, {});
  OrdersOverviewDesktop& view = open();
  ASSERT_TRUE(test_support::waitUntil([&] { return staffNames().size() == 3 && loaded(2); }));
  tapRow(view.sidebar(), 2);
  ASSERT_TRUE(test_support::waitUntil([&] { return keys() == ql({"order-card-b1"}); }));
  // Bobur's only order moves to Aziza; then it comes back.
  openBills({orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1"),
             orderOf("b1", OrderStatus::confirmed, OrderType::dineIn, "w1", 1)});
  ASSERT_TRUE(test_support::waitUntil([&] {
    return keys() == ql({"order-card-b1", "order-card-a1"});
  }));
  EXPECT_EQ(staffNames(), ql({"All staff", "Aziza"}));
  EXPECT_TRUE(view.sidebar()
                  ->model()
                  ->index(0, 0)
                  .data(kOverviewTextsRole)
                  .toMap()
                  .value(q("selected"))
                  .toBool());
  openBills({orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1"),
             orderOf("b1", OrderStatus::confirmed, OrderType::dineIn, "w2", 1)});
  ASSERT_TRUE(test_support::waitUntil([&] { return keys() == ql({"order-card-b1"}); }));
}

TEST_F(OrdersOverviewDesktopTest, WithoutTheStaffListEveryWaiterIsUnassigned) {
  server.route("GET", api("/employees")).answer(PosAnswer::jsonText(500, R"({"detail": "down"})"));
  serve({orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1"),
         orderOf("b1", OrderStatus::confirmed, OrderType::dineIn, std::nullopt, 1)},
        {}, {});
  open();
  ASSERT_TRUE(test_support::waitUntil([&] { return loaded(2); }));
  EXPECT_EQ(staffNames(), ql({"All staff", "Unassigned"}));
  auto* search = overview->findChild<QLineEdit*>(QStringLiteral("orders-search"));
  QTest::keyClicks(search, q("Aziza"));
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().isEmpty(); }));
}

}  // namespace
}  // namespace cashier
