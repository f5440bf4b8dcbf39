// The phone's orders list and the orders screen that picks a layout, over
// the order engine's world of the server double.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/orders_overview/presentation/orders_overview_desktop.h"
#include "cashier/features/orders_overview/presentation/orders_overview_screen.h"
#include "cashier/features/orders_overview/presentation/orders_screen.h"
#include "cashier/features/orders_overview/presentation/takeaway_header.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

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

const core::DateTime kShiftStart = core::DateTime::local(2025, 3, 5, 8, 0, 0);

core::Order orderOf(const std::string& id, OrderStatus status, OrderType type, int minute = 0,
                    double total = 45000) {
  core::Order o = sampleOrder(id, status, kShiftStart.add(std::chrono::minutes(60 + minute)));
  o.orderNumber = "N-" + id;
  o.orderType = type;
  o.waiterId = "w1";
  o.cashierSessionId = "s1";
  o.total = total;
  return o;
}

// The list mounted in a navigator of a phone's size at scale 1; the user is
// the waiter "w1" (Aziza) unless a test says otherwise.
class OrdersListTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.setAutoFillBackground(true);
    navigator.resize(390, 844);
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    shift.id = "s1";
    shift.startTime = kShiftStart;
    user = staff("w1", userPermissions);
    server.route("GET", api("/aggregator/orders"))
        .answer(PosAnswer::jsonText(200, R"({"items": []})"));
    server.route("GET", api("/payments/order/{id}")).answer(paymentsAnswer({}));
  }

  void TearDown() override {
    navigator.hide();
    while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
    test_support::waitUntilQuiet();
    OrderEngineTest::TearDown();
  }

  void serveHistory(const char* status, const PosAnswer& answer) {
    server
        .routeWhen([status](const PosRequest& r) {
          return r.method == "GET" && r.path == api("/orders") &&
                 r.queryValue("status") == QLatin1String(status);
        })
        .answer(answer);
  }

  // The active orders, then the shift's closed ones by status.
  void serve(const std::vector<core::Order>& active, const std::vector<core::Order>& completed,
             const std::vector<core::Order>& cancelled) {
    openBills(active);
    serveHistory("completed", ordersPageAnswer(completed, static_cast<int>(completed.size())));
    serveHistory("cancelled", ordersPageAnswer(cancelled, static_cast<int>(cancelled.size())));
  }

  OrdersOverviewScreenOptions options(OrdersScope scope = OrdersScope::all) {
    OrdersOverviewScreenOptions o;
    o.user = user;
    o.shift = shift;
    o.scope = scope;
    o.onBack = [] {};
    o.onOpenOrder = [this](const core::Order& order) { openedInTerminal.push_back(order.id); };
    o.onOpenPayment = [this](const core::Order& order) { openedInTerminal.push_back(order.id); };
    return o;
  }

  OrdersOverviewScreen& open(OrdersOverviewScreenOptions o) {
    auto* view = makeConsumerWidget<OrdersOverviewScreen>(*container, std::move(o));
    (void)navigator.push(pageRoute(view, QStringLiteral("orders")));
    overview = view;
    EXPECT_TRUE(test_support::waitUntil([&] { return view->isVisible(); }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    return *view;
  }

  QStringList keys() const {
    QStringList out;
    auto* model = overview->list()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      out << model->index(row, 0).data(kOrdersListKeyRole).toString();
    }
    return out;
  }

  QVariantMap rowTexts(int row) const {
    return overview->list()->model()->index(row, 0).data(kOrdersListTextsRole).toMap();
  }

  bool showing(const char* page) const {
    auto* widget = overview->findChild<QWidget*>(q(page));
    return widget && widget->isVisible();
  }

  void tap(const char* key) {
    auto* target = navigator.findChild<QWidget*>(q(key));
    ASSERT_NE(target, nullptr) << key;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }

  void tapRow(int row) {
    const QRect rect = overview->list()->visualRect(overview->list()->model()->index(row, 0));
    QTest::mouseClick(overview->list()->viewport(), Qt::LeftButton, {}, rect.center());
  }

  QWidget* dialog(const char* name) const { return navigator.findChild<QWidget*>(q(name)); }

  void closeTop() {
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    navigator.removeRoute(navigator.routes().back());
    test_support::waitUntilQuiet(test_support::Animations::awaited);
  }

  Navigator navigator{timers};
  core::Shift shift;
  core::User user;
  QPointer<OrdersOverviewScreen> overview;
  std::vector<std::string> openedInTerminal;
};

TEST_F(OrdersListTest, TabsReadTheirSourcesAndSearchAndSortSurviveATabChange) {
  // Created in this shift and still open: the "All" tab does not hold it.
  core::Order open1 = orderOf("a1", OrderStatus::confirmed, OrderType::dineIn, 0, 30000);
  core::Order open2 = orderOf("a2", OrderStatus::paymentWaiting, OrderType::takeaway, 5, 90000);
  core::Order done1 = orderOf("c1", OrderStatus::completed, OrderType::takeaway, 10, 20000);
  core::Order done2 = orderOf("c2", OrderStatus::completed, OrderType::dineIn, 20, 80000);
  core::Order gone = orderOf("x1", OrderStatus::cancelled, OrderType::dineIn, 30);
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
  core::Order blanks = orderOf("b1", OrderStatus::confirmed, OrderType::dineIn, 0);
  blanks.orderNumber = "   ";
  core::Order unnumbered = orderOf("abcdefgh", OrderStatus::confirmed, OrderType::dineIn, 1);
  unnumbered.orderNumber = "";
  core::Order takeaway = orderOf("t1", OrderStatus::paymentWaiting, OrderType::takeaway, 2);
  takeaway.customerAddress = "  Navoi 5  ";
  core::Order addressOnly = orderOf("d1", OrderStatus::ready, OrderType::delivery, 3);
  addressOnly.customerAddress = "Chilonzor 9";
  addressOnly.customerName = "  ";
  core::Order named = orderOf("d2", OrderStatus::confirmed, OrderType::delivery, 4);
  named.customerName = " Ali ";
  named.customerPhone = "+998901112233";
  serve({blanks, unnumbered, takeaway, addressOnly, named}, {}, {});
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
  } cases[] = {
      {"order-row-d2", "#N-d2", "Delivery", "Ali · +998901112233", "", "Confirmed", true},
      {"order-row-d1", "#N-d1", "Delivery", "", "Chilonzor 9", "Ready", true},
      {"order-row-t1", "#N-t1", "Takeaway", "", "Navoi 5", "Awaiting payment", false},
      {"order-row-abcdefgh", "#abcdef", "Dine in", "", "", "Confirmed", false},
      {"order-row-b1", "#   ", "Dine in", "", "", "Confirmed", false},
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
  }
  test_support::saveScreenshot(navigator, "orders_list_phone_rows");
}

TEST_F(OrdersListTest, ATapShowsAClosedOrdersDetailsAndTheSheetForAnOpenDineInOrder) {
  serve({orderOf("d1", OrderStatus::confirmed, OrderType::dineIn, 0)}, {},
        {orderOf("x1", OrderStatus::cancelled, OrderType::dineIn, 1)});
  const struct {
    const char* name;
    bool embedded;
  } cases[] = {{"page", false}, {"embedded", true}};
  for (const auto& c : cases) {
    OrdersOverviewScreenOptions o = options();
    o.embedded = c.embedded;
    OrdersOverviewScreen& view = open(std::move(o));
    ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 1; })) << c.name;
    EXPECT_EQ(view.findChild<QWidget*>(q("orders-app-bar")) != nullptr, !c.embedded) << c.name;
    EXPECT_EQ(view.findChild<TakeawayChips*>(), nullptr) << c.name;
    EXPECT_EQ(view.findChild<TakeawayHeader*>(), nullptr) << c.name;

    tapRow(0);
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog("order-action-sheet") != nullptr; }))
        << c.name;
    EXPECT_TRUE(openedInTerminal.empty()) << "a dine-in order is not opened directly";
    closeTop();

    tap("orders-tab-cancelled");
    ASSERT_TRUE(test_support::waitUntil([&] { return keys() == ql({"order-row-x1"}); }));
    tapRow(0);
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog("order-details-modal") != nullptr; }))
        << c.name;
    closeTop();
    if (c.embedded) test_support::saveScreenshot(navigator, "orders_list_phone_embedded");
    navigator.removeRoute(navigator.routes().back());
    test_support::waitUntilQuiet(test_support::Animations::awaited);
  }
}

TEST_F(OrdersListTest, TheTakeawayViewShowsItsChipsAndTheButtonsTheUserMayUse) {
  serve({}, {}, {});
  core::User cashier = staff("c1");
  cashier.role = core::UserRole::cashier;
  const struct {
    const char* name;
    core::User user;
    QStringList buttons;
  } cases[] = {
      {"cashier", cashier, ql({"takeaway-create-takeaway", "takeaway-create-delivery"})},
      {"waiter without rights", staff("w2"), {}},
      {"waiter for takeaway", staff("w3", {"orders.orders.create_takeaway"}),
       ql({"takeaway-create-takeaway"})},
      {"waiter for delivery", staff("w4", {"orders.orders.create_delivery"}),
       ql({"takeaway-create-delivery"})},
  };
  for (const auto& c : cases) {
    std::vector<TakeawayChip> chips;
    std::vector<OrderType> started;
    OrdersOverviewScreenOptions o = options(OrdersScope::takeawayAndDelivery);
    o.user = c.user;
    o.takeawayChip = TakeawayChip::both;
    o.onTakeawayChipChanged = [&chips](TakeawayChip chip) { chips.push_back(chip); };
    o.onOrderType = [&started](OrderType type) { started.push_back(type); };
    OrdersOverviewScreen& view = open(std::move(o));
    ASSERT_TRUE(test_support::waitUntil([&] { return showing("orders-empty"); })) << c.name;
    EXPECT_EQ(view.findChild<QLabel*>(q("orders-empty"))->text(),
              q("No Takeaway / Delivery orders"));
    EXPECT_EQ(view.title(), q("Takeaway · Delivery"));
    QStringList shown;
    for (auto* button : view.findChildren<CreateOrderButton*>()) shown << button->objectName();
    EXPECT_EQ(shown, c.buttons) << c.name;
    if (!c.buttons.isEmpty()) {
      tap(c.buttons.front().toUtf8().constData());
      ASSERT_EQ(started.size(), 1U) << c.name;
    }
    // The chosen chip too calls back.
    tap("takeaway-chip-both");
    tap("takeaway-chip-delivery");
    EXPECT_EQ(chips, (std::vector<TakeawayChip>{TakeawayChip::both, TakeawayChip::delivery}))
        << c.name;
    if (c.buttons.size() == 2) test_support::saveScreenshot(navigator, "orders_list_takeaway");
  }
}

TEST_F(OrdersListTest, AFailedFirstLoadShowsRetryAndALaterFailureKeepsTheRows) {
  serve({}, {}, {});
  serveHistory("completed", PosAnswer::jsonText(500, R"({"detail": "down"})"));
  OrdersOverviewScreenOptions o = options();
  o.initialTab = OrdersInitialTab::completed;
  OrdersOverviewScreen& view = open(std::move(o));
  ASSERT_TRUE(test_support::waitUntil([&] { return showing("orders-error"); }));
  EXPECT_EQ(view.findChild<QPushButton*>(q("orders-retry"))->text(), q("Retry"));

  serveHistory("completed",
               ordersPageAnswer({orderOf("c1", OrderStatus::completed, OrderType::dineIn)}, 1));
  tap("orders-retry");
  ASSERT_TRUE(test_support::waitUntil([&] { return keys() == ql({"order-row-c1"}); }));
  EXPECT_TRUE(showing("orders-list"));

  serveHistory("completed", PosAnswer::jsonText(500, R"({"detail": "down"})"));
  const size_t before = sent("GET", "/orders").size();
  container->invalidate(shiftHistoryProvider);
  ASSERT_TRUE(test_support::waitUntil([&] { return sent("GET", "/orders").size() > before; }));
  test_support::waitUntilQuiet();
  EXPECT_EQ(keys(), ql({"order-row-c1"}));
  EXPECT_FALSE(showing("orders-error"));
}

TEST_F(OrdersListTest, InUzbekCyrillicTheListSpeaksItsTexts) {
  container->read(localeProvider.notifier()).setState(AppLocale{"uz", "Cyrl"});
  serve({orderOf("a1", OrderStatus::confirmed, OrderType::delivery, 0)}, {}, {});
  OrdersOverviewScreen& view = open(options(OrdersScope::deliveryOnly));
  ASSERT_TRUE(test_support::waitUntil([&] { return keys().size() == 1; }));
  EXPECT_EQ(view.findChild<QWidget*>(q("orders-tab-active"))->property("text").toString(),
            q("Фаол"));
  EXPECT_EQ(view.findChild<QLineEdit*>(q("orders-search"))->placeholderText(),
            q("Рақам / мижоз / телефон"));
  test_support::saveScreenshot(navigator, "orders_list_phone_uz_cyrl");
}

TEST_F(OrdersListTest, InDemoModeTheSampleBranchFillsTheList) {
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  container = makeContainer(std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers)));
  open(options());
  ASSERT_TRUE(
      test_support::waitUntil([&] { return showing("orders-list") || showing("orders-empty"); }));
  tap("orders-tab-all");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return showing("orders-list") || showing("orders-empty"); }));
  EXPECT_FALSE(showing("orders-error"));
}

TEST_F(OrdersListTest, TheOrdersScreenPicksTheLayoutByTheWidthAndStartsAfreshAcross) {
  serve({orderOf("a1", OrderStatus::confirmed, OrderType::dineIn)}, {}, {});
  OrdersScreenInputs inputs;
  inputs.user = user;
  inputs.shift = shift;
  inputs.onBack = [] {};
  auto* screen = new OrdersScreen(*container, std::move(inputs));
  (void)navigator.push(pageRoute(screen, QStringLiteral("orders-screen")));
  const struct {
    int width;
    bool mobile;
  } cases[] = {{1023, true}, {1024, false}, {1023, true}};
  QPointer<OrdersOverviewScreen> first;
  for (const auto& c : cases) {
    navigator.resize(c.width, 768);
    ASSERT_TRUE(test_support::waitUntil([&] {
      return c.mobile ? screen->mobile() != nullptr : screen->desktop() != nullptr;
    })) << c.width;
    if (!c.mobile) continue;
    OrdersOverviewScreen* mobile = screen->mobile();
    EXPECT_EQ(mobile->query(), QString()) << "a fresh state";
    if (!first) {
      first = mobile;
      QTest::keyClicks(mobile->findChild<QLineEdit*>(q("orders-search")), q("a1"));
    } else {
      EXPECT_NE(mobile, first.data());
    }
  }
}

}  // namespace
}  // namespace cashier
