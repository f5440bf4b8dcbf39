#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QLineEdit>
#include <QListView>
#include <nlohmann/json.hpp>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/orders_overview/presentation/orders_filter_button.h"
#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;
using core::OrderType;

QString q(const char* text) {
  return QString::fromUtf8(text);
}

QStringList ql(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* text : texts) out << q(text);
  return out;
}

OrdersOverviewDesktopOptions optionsWith(OrdersGrouping grouping,
                                         std::optional<std::string> ownerId = std::nullopt) {
  OrdersOverviewDesktopOptions options;
  options.grouping = grouping;
  options.ownerId = std::move(ownerId);
  return options;
}

const core::DateTime kShiftStart = core::DateTime::local(2025, 3, 5, 8, 0, 0);

core::Order orderOf(const std::string& id, OrderStatus status, OrderType type,
                    std::optional<std::string> waiter, int minute = 0) {
  core::Order o = sampleOrder(id, status, kShiftStart.add(std::chrono::minutes(60 + minute)));
  o.orderNumber = "N-" + id;
  o.orderType = type;
  o.waiterId = std::move(waiter);
  o.cashierSessionId = "s1";
  return o;
}

std::string staffJson(const std::vector<std::pair<std::string, std::string>>& staff) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [id, name] : staff) {
    list.push_back({{"id", id},
                    {"deviceId", "srv"},
                    {"name", name},
                    {"role", "waiter"},
                    {"pin", "0000"},
                    {"isActive", true},
                    {"permissions", nlohmann::ordered_json::array()},
                    {"createdAt", "2025-03-01T08:00:00.000Z"},
                    {"updatedAt", "2025-03-01T08:00:00.000Z"}});
  }
  return list.dump();
}

// The overview over the order engine's world of the server double: the open
// orders from the local database, the shift's closed ones and the staff
// from the double, mounted in a navigator 1440 wide at scale 1.
class OrdersOverviewDesktopTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.setAutoFillBackground(true);
    navigator.resize(1440, 900);
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    shift.id = "s1";
    shift.startTime = kShiftStart;
    user = staff("w1", userPermissions);
    server.route("GET", api("/aggregator/orders"))
        .answer(PosAnswer::jsonText(200, R"({"items": []})"));
    server.route("GET", api("/employees"))
        .answer(PosAnswer::jsonText(200, staffJson({{"w1", "Aziza"}, {"w2", "Bobur"}})));
    server.route("GET", api("/payments/order/{id}")).answer(paymentsAnswer({}));
  }

  void TearDown() override {
    navigator.hide();
    while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
    test_support::waitUntilQuiet();
    OrderEngineTest::TearDown();
  }

  // The active orders, then the shift's closed ones by status.
  void serve(const std::vector<core::Order>& active, const std::vector<core::Order>& completed,
             const std::vector<core::Order>& cancelled) {
    openBills(active);
    for (const auto& [status, orders] :
         {std::pair{"completed", completed}, std::pair{"cancelled", cancelled}}) {
      server
          .routeWhen([status](const PosRequest& r) {
            return r.method == "GET" && r.path == api("/orders") &&
                   r.queryValue("status") == QLatin1String(status);
          })
          .answer(ordersPageAnswer(orders, static_cast<int>(orders.size())));
    }
  }

  OrdersOverviewDesktop& open(OrdersOverviewDesktopOptions options = {}) {
    options.user = user;
    options.shift = shift;
    options.onOpenOrder = [this](const core::Order& o) { openedInTerminal.push_back(o.id); };
    auto* view = makeConsumerWidget<OrdersOverviewDesktop>(*container, std::move(options));
    (void)navigator.push(pageRoute(view, QStringLiteral("orders")));
    overview = view;
    EXPECT_TRUE(test_support::waitUntil([&] { return view->isVisible(); }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    return *view;
  }

  // The keys of the grid's rows, in order.
  QStringList keys() const {
    QStringList out;
    auto* model = overview->grid()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      out << model->index(row, 0).data(kOverviewKeyRole).toString();
    }
    return out;
  }

  QStringList staffNames() const {
    QStringList out;
    auto* model = overview->sidebar()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      out << model->index(row, 0).data(kOverviewTextsRole).toMap().value(q("name")).toString();
    }
    return out;
  }

  void tapRow(QListView* list, int row) {
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }

  void tapTab(OrdersTab tab) {
    auto* button = overview->findChild<OrdersFilterButton*>(
        QStringLiteral("orders-filter-") + QString::fromUtf8(ordersTabName(tab).data()));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

  int64_t count(OrdersTab tab) const { return overview->countOf(tab).value_or(-1); }

  bool loaded(size_t rows) const {
    return overview->grid()->model()->rowCount() == static_cast<int>(rows) &&
           overview->countOf(OrdersTab::completed).has_value() &&
           overview->countOf(OrdersTab::all).has_value();
  }

  Navigator navigator{timers};
  core::Shift shift;
  core::User user;
  QPointer<OrdersOverviewDesktop> overview;
  std::vector<std::string> openedInTerminal;
};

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
  openBills({own, remote});
  ASSERT_TRUE(test_support::waitUntil([&] { return view.tileHeight() == 212; }));
  // The smallest desktop window: the gaps and the column at their floors.
  navigator.resize(1024, 768);
  ASSERT_TRUE(test_support::waitUntil([&] { return view.width() <= 1024; }));
  EXPECT_DOUBLE_EQ(view.shellGutter(), 12.288);
  EXPECT_DOUBLE_EQ(view.gridGap(), 10);
  EXPECT_DOUBLE_EQ(view.toolbarGap(), 10.24);
  EXPECT_DOUBLE_EQ(view.sidebarWidth(), 240);
  ASSERT_TRUE(
      test_support::waitUntil([&] { return view.sidebar()->parentWidget()->width() == 240; }));
  test_support::saveScreenshot(navigator, "orders_overview_desktop_1024");

  OrdersOverviewDesktop& owned = open(optionsWith(OrdersGrouping::none, "w2"));
  ASSERT_TRUE(
      test_support::waitUntil([&] { return owned.countOf(OrdersTab::active).has_value(); }));
  EXPECT_EQ(owned.sidebar(), nullptr);
  EXPECT_EQ(owned.countOf(OrdersTab::active), 0);
  EXPECT_TRUE(owned.findChild<QWidget*>(QStringLiteral("orders-empty"))->isVisible());
}

TEST_F(OrdersOverviewDesktopTest, ATapShowsDetailsOpensTheTerminalOrTheActionSheet) {
  serve({orderOf("d1", OrderStatus::confirmed, OrderType::dineIn, "w1"),
         orderOf("t1", OrderStatus::confirmed, OrderType::takeaway, "w1", 1)},
        {}, {orderOf("x1", OrderStatus::cancelled, OrderType::dineIn, "w1", 2)});
  OrdersOverviewDesktop& view = open();
  ASSERT_TRUE(test_support::waitUntil([&] { return loaded(3); }));
  const auto rowOf = [&](const QString& key) { return static_cast<int>(keys().indexOf(key)); };

  tapRow(view.grid(), rowOf(q("order-card-x1")));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return navigator.findChild<QWidget*>(QStringLiteral("order-details-modal")) != nullptr;
  }));
  EXPECT_TRUE(openedInTerminal.empty());
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  navigator.removeRoute(navigator.routes().back());
  test_support::waitUntilQuiet(test_support::Animations::awaited);

  tapRow(view.grid(), rowOf(q("order-card-d1")));
  ASSERT_TRUE(test_support::waitUntil([&] { return !openedInTerminal.empty(); }));
  EXPECT_EQ(openedInTerminal, std::vector<std::string>{"d1"});
  EXPECT_EQ(navigator.findChild<QWidget*>(QStringLiteral("order-action-sheet")), nullptr);

  tapRow(view.grid(), rowOf(q("order-card-t1")));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return navigator.findChild<QWidget*>(QStringLiteral("order-action-sheet")) != nullptr;
  }));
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
  ASSERT_TRUE(test_support::waitUntil([&] { return view.hoverLevel("a1") == 1.0; }));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(view.grid()->viewport(), &leave);
  ASSERT_TRUE(test_support::waitUntil([&] { return view.hoverLevel("a1") == 0.0; }));
}

TEST_F(OrdersOverviewDesktopTest, AFailedFirstLoadShowsRetryWhichLoadsAgain) {
  // The table the order sits at is named on its card.
  core::RestaurantTable table;
  table.id = "t1";
  table.number = 4;
  tables = std::vector<core::RestaurantTable>{table};
  container = makeContainer(client);
  core::Order seated = orderOf("a2", OrderStatus::confirmed, OrderType::dineIn, "w1", 1);
  seated.tableId = "t1";
  serve({orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, "w1"), seated}, {}, {});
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
    return !view.countOf(OrdersTab::all) && view.countOf(OrdersTab::completed).has_value();
  }));
  const auto card = view.grid()->model()->index(0, 0).data(kOverviewTextsRole).toMap();
  EXPECT_TRUE(card.value(q("order-card-chips")).toStringList().contains(q("table:Stol 4")))
      << card.value(q("order-card-chips")).toStringList().join(q(", ")).toStdString();

  tapTab(OrdersTab::cancelled);
  auto* error = view.findChild<QWidget*>(QStringLiteral("orders-error"));
  ASSERT_TRUE(test_support::waitUntil([&] { return error->isVisible(); }));
  EXPECT_FALSE(view.countOf(OrdersTab::cancelled).has_value()) << "no badge without a value";
  server
      .routeWhen([](const PosRequest& r) {
        return r.method == "GET" && r.path == api("/orders") &&
               r.queryValue("status") == QLatin1String("cancelled");
      })
      .answer(
          ordersPageAnswer({orderOf("x1", OrderStatus::cancelled, OrderType::dineIn, "w1")}, 1));
  QTest::mouseClick(view.findChild<QWidget*>(QStringLiteral("orders-retry")), Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] { return keys() == ql({"order-card-x1"}); }));
  EXPECT_FALSE(error->isVisible());
}

TEST_F(OrdersOverviewDesktopTest, InDemoModeTheSampleBranchFillsTheOverview) {
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  container = makeContainer(std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers)));
  OrdersOverviewDesktop& view = open();
  ASSERT_TRUE(test_support::waitUntil([&] {
    return std::ranges::all_of(kOrdersTabs,
                               [&](OrdersTab tab) { return view.countOf(tab).has_value(); });
  }));
  EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("orders-error"))->isVisible());
  EXPECT_FALSE(staffNames().isEmpty());
  EXPECT_EQ(staffNames().front(), q("All staff"));
}

}  // namespace
}  // namespace cashier
