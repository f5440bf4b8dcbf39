// The phone's orders list over the server double: its tabs and their
// sources, the search and the sort, and the rows' texts and heights.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestkeyboard.h>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/orders_overview/tests/orders_list_fixture.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderStatus;
using core::OrderType;

TEST_F(OrdersListTest, TabsReadTheirSourcesAndSearchAndSortSurviveATabChange) {
  // Created in this shift and still open: the "All" tab does not hold it.
  core::Order open1 = listOrder("a1", OrderStatus::confirmed, OrderType::dineIn, 0, 30000);
  core::Order open2 = listOrder("a2", OrderStatus::paymentWaiting, OrderType::takeaway, 5, 90000);
  core::Order done1 = listOrder("c1", OrderStatus::completed, OrderType::takeaway, 10, 20000);
  core::Order done2 = listOrder("c2", OrderStatus::completed, OrderType::dineIn, 20, 80000);
  core::Order gone = listOrder("x1", OrderStatus::cancelled, OrderType::dineIn, 30);
  serve({open1, open2}, {done1, done2}, {gone});

  OrdersOverviewScreen& view = open(options());
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 2; }));
  EXPECT_EQ(view.tab(), MobileOrdersTab::active);
  EXPECT_EQ(keys(), ql({"order-row-a2", "order-row-a1"})) << "newest first";
  EXPECT_EQ(view.title(), q("Shift orders"));
  test_support::saveScreenshot(navigator, "orders_list_phone_en");

  // Blanks filter nothing; the waiter's name finds nothing without a staff list.
  auto* search = view.findChild<QLineEdit*>(q("orders-search"));
  EXPECT_EQ(search->placeholderText(), q("Number / customer / phone"));
  QTest::keyClicks(search, q("   "));
  EXPECT_EQ(keys().size(), 2);
  search->clear();
  QTest::keyClicks(search, q("Aziza"));
  ASSERT_TRUE(test_support::waitUntil([&] { return showing("orders-empty"); }));
  search->clear();

  auto* sort = view.findChild<QComboBox*>(q("orders-sort"));
  EXPECT_EQ(sort->currentText(), q("Newest"));
  QStringList entries;
  for (int i = 0; i < sort->count(); ++i) entries << sort->itemText(i);
  EXPECT_EQ(entries, ql({"Newest", "Oldest", "Amount ↓", "Amount ↑"}));
  sort->setFocus();
  QTest::keyClick(sort, Qt::Key_Down);
  QTest::keyClick(sort, Qt::Key_Down);
  ASSERT_EQ(view.sort(), OrderSortMode::totalDesc);
  EXPECT_EQ(keys(), ql({"order-row-a2", "order-row-a1"}));
  QTest::keyClicks(search, q("n-"));

  tap("orders-tab-completed");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return keys().size() == 2 && keys()[0] != q("order-row-a2"); }));
  EXPECT_EQ(view.tab(), MobileOrdersTab::completed);
  EXPECT_EQ(view.query(), q("n-"));
  EXPECT_EQ(search->text(), q("n-"));
  EXPECT_EQ(view.sort(), OrderSortMode::totalDesc);
  EXPECT_EQ(keys(), ql({"order-row-c2", "order-row-c1"})) << "by amount, largest first";

  tap("orders-tab-all");
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 3; }));
  EXPECT_FALSE(keys().contains(q("order-row-a1")));
  EXPECT_FALSE(keys().contains(q("order-row-a2")));
}

TEST_F(OrdersListTest, TheFirstTabFollowsTheInitialTabOnce) {
  serve({}, {}, {});
  const struct {
    OrdersInitialTab initial;
    MobileOrdersTab shown;
  } cases[] = {{OrdersInitialTab::standard, MobileOrdersTab::active},
               {OrdersInitialTab::active, MobileOrdersTab::active},
               {OrdersInitialTab::completed, MobileOrdersTab::completed}};
  for (const auto& c : cases) {
    OrdersOverviewScreenOptions o = options();
    o.initialTab = c.initial;
    EXPECT_EQ(open(std::move(o)).tab(), c.shown) << static_cast<int>(c.initial);
  }
}

TEST_F(OrdersListTest, RowsShowTheirNumberTypeAndLinesAndGrowOnlyForDelivery) {
  core::Order blanks = listOrder("b1", OrderStatus::confirmed, OrderType::dineIn, 0);
  blanks.orderNumber = "   ";
  core::Order unnumbered = listOrder("abcdefgh", OrderStatus::confirmed, OrderType::dineIn, 1);
  unnumbered.orderNumber = "";
  core::Order takeaway = listOrder("t1", OrderStatus::paymentWaiting, OrderType::takeaway, 2);
  takeaway.customerAddress = "  Navoi 5  ";
  core::Order addressOnly = listOrder("d1", OrderStatus::ready, OrderType::delivery, 3);
  addressOnly.customerAddress = "Chilonzor 9";
  addressOnly.customerName = "  ";
  core::Order named = listOrder("d2", OrderStatus::confirmed, OrderType::delivery, 4);
  named.customerName = " Ali ";
  named.customerPhone = "+998901112233";
  named.source = core::OrderSource::telegram;
  // Sent to the kitchen: the chip while open, none once closed.
  core::OrderItem fired = pendingLine("l1");
  fired.firedQuantity = 2;
  addressOnly.items = {fired};
  core::Order closed = listOrder("c1", OrderStatus::completed, OrderType::dineIn, 5);
  closed.items = {fired};
  serve({blanks, unnumbered, takeaway, addressOnly, named}, {closed}, {});
  OrdersOverviewScreen& view = open(options());
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 5; }));

  const struct {
    const char* key;
    const char* number;
    const char* type;
    const char* customer;
    const char* address;
    const char* status;
    bool threeLine;
    int chips;
  } cases[] = {
      {"order-row-d2", "#N-d2", "Delivery", "Ali · +998901112233", "", "Confirmed", true, 1},
      {"order-row-d1", "#N-d1", "Delivery", "", "Chilonzor 9", "Ready", true, 1},
      {"order-row-t1", "#N-t1", "Takeaway", "", "Navoi 5", "Awaiting payment", false, 0},
      {"order-row-abcdefgh", "#abcdef", "Dine in", "", "", "Confirmed", false, 0},
      {"order-row-b1", "#   ", "Dine in", "", "", "Confirmed", false, 0},
  };
  for (const auto& c : cases) {
    const int row = static_cast<int>(keys().indexOf(q(c.key)));
    ASSERT_GE(row, 0) << c.key;
    const QVariantMap texts = rowTexts(row);
    EXPECT_EQ(texts.value(q("number")).toString(), q(c.number)) << c.key;
    EXPECT_EQ(texts.value(q("customer")).toString(), q(c.customer)) << c.key;
    EXPECT_EQ(texts.value(q("address")).toString(), q(c.address)) << c.key;
    EXPECT_EQ(texts.value(q("threeLine")).toBool(), c.threeLine) << c.key;
    EXPECT_EQ(texts.value(q("total")).toString().endsWith(q(" UZS")), true) << c.key;
    const int height = view.list()->visualRect(view.list()->model()->index(row, 0)).height();
    EXPECT_EQ(height > 80, c.threeLine) << c.key << " " << height;
    EXPECT_EQ(texts.value(q("type")).toString(), q(c.type)) << c.key;
    EXPECT_EQ(texts.value(q("status")).toString(), q(c.status)) << c.key;
    EXPECT_EQ(texts.value(q("chips")).toStringList().size(), c.chips) << c.key;
  }
  test_support::saveScreenshot(navigator, "orders_list_phone_rows");

  tap("orders-tab-completed");
  ASSERT_TRUE(test_support::waitUntil([&] { return keys() == ql({"order-row-c1"}); }));
  EXPECT_TRUE(rowTexts(0).value(q("chips")).toStringList().isEmpty());
}

}  // namespace
}  // namespace cashier
