// The desktop overview's grid: its sizes for the window and the tiles of
// remote orders, what a tap on a card opens, the pointer's shadow, the retry
// after a failed first load, and the sample branch in demo mode.
#include "cashier/features/orders_overview/tests/orders_overview_desktop_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QCoreApplication>
#include <QEvent>
#include <QListView>

#include "cashier/core/config/connection_config.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;
using core::OrderType;

// Expected sizes are shares of the window's width. At 1440 the gutter of 17.28 is 1.2%, the grid
// gap of 11.52 is 0.8% and the sidebar of 288 is a fifth.
TEST_F(OrdersOverviewDesktopTest, SizesFollowTheWindowAndTilesGrowForRemoteOrders) {
  core::Order own = orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1");
  serve({own}, {}, {});
  OrdersOverviewDesktop& view = open();
  ASSERT_TRUE(test_support::waitUntil([&] { return loaded(1); }));
  EXPECT_DOUBLE_EQ(view.shellGutter(), 17.28);
  EXPECT_DOUBLE_EQ(view.gridGap(), 11.52);
  EXPECT_DOUBLE_EQ(view.sidebarWidth(), 288);
  EXPECT_EQ(view.sidebar()->parentWidget()->width(), 288);
  EXPECT_EQ(view.tileHeight(), 126);
  core::Order remote = orderOf("r1", OrderStatus::confirmed, OrderType::delivery, "w1", 1);
  remote.source = OrderSource::telegram;
  remote.customerName = "Ali";
  // The bills change while the overview is open, so the tiles must grow from 126 to 212 on their
  // own, without a new screen. One remote order is enough to raise the height for the whole grid.
  openBills({own, remote});
  ASSERT_TRUE(test_support::waitUntil([&] { return view.tileHeight() == 212; }));
  // The smallest desktop window: the gaps and the column at their floors.
  navigator.resize(1024, 768);
  // The new size reaches the view through the layout, so the numbers are read only once the width
  // has followed.
  ASSERT_TRUE(test_support::waitUntil([&] { return view.width() <= 1024; }));
  // The gutter still follows its share, 12.288, and the toolbar gap is 1%, 10.24. But 0.8% would
  // be 8.192 and a fifth 204.8, so the grid gap stops at 10 and the sidebar at 240.
  EXPECT_DOUBLE_EQ(view.shellGutter(), 12.288);
  EXPECT_DOUBLE_EQ(view.gridGap(), 10);
  EXPECT_DOUBLE_EQ(view.toolbarGap(), 10.24);
  EXPECT_DOUBLE_EQ(view.sidebarWidth(), 240);
  ASSERT_TRUE(
      test_support::waitUntil([&] { return view.sidebar()->parentWidget()->width() == 240; }));
  test_support::saveScreenshot(navigator, "orders_overview_desktop_1024");

  // Pushed on top of the first overview, which stays in the navigator. The only orders belong to
  // "w1", so this owner's list is empty.
  OrdersOverviewDesktop& owned = open(optionsWith(OrdersGrouping::none, "w2"));
  // Waits for a value first, so that the 0 below is a loaded count and not a missing one.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return owned.countOf(OrdersTab::active).has_value(); }));
  EXPECT_EQ(owned.sidebar(), nullptr);
  EXPECT_EQ(owned.countOf(OrdersTab::active), 0);
  EXPECT_TRUE(owned.findChild<QWidget*>(QStringLiteral("orders-empty"))->isVisible());
}

// Three orders, three outcomes: the cancelled one shows its details, the open dine-in one goes
// straight to the terminal, and the open takeaway one gets the action sheet.
TEST_F(OrdersOverviewDesktopTest, ATapShowsDetailsOpensTheTerminalOrTheActionSheet) {
  serve({orderOf("d1", OrderStatus::confirmed, OrderType::dineIn, "w1"),
         orderOf("t1", OrderStatus::confirmed, OrderType::takeaway, "w1", 1)},
        {}, {orderOf("x1", OrderStatus::cancelled, OrderType::dineIn, "w1", 2)});
  OrdersOverviewDesktop& view = open();
  // Two open orders and one cancelled make three rows, as the overview starts on the tab that
  // shows them together.
  ASSERT_TRUE(test_support::waitUntil([&] { return loaded(3); }));
  // Looks the row up at each tap, so the test holds whatever the grid's sorting is.
  const auto rowOf = [&](const QString& key) { return static_cast<int>(keys().indexOf(key)); };

  tapRow(view.grid(), rowOf(q("order-card-x1")));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return navigator.findChild<QWidget*>(QStringLiteral("order-details-modal")) != nullptr;
  }));
  EXPECT_TRUE(openedInTerminal.empty());
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // The details have to be gone before the next tap, which is meant for the card in the grid
  // below.
  navigator.removeRoute(navigator.routes().back());
  test_support::waitUntilQuiet(test_support::Animations::awaited);

  tapRow(view.grid(), rowOf(q("order-card-d1")));
  ASSERT_TRUE(test_support::waitUntil([&] { return !openedInTerminal.empty(); }));
  // Unlike on the phone's list, no sheet comes between the tap and the terminal for a dine-in
  // order.
  EXPECT_EQ(openedInTerminal, std::vector<std::string>{"d1"});
  EXPECT_EQ(navigator.findChild<QWidget*>(QStringLiteral("order-action-sheet")), nullptr);

  tapRow(view.grid(), rowOf(q("order-card-t1")));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return navigator.findChild<QWidget*>(QStringLiteral("order-action-sheet")) != nullptr;
  }));
  // Still the single entry from "d1": the takeaway order went to the sheet and was not opened as
  // well.
  EXPECT_EQ(openedInTerminal.size(), 1U);
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_FALSE(sent("GET", "/payments/order/t1").empty()) << "the settled check read them";
}

TEST_F(OrdersOverviewDesktopTest, ThePointerOverACardCastsItsShadowAndTakesItAway) {
  serve({orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1")}, {}, {});
  OrdersOverviewDesktop& view = open();
  ASSERT_TRUE(test_support::waitUntil([&] { return loaded(1); }));
  const QRect card = view.grid()->visualRect(view.grid()->model()->index(0, 0));
  QTest::mouseMove(view.grid()->viewport(), card.center());
  // The level is awaited at its exact end values, 1.0 here and 0.0 after the pointer leaves, so a
  // shadow stuck halfway fails the test.
  ASSERT_TRUE(test_support::waitUntil([&] { return view.hoverLevel("a1") == 1.0; }));
  QEvent leave(QEvent::Leave);
  // Sent to the viewport, the same widget that got the mouse move. sendEvent delivers at once and
  // does not take ownership, so the event can live on the stack; postEvent would need one from the
  // heap.
  QCoreApplication::sendEvent(view.grid()->viewport(), &leave);
  ASSERT_TRUE(test_support::waitUntil([&] { return view.hoverLevel("a1") == 0.0; }));
}

TEST_F(OrdersOverviewDesktopTest, AFailedFirstLoadShowsRetryWhichLoadsAgain) {
  // The table the order sits at is named on its card.
  core::RestaurantTable table;
  table.id = "t1";
  table.number = 4;
  // The table is in place before the container is made anew, and the overview is then opened from
  // that container.
  tables = std::vector<core::RestaurantTable>{table};
  container = makeContainer(client);
  core::Order seated = orderOf("a2", OrderStatus::confirmed, OrderType::dineIn, "w1", 1);
  seated.tableId = "t1";
  serve({orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1"), seated}, {}, {});
  // Added after serve, so this failure takes over from the empty cancelled page, while the active
  // and completed orders still load.
  server
      .routeWhen([](const PosRequest& r) {
        return r.method == "GET" && r.path == api("/orders") &&
               r.queryValue("status") == QLatin1String("cancelled");
      })
      .answer(PosAnswer::jsonText(500, R"({"detail": "down"})"));
  OrdersOverviewDesktopOptions options;
  options.initialTab = OrdersInitialTab::active;
  OrdersOverviewDesktop& view = open(options);
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 2; }));
  // The all tab fails with either of its sources.
  ASSERT_TRUE(test_support::waitUntil([&] {
    // Waiting for the completed count as well matters: before anything has loaded the all tab has
    // no count either, and the wait would end too early.
    return !view.countOf(OrdersTab::all) && view.countOf(OrdersTab::completed).has_value();
  }));
  // The first row is "a2", though it was served second: it was created at 09:01, a minute after
  // "a1". Its chip carries the table's number, 4.
  const auto card = view.grid()->model()->index(0, 0).data(kOverviewTextsRole).toMap();
  EXPECT_TRUE(card.value(q("order-card-chips")).toStringList().contains(q("table:Stol 4")))
      << card.value(q("order-card-chips")).toStringList().join(q(", ")).toStdString();

  tapTab(OrdersTab::cancelled);
  // The error page exists even while hidden, so the pointer can be fetched before the failure
  // shows and checked again after the retry.
  auto* error = view.findChild<QWidget*>(QStringLiteral("orders-error"));
  ASSERT_TRUE(test_support::waitUntil([&] { return error->isVisible(); }));
  EXPECT_FALSE(view.countOf(OrdersTab::cancelled).has_value()) << "no badge without a value";
  // The good answer has to be in place before the click, or the retry would run into the same
  // failure.
  server
      .routeWhen([](const PosRequest& r) {
        return r.method == "GET" && r.path == api("/orders") &&
               r.queryValue("status") == QLatin1String("cancelled");
      })
      .answer(
          ordersPageAnswer({orderOf("x1", OrderStatus::cancelled, OrderType::dineIn, "w1")}, 1));
  QTest::mouseClick(view.findChild<QWidget*>(QStringLiteral("orders-retry")), Qt::LeftButton);
  // The row's key proves that the new answer was used; afterwards the error page must be hidden
  // again.
  ASSERT_TRUE(test_support::waitUntil([&] { return keys() == ql({"order-card-x1"}); }));
  EXPECT_FALSE(error->isVisible());
}

TEST_F(OrdersOverviewDesktopTest, InDemoModeTheSampleBranchFillsTheOverview) {
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  container = makeContainer(std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers)));
  OrdersOverviewDesktop& view = open();
  // A tab whose source fails has no count, as the test above shows, so a value in every tab means
  // that the sample data loaded for all of them.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return std::ranges::all_of(kOrdersTabs,
                               [&](OrdersTab tab) { return view.countOf(tab).has_value(); });
  }));
  EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("orders-error"))->isVisible());
  EXPECT_FALSE(staffNames().isEmpty());
  // The entry for all staff leads the sidebar in demo mode too, ahead of the names.
  EXPECT_EQ(staffNames().front(), q("All staff"));
}

}  // namespace
}  // namespace cashier
