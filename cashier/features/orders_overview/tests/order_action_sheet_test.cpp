#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>

#include <QAbstractButton>
#include <QLabel>

#include <nlohmann/json.hpp>

#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/orders_overview/presentation/order_action_sheet.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/pos/tests/current_order_fixture.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "cashier/features/print/providers/print_providers.h"
#include "core/enums/wire_enum.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;
using core::OrderType;

core::Order orderOf(OrderSource source, OrderType type, bool withItems = true) {
  core::Order o = sampleOrder("o1", OrderStatus::ready);
  o.orderNumber = "  A-17 ";
  o.source = source;
  o.orderType = type;
  if (withItems) {
    core::OrderItem plov = sampleLine("l1", 2);
    plov.totalPrice = 45000;
    plov.variantName = "katta";
    o.items = {plov};
  }
  return o;
}

// The server's record of the payment it was sent.
PosAnswer acceptPayment(const PosRequest& request) {
  nlohmann::ordered_json payment = request.json();
  payment["deviceId"] = "srv";
  payment["createdAt"] = "2025-03-05T09:00:00Z";
  if (!payment.contains("id")) payment["id"] = "pay-1";
  return PosAnswer::json(201, payment);
}

// The sheet over a themed navigator, the order engine's world of the server
// double (signed in as "w1") and the real outbox.
class OrderActionSheetTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.setAutoFillBackground(true);
    navigator.resize(1280, 800);
    (void)navigator.push(pageRoute(new QWidget, QStringLiteral("overview")));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    shift.id = "s1";
    user = staff("w1", userPermissions);
    server.route("GET", api("/aggregator/orders"))
        .answer(PosAnswer::jsonText(200, R"({"items": []})"));
    server.route("GET", api("/orders")).answer(ordersListAnswer({}));
    server.route("POST", api("/payments")).handle(&acceptPayment);
  }

  void TearDown() override {
    navigator.hide();
    while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
    test_support::waitUntilQuiet();
    OrderEngineTest::TearDown();
  }

  // The server holds `o` at version 7 and answers each status change with
  // `status` (200 by default); `paid` its payments cover the total.
  void serve(const core::Order& o, bool paid, int status = 200) {
    order = o;
    server.route("GET", api("/orders/o1")).answer(versionedAnswer(o, 7));
    server.route("GET", api("/payments/order/o1"))
        .answer(
            paymentsAnswer(paid ? std::vector<std::string>{"45000"} : std::vector<std::string>{}));
    server.route("PATCH", api("/orders/o1/status")).handle([o, status](const PosRequest& request) {
      if (status != 200) return PosAnswer::jsonText(status, R"({"detail":"no"})");
      core::Order changed = o;
      changed.status =
          *core::enumFromWire<OrderStatus>(request.json()["status"].get<std::string>());
      return versionedAnswer(changed, 8);
    });
  }

  void open(OrderActionSheetOptions options = {}) {
    server.clearRequests();
    user.permissions = userPermissions;
    closed = test_support::startTask(showOrderActionSheet(navigator.top()->content(), *container,
                                                          shift, user, order, std::move(options)));
    ASSERT_TRUE(test_support::waitUntil([&] { return sheet() && !shown("order-action-loading"); }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
  }

  QWidget* sheet() const {
    return navigator.findChild<QWidget*>(QStringLiteral("order-action-sheet"));
  }
  QWidget* dialog(const char* name) const {
    return navigator.findChild<QWidget*>(QString::fromLatin1(name));
  }
  bool shown(const char* key) const {
    auto* w = sheet() ? sheet()->findChild<QWidget*>(QString::fromLatin1(key)) : nullptr;
    return w && w->isVisibleTo(sheet());
  }
  bool enabled(const char* key) const {
    auto* w = sheet()->findChild<QWidget*>(QString::fromLatin1(key));
    return w && w->isEnabled();
  }
  QString text(const char* key) const {
    auto* l = sheet() ? sheet()->findChild<QLabel*>(QString::fromLatin1(key)) : nullptr;
    return l ? l->text() : QString();
  }
  void tapIn(QWidget* in, const char* key) {
    ASSERT_NE(in, nullptr) << key;
    auto* b = in->findChild<QAbstractButton*>(QString::fromLatin1(key));
    ASSERT_NE(b, nullptr) << key;
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
  }
  void tap(const char* key) { tapIn(sheet(), key); }
  // Waits for the question `name`, then taps `key` on it.
  void answer(const char* name, const char* key) {
    ASSERT_TRUE(test_support::waitUntil([&] { return dialog(name) != nullptr; })) << name;
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    tapIn(dialog(name), key);
  }
  QString bodyOf(const char* name) const {
    QStringList texts;
    for (auto* l : dialog(name)->findChildren<QLabel*>()) texts << l->text();
    return texts.join(QStringLiteral("\n"));
  }
  QString barText() const {
    QWidget* bar = navigator.messageBars().current();
    auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QString();
  }
  bool barSays(const QString& text) {
    return test_support::waitUntil([&] { return barText() == text; });
  }
  bool sheetClosed() {
    return test_support::waitUntil([&] { return closed->done && sheet() == nullptr; });
  }
  std::vector<PosRequest> patches() { return sent("PATCH", "/orders/o1/status"); }

  Navigator navigator{timers};
  core::Shift shift;
  core::User user;
  core::Order order;
  std::shared_ptr<test_support::TaskResult<bool>> closed;
};

TEST_F(OrderActionSheetTest, OffersWhatFitsTheSourceAndThePaidState) {
  const struct {
    const char* name;
    core::Order order;
    bool paid;
    std::set<std::string> visible;
    bool completeEnabled;
  } cases[] = {
      {"unpaid own takeaway",
       orderOf(OrderSource::own, OrderType::takeaway),
       false,
       {"order-action-complete", "order-action-payment", "order-action-payment-caption",
        "order-action-cancel"},
       false},
      {"unpaid uzum delivery",
       orderOf(OrderSource::uzumTezkor, OrderType::delivery),
       false,
       {"order-action-handover", "order-action-handover-caption", "order-action-cancel"},
       false},
      {"paid yandex delivery",
       orderOf(OrderSource::yandexEats, OrderType::delivery),
       true,
       {"order-action-complete", "order-action-cancel"},
       true},
      {"paid own takeaway",
       orderOf(OrderSource::own, OrderType::takeaway),
       true,
       {"order-action-complete", "order-action-cancel"},
       true},
      {"paid own kiosk without items",
       orderOf(OrderSource::own, OrderType::kiosk, false),
       true,
       {"order-action-complete", "order-action-cancel"},
       true},
  };
  const char* actions[] = {"order-action-complete",         "order-action-handover",
                           "order-action-handover-caption", "order-action-payment",
                           "order-action-payment-caption",  "order-action-cancel"};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    serve(c.order, c.paid);
    open();
    for (const char* key : actions) {
      EXPECT_EQ(shown(key), c.visible.contains(key)) << key;
    }
    if (c.visible.contains("order-action-complete")) {
      EXPECT_EQ(enabled("order-action-complete"), c.completeEnabled);
    }
    EXPECT_TRUE(shown("order-action-print"));
    EXPECT_TRUE(shown("order-action-close"));
    EXPECT_FALSE(shown("order-action-edit"));
    test_support::saveScreenshot(*sheet(), "order_action_sheet_" + std::to_string(++n));
    tap("order-action-close");
    ASSERT_TRUE(sheetClosed());
  }
}

TEST_F(OrderActionSheetTest, ShowsTheOrderItsCustomerAndItsPlatformDetails) {
  core::Order o = orderOf(OrderSource::uzumTezkor, OrderType::delivery);
  o.customerName = "   ";
  o.customerPhone = "";
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(
          200, R"({"items": [{"orderId": "o1", "source": "UZUM_TEZKOR", "externalId": "UZ-5",)"
               R"("courierPhone": "  ", "courierArrivalAt": "2025-03-05T09:40:00Z"}]})"));
  serve(o, false);
  open();
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("order-action-platform"); }));
  EXPECT_EQ(text("order-action-title"), QStringLiteral("A-17 · Yetkazish"));
  EXPECT_TRUE(shown("order-action-customer-name"));
  EXPECT_FALSE(shown("order-action-customer-phone"));
  EXPECT_EQ(text("order-action-platform-number"), QStringLiteral("Uzum number: UZ-5"));
  EXPECT_FALSE(shown("order-action-courier-phone"));
  EXPECT_TRUE(text("order-action-courier-arrival").startsWith(QStringLiteral("Courier: ")));
  EXPECT_TRUE(text("order-action-item").startsWith(QStringLiteral("Osh (katta)")));
  test_support::saveScreenshot(*sheet(), "order_action_sheet_platform");
  tap("order-action-close");
  ASSERT_TRUE(sheetClosed());

  // Not in the platform's map: no box at all.
  server.route("GET", api("/aggregator/orders"))
      .answer(PosAnswer::jsonText(200, R"({"items": []})"));
  container->invalidate(aggregatorInfoProvider);
  o.customerName.reset();
  o.orderNumber.reset();
  serve(o, false);
  open();
  EXPECT_FALSE(shown("order-action-platform"));
  EXPECT_FALSE(shown("order-action-customer"));
  EXPECT_EQ(text("order-action-title"), QStringLiteral("Yetkazish"));
}

TEST_F(OrderActionSheetTest, EditIsOfferedOnlyWithAWayInAndTheRightToEditTheOrder) {
  const struct {
    const char* name;
    std::optional<std::string> waiter;
    std::vector<std::string> permissions;
    bool withOpener;
    bool edit;
  } cases[] = {
      {"own order", "w1", {}, true, true},
      {"no way into the terminal", "w1", {}, false, false},
      {"another waiter's", "w2", {}, true, false},
      {"another waiter's, with the right", "w2", {"orders.orders.edit_others"}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order o = orderOf(OrderSource::own, OrderType::takeaway);
    o.waiterId = c.waiter;
    userPermissions = c.permissions;
    serve(o, false);
    std::vector<std::string> opened;
    OrderActionSheetOptions options;
    if (c.withOpener) options.onOpenOrder = [&](const core::Order& x) { opened.push_back(x.id); };
    open(std::move(options));
    EXPECT_EQ(shown("order-action-edit"), c.edit);
    if (c.edit) {
      tap("order-action-edit");
      ASSERT_TRUE(sheetClosed());
      EXPECT_EQ(opened, std::vector<std::string>{"o1"});
    } else {
      tap("order-action-close");
      ASSERT_TRUE(sheetClosed());
    }
  }
}

TEST_F(OrderActionSheetTest, CompletionAndCancelRefreshTheHistoryOrTellWhyNot) {
  userPermissions = {"orders.orders.delete"};
  const ShiftHistoryKey key{"s1", core::DateTime::utc(2025, 3, 5, 8).toLocal(), std::nullopt};
  auto history = container->listen(shiftHistoryProvider(key), [](const AsyncValue<OrderList>&) {});
  const auto historyReads = [&] { return sent("GET", "/orders").size(); };
  const struct {
    const char* name;
    bool paid;
    const char* action;
    int status;
    QString told;
    bool closes;
  } cases[] = {
      {"completed", true, "order-action-complete", 200, QStringLiteral("Yakunlandi"), true},
      {"cancelled unpaid at once", false, "order-action-cancel", 200,
       QStringLiteral("Bekor qilindi"), true},
      {"changed elsewhere", true, "order-action-complete", 412,
       QStringLiteral("Buyurtma boshqa joyda o‘zgargan. Qayta oching."), false},
      {"refused", true, "order-action-complete", 400, QStringLiteral("Amal bajarilmadi"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
    serve(orderOf(OrderSource::own, OrderType::takeaway), c.paid, c.status);
    open();
    const size_t readsBefore = historyReads();
    tap(c.action);
    ASSERT_TRUE(barSays(c.told)) << barText().toStdString();
    ASSERT_EQ(patches().size(), 1U);
    if (c.closes) {
      EXPECT_TRUE(sheetClosed());
      // Every watched entry reads the server again.
      EXPECT_TRUE(test_support::waitUntil([&] { return historyReads() > readsBefore; }));
    } else {
      EXPECT_NE(sheet(), nullptr);
      tap("order-action-close");
      ASSERT_TRUE(sheetClosed());
    }
  }
}

TEST_F(OrderActionSheetTest, AChangeTheServerDidNotGetIsKeptForLaterAndSaidSo) {
  ASSERT_TRUE(container->read(outboxProvider).value().value_or(std::vector<OutboxEntry>{}).empty());
  serve(orderOf(OrderSource::own, OrderType::takeaway), true, 503);
  open();
  tap("order-action-complete");
  ASSERT_TRUE(
      barSays(QStringLiteral("Aloqa yo‘q — o‘zgarish saqlandi, aloqa tiklanganda yuboriladi.")))
      << barText().toStdString();
  EXPECT_TRUE(sheetClosed());
  ASSERT_TRUE(test_support::waitUntil([&] {
    return container->read(outboxProvider).value().value_or(std::vector<OutboxEntry>{}).size() == 1;
  }));
}

TEST_F(OrderActionSheetTest, ThePlatformsMoneyIsRecordedOnceWhateverTheTapsAndRetries) {
  const auto keys = [&] {
    std::vector<std::string> out;
    for (const auto& r : sent("POST", "/payments"))
      out.push_back(r.header("Idempotency-Key").toStdString());
    return out;
  };
  serve(orderOf(OrderSource::uzumTezkor, OrderType::delivery), false);

  // A double tap: the button waits for the first request.
  open();
  tap("order-action-handover");
  tap("order-action-handover");
  ASSERT_TRUE(barSays(QStringLiteral("Courier picked up"))) << barText().toStdString();
  ASSERT_TRUE(sheetClosed());
  EXPECT_TRUE(closed->value.value_or(false));
  EXPECT_EQ(keys().size(), 1U);

  // A lost answer, then a retry: the same key again.
  while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
  server.route("POST", api("/payments")).answer(PosAnswer::failing(PosAnswer::Fault::reset));
  open();
  tap("order-action-handover");
  ASSERT_TRUE(test_support::waitUntil([&] { return !barText().isEmpty(); }));
  ASSERT_NE(sheet(), nullptr) << "a failed hand-over keeps the sheet";
  ASSERT_TRUE(test_support::waitUntil([&] { return enabled("order-action-handover"); }));
  server.route("POST", api("/payments")).handle(&acceptPayment);
  while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
  tap("order-action-handover");
  ASSERT_TRUE(barSays(QStringLiteral("Courier picked up"))) << barText().toStdString();
  ASSERT_TRUE(sheetClosed());
  const std::vector<std::string> sentKeys = keys();
  ASSERT_GE(sentKeys.size(), 2U);
  EXPECT_EQ(std::set<std::string>(sentKeys.begin(), sentKeys.end()).size(), 1U);
  EXPECT_FALSE(sentKeys.front().empty());
}

TEST_F(OrderActionSheetTest, APaidCancelAsksFirstAndARefundComesBeforeIt) {
  userPermissions = {"orders.orders.delete"};
  // A delivery platform's paid order: the money goes back by hand.
  serve(orderOf(OrderSource::yandexEats, OrderType::delivery), true);
  open();
  tap("order-action-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("confirm-dialog") != nullptr; }));
  EXPECT_TRUE(bodyOf("confirm-dialog").contains(QStringLiteral("fiskal qaytarish sozlanmagan")));
  test_support::saveScreenshot(navigator, "order_action_sheet_hand_refund");
  answer("confirm-dialog", "confirm-dialog-confirm");
  ASSERT_TRUE(barSays(QStringLiteral("Bekor qilindi")));
  ASSERT_EQ(patches().size(), 1U);
  EXPECT_EQ(patches()[0].json()["status"], "cancelled");
  ASSERT_TRUE(sheetClosed());

  // Our own paid order without items has no receipt to refund either.
  serve(orderOf(OrderSource::own, OrderType::takeaway, false), true);
  open();
  tap("order-action-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("confirm-dialog") != nullptr; }));
  EXPECT_TRUE(bodyOf("confirm-dialog").contains(QStringLiteral("QO‘LDA qaytaring")));
  answer("confirm-dialog", "confirm-dialog-cancel");
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_TRUE(patches().empty());
  tap("order-action-close");
  ASSERT_TRUE(sheetClosed());

  // With items: the refund first; without it the order stays open.
  while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
  serve(orderOf(OrderSource::own, OrderType::takeaway), true);
  open();
  tap("order-action-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("confirm-dialog") != nullptr; }));
  EXPECT_TRUE(bodyOf("confirm-dialog").contains(QStringLiteral("QAYTARISH CHEKI")));
  answer("confirm-dialog", "confirm-dialog-confirm");
  answer("refund-modal", "refund-cancel");
  ASSERT_TRUE(barSays(QStringLiteral("Qaytarish rasmiylashtirilmadi — buyurtma bekor QILINMADI.")))
      << barText().toStdString();
  EXPECT_NE(sheet(), nullptr);
  EXPECT_TRUE(patches().empty());
}

TEST_F(OrderActionSheetTest, ACancelRefusedAfterTheRefundSaysTheMoneyWentBack) {
  userPermissions = {"orders.orders.delete"};
  serve(orderOf(OrderSource::own, OrderType::takeaway), true, 412);
  server.route("GET", api("/settings/tax-integration"))
      .answer(PosAnswer::jsonText(200, R"({"taxIntegrationEnabled": false})"));
  server.route("POST", api("/orders/o1/returns"))
      .answer(PosAnswer::jsonText(201, R"({"id":"ret-1"})"));
  open();
  tap("order-action-cancel");
  answer("confirm-dialog", "confirm-dialog-confirm");
  answer("refund-modal", "refund-confirm");
  ASSERT_TRUE(test_support::waitUntil([&] { return !sent("POST", "/orders/o1/returns").empty(); }));
  answer("refund-modal", "refund-cancel");
  ASSERT_TRUE(
      barSays(QStringLiteral("Qaytarish BAJARILDI, lekin buyurtma bekor qilinmadi. "
                             "Buyurtma boshqa joyda o‘zgargan. Qayta oching.")))
      << barText().toStdString();
  EXPECT_EQ(patches().size(), 1U);
  EXPECT_NE(sheet(), nullptr);
}

TEST_F(OrderActionSheetTest, AReprintSaysWhetherItWentToThePrinter) {
  for (const bool printer : {false, true}) {
    SCOPED_TRACE(printer ? "with a printer" : "without one");
    auto service = std::make_shared<test_support::FakePrintService>();
    std::vector<Override> overrides;
    if (printer) {
      overrides.push_back(printServiceProvider.overrideWith(
          [service](Ref&) -> std::shared_ptr<PrintService> { return service; }));
    }
    test_support::waitUntilQuiet();
    container = makeContainer(client, std::move(overrides));
    while (navigator.messageBars().current()) navigator.messageBars().hideCurrent();
    serve(orderOf(OrderSource::own, OrderType::takeaway), true);
    open();
    tap("order-action-print");
    ASSERT_TRUE(barSays(printer ? QStringLiteral("Chek chop etishga yuborildi")
                                : QStringLiteral("Printer ulanmagan")))
        << barText().toStdString();
    EXPECT_EQ(service->receipts.size(), printer ? 1U : 0U);
    EXPECT_NE(sheet(), nullptr);
    tap("order-action-close");
    ASSERT_TRUE(sheetClosed());
  }
}

TEST_F(OrderActionSheetTest, AWaiterWithoutTheRightCannotCancelUnlessSomeoneApproves) {
  userPermissions = {};
  serve(orderOf(OrderSource::own, OrderType::takeaway), false);
  open();
  tap("order-action-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog("manager-approval-modal"); }));
  auto* message =
      dialog("manager-approval-modal")->findChild<QLabel*>(QStringLiteral("approval-message"));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), QStringLiteral("Cancelling #o1"));
  answer("manager-approval-modal", "approval-cancel");
  ASSERT_TRUE(test_support::waitUntil([&] { return !dialog("manager-approval-modal"); }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_TRUE(patches().empty());
  EXPECT_TRUE(sent("GET", "/orders/o1").empty());
  EXPECT_NE(sheet(), nullptr);
}

}  // namespace
}  // namespace cashier
