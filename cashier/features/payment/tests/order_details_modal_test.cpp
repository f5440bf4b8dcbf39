#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/payment/tests/payment_modal_fixture.h"
#include "cashier/features/pos/presentation/modals/order_details_lines.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "cashier/features/pos/presentation/payment_hand_off.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/l10n/app_locale.h"
#include "core/utils/money.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/database/app_database.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

core::OrderItem itemOf(std::string id, int64_t quantity, double total, std::string name = "Osh") {
  core::OrderItem line;
  line.id = std::move(id);
  line.productId = "p-" + line.id;
  line.productName = std::move(name);
  line.quantity = quantity;
  line.unitPrice = total / static_cast<double>(quantity);
  line.totalPrice = total;
  return line;
}

core::Payment paymentOf(std::string id, core::PaymentType method, double amount) {
  core::Payment payment;
  payment.id = std::move(id);
  payment.orderId = "o1";
  payment.method = method;
  payment.amount = amount;
  payment.createdAt = core::DateTime::utc(2025, 3, 5, 9, 30);
  return payment;
}

// A past order of the till: two lines of 40 and 60, a table and a waiter.
class OrderDetailsModalTest : public PaymentModalTest {
 protected:
  void SetUp() override {
    PaymentModalTest::SetUp();
    container = makeContainer(
        client, {fiscalOrdersProvider.overrideWith(
                     [this](Ref&) -> QCoro::Task<FiscalOrdersSnapshot> { co_return snapshot; }),
                 printServiceProvider.overrideWith(
                     [this](Ref&) -> std::shared_ptr<PrintService> { return printer; }),
                 paymentDialogsProvider.overrideWithValue(recordingDialogs())});
    order = sampleOrder("o1", core::OrderStatus::completed,
                        core::DateTime::parse("2025-03-05T09:07:00Z"));
    order.orderNumber = "15";
    order.items = {itemOf("l1", 2, 40), itemOf("l2", 2, 60)};
    order.subtotal = 100;
    order.total = 100;
    payments = {paymentOf("pay-1", core::PaymentType::cash, 30),
                paymentOf("pay-2", core::PaymentType::card, 70)};
  }

  void TearDown() override {
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    PaymentModalTest::TearDown();
  }

  // The refund seam over the real dialog, recording the mode it was asked for.
  PaymentDialogs recordingDialogs() {
    PaymentDialogs dialogs = paymentDialogs();
    const auto real = dialogs.openRefund;
    dialogs.openRefund = [this, real](QWidget* context, ProviderContainer& c, core::Order o,
                                      bool fiscalOnly) -> QCoro::Task<std::optional<bool>> {
      refundModes.push_back(fiscalOnly);
      if (refundAnswer) co_return refundAnswer;
      auto opening = real(context, c, std::move(o), fiscalOnly);
      co_return co_await std::move(opening);
    };
    return dialogs;
  }

  // The server's details of `order` with its history and `returns`.
  void answerDetails(const char* returns, std::chrono::milliseconds after = 0ms) {
    Json events = Json::array();
    events.push_back({{"id", "e1"},
                      {"orderId", "o1"},
                      {"toStatus", "confirmed"},
                      {"occurredAt", "2025-03-05T09:07:00Z"}});
    events.push_back({{"id", "e2"},
                      {"orderId", "o1"},
                      {"fromStatus", "confirmed"},
                      {"toStatus", "completed"},
                      {"occurredAt", "2025-03-05T09:41:00Z"}});
    server.route("GET", api("/orders/o1"))
        .answer(PosAnswer::json(200, {{"order", order.toJson()},
                                      {"version", 4},
                                      {"statusEvents", events},
                                      {"returns", Json::parse(returns)}})
                    .after(after));
  }

  void answerPayments(std::chrono::milliseconds after = 0ms) {
    server.route("GET", api("/payments/order/o1")).answer(paymentsAnswer(payments).after(after));
  }

  OrderDetailsInput pastInput() const {
    return {.lines = order.items,
            .subtotal = order.subtotal,
            .tax = order.tax,
            .total = order.total,
            .orderType = order.orderType,
            .source = order.source,
            .tableNumber = std::nullopt,
            .onAddItems = {},
            .onPay = {},
            .order = order};
  }

  void openDetails(OrderDetailsInput input) {
    spawn(showOrderDetails(navigator.top()->content(), *container, std::move(input)));
    ASSERT_TRUE(test_support::waitUntil([&] { return details() != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
  }

  void waitLoaded() {
    ASSERT_TRUE(test_support::waitUntil([&] { return details() && details()->loaded(); }));
    // The dialog takes its new height on a later turn.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
  }

  void closeDetails() {
    navigator.pop();
    ASSERT_TRUE(test_support::waitUntil([&] { return details() == nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
  }

  OrderDetailsModal* details() const {
    OrderDetailsModal* found = nullptr;
    for (auto* modal : navigator.findChildren<OrderDetailsModal*>()) {
      if (modal->isVisible()) found = modal;
    }
    return found;
  }

  template <typename W = QWidget>
  W* in(const QString& key) const {
    return details() ? details()->findChild<W*>(key) : nullptr;
  }

  QString value(const char* row) const {
    auto* label = in<QLabel>(QString::fromLatin1(row) + QStringLiteral("-value"));
    return label ? label->text() : QString();
  }

  QString labelOf(const char* row) const {
    auto* label = in<QLabel>(QString::fromLatin1(row) + QStringLiteral("-label"));
    return label ? label->text() : QString();
  }

  QString barText() const {
    MessageBarHost* bars = MessageBarHost::of(navigator.top()->content());
    QWidget* bar = bars ? bars->current() : nullptr;
    auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QString();
  }

  void tap(const char* key) {
    auto* widget = in(QString::fromLatin1(key));
    ASSERT_NE(widget, nullptr) << key;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  QStringList texts(const char* key, const char* part) const {
    QStringList out;
    if (!details()) return out;
    for (auto* row : details()->findChildren<QWidget*>(QString::fromLatin1(key))) {
      auto* label = row->findChild<QLabel*>(QString::fromLatin1(part));
      if (label) out << label->text();
    }
    return out;
  }

  core::Order order;
  std::vector<core::Payment> payments;
  FiscalOrdersSnapshot snapshot;
  std::shared_ptr<test_support::FakePrintService> printer;
  std::vector<bool> refundModes;
  std::optional<bool> refundAnswer;
};

TEST_F(OrderDetailsModalTest, LinesShowAtOnceThenTheTwoCallsAnsweredTogetherFillTheRest) {
  core::OrderItem first = itemOf("c1", 1, 25, "Soup");
  first.comboName = "Lunch";
  first.comboInstanceId = "i1";
  core::OrderItem copy = first;
  copy.id = "c2";
  copy.comboInstanceId = "i2";
  order.items = {itemOf("l1", 2, 40), itemOf("l2", 2, 60), first, copy};
  order.tableId = "t1";
  order.waiterId = "w1";
  // A blank line id is no line of the order.
  answerDetails(R"([{"id":"r1","refundAmount":70,"lines":[{"orderItemId":"l1","quantity":2},
      {"orderItemId":"l2","quantity":1},{"orderItemId":"  ","quantity":5}]}])",
                1s);
  answerPayments(1s);
  server.clearRequests();
  openDetails(pastInput());

  // Before any answer: the lines without return marks, and the loading mark.
  auto* view = in<OrderDetailsLinesView>(QStringLiteral("order-details-lines"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->lineLook("l1")->refundChip(), std::nullopt);
  EXPECT_NE(in(QStringLiteral("order-details-loading")), nullptr);
  EXPECT_EQ(view->comboTitles(), QStringList{QStringLiteral("2× Lunch")});
  EXPECT_NE(view->lineLook("c1"), nullptr);
  EXPECT_EQ(view->lineLook("c2"), nullptr);
  // Both asked while neither is answered: they run side by side.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return !server.requests("GET", api("/orders/o1")).empty() &&
           !server.requests("GET", api("/payments/order/o1")).empty();
  }));
  EXPECT_FALSE(details()->loaded());
  timers->advance(1s);
  waitLoaded();

  view = in<OrderDetailsLinesView>(QStringLiteral("order-details-lines"));
  ASSERT_NE(view, nullptr);
  const OrderDetailsLineLook* full = view->lineLook("l1");
  const OrderDetailsLineLook* part = view->lineLook("l2");
  ASSERT_TRUE(full && part);
  EXPECT_EQ(full->refundChip(), QStringLiteral("Refunded"));
  EXPECT_TRUE(full->struckThrough());
  EXPECT_EQ(part->refundChip(), QStringLiteral("Refunded: 1"));
  EXPECT_FALSE(part->struckThrough());
  EXPECT_EQ(in(QStringLiteral("order-details-loading")), nullptr);
  EXPECT_EQ(value("order-details-row-refunded"),
            QStringLiteral("-") + QString::fromStdString(core::formatCurrency(70)));
  EXPECT_EQ(value("order-details-row-net"), QString::fromStdString(core::formatCurrency(30)));
  EXPECT_EQ(texts("order-details-payment", "order-details-payment-amount"),
            (QStringList{QString::fromStdString(core::formatCurrency(30)),
                         QString::fromStdString(core::formatCurrency(70))}));
  // No "from" reads as created; the times as the server wrote them.
  EXPECT_EQ(texts("order-details-event", "order-details-event-change"),
            (QStringList{QStringLiteral("Created → Confirmed"),
                         QStringLiteral("Confirmed → Completed")}));
  auto* number = in<QLabel>(QStringLiteral("order-details-meta-number"));
  auto* created = in<QLabel>(QStringLiteral("order-details-meta-created"));
  ASSERT_TRUE(number && created);
  EXPECT_EQ(number->text(), QStringLiteral("#15"));
  EXPECT_EQ(created->text(), QStringLiteral("2025-03-05 09:07"));
  test_support::saveScreenshot(*navigator.window(), "order_details_past_en");

  container->read(localeProvider.notifier()).setState(*parseLocale("ru"));
  closeDetails();
  openDetails(pastInput());
  timers->advance(1s);
  waitLoaded();
  EXPECT_EQ(labelOf("order-details-row-net"), QStringLiteral("Итого к оплате"));
  test_support::saveScreenshot(*navigator.window(), "order_details_past_ru");
}

TEST_F(OrderDetailsModalTest, ThePlaceAndWaiterComeFromTheLocalDatabaseOnceLoaded) {
  core::Room room;
  room.id = "r1";
  room.name = " Terrace ";
  db->roomsDao().replaceAll({room}).get();
  core::RestaurantTable table;
  table.id = "t1";
  table.roomId = "r1";
  table.number = 3;
  table.label = "VIP";
  db->restaurantTablesDao().upsert(table).get();
  core::User waiter;
  waiter.id = "w7";
  waiter.name = "Aziz ";
  waiter.role = core::UserRole::waiter;
  db->run([&waiter](local_db::Session& session) {
      local_db::UsersDao::upsert(session, waiter);
    }).get();
  order.tableId = "t1";
  order.waiterId = "w7";
  order.guestCount = 0;
  answerDetails("[]", 1s);
  answerPayments(1s);
  openDetails(pastInput());
  // Until loaded the strip has no place and no waiter.
  EXPECT_EQ(in(QStringLiteral("order-details-meta-place")), nullptr);
  EXPECT_EQ(in<QLabel>(QStringLiteral("order-details-meta-guests"))->text(),
            QStringLiteral("0 mehmon"));
  timers->advance(1s);
  waitLoaded();
  EXPECT_EQ(in<QLabel>(QStringLiteral("order-details-meta-place"))->text(),
            QStringLiteral("Terrace · VIP"));
  EXPECT_EQ(in<QLabel>(QStringLiteral("order-details-meta-waiter"))->text(),
            QStringLiteral("Aziz"));
}

TEST_F(OrderDetailsModalTest, TheMoneyBlockShowsOnlyTheRowsTheOrderCalls) {
  core::RestaurantTable table;
  table.id = "t1";
  table.number = 7;
  table.serviceFeePercent = 12.5;
  tables = std::vector<core::RestaurantTable>{table};
  const QString none = QStringLiteral("<none>");
  const struct {
    const char* name;
    double tax;
    double subtotal;
    double serviceCharge;
    std::vector<std::string> takeaway;
    const char* returns;
    const char* row;
    QString label;
  } cases[] = {
      {"tax on a subtotal",
       15,
       100,
       0,
       {},
       "[]",
       "order-details-row-tax",
       QStringLiteral("Tax (15%)")},
      {"tax on no subtotal",
       15,
       0,
       0,
       {},
       "[]",
       "order-details-row-tax",
       QStringLiteral("Tax (0%)")},
      {"no tax", 0, 100, 0, {}, "[]", "order-details-row-tax", none},
      {"a service percent of 12.5",
       0,
       100,
       25,
       {},
       "[]",
       "order-details-row-service",
       QStringLiteral("Service charge (13%)")},
      {"no service charge", 0, 100, 0, {}, "[]", "order-details-row-service", none},
      {"takeaway lines",
       0,
       100,
       0,
       {"Latte", "Cake"},
       "[]",
       "order-details-takeaway-note",
       QStringLiteral("No service charge for takeaway: Latte, Cake")},
      {"returns of the whole total",
       0,
       100,
       0,
       {},
       R"([{"id":"r1","refundAmount":100}])",
       "order-details-row-net",
       QStringLiteral("Net total")},
      {"returns of nothing",
       0,
       100,
       0,
       {},
       R"([{"id":"r1","refundAmount":0}])",
       "order-details-row-refunded",
       none},
  };
  answerPayments();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    order.tax = c.tax;
    order.subtotal = c.subtotal;
    order.serviceCharge = c.serviceCharge;
    order.tableId = "t1";
    order.items = {itemOf("l1", 2, 40), itemOf("l2", 2, 60)};
    for (const std::string& name : c.takeaway) {
      core::OrderItem line = itemOf("t-" + name, 1, 10, name);
      line.takeaway = true;
      order.items = order.items.added(line);
    }
    answerDetails(c.returns);
    openDetails(pastInput());
    waitLoaded();
    auto* row = in(QString::fromLatin1(c.row));
    if (c.label == none) {
      EXPECT_EQ(row, nullptr);
    } else if (auto* note = qobject_cast<QLabel*>(row)) {
      EXPECT_EQ(note->text(), c.label);
    } else {
      EXPECT_EQ(labelOf(c.row), c.label);
    }
    if (std::string(c.name) == "returns of the whole total") {
      EXPECT_EQ(value("order-details-row-net"), QString::fromStdString(core::formatCurrency(0)));
    }
    closeDetails();
  }
}

TEST_F(OrderDetailsModalTest, TheFiscalRowFollowsTheSnapshotWhileOpen) {
  answerDetails("[]");
  answerPayments();
  const struct {
    const char* name;
    std::optional<FiscalOrderStatus> status;
    QString text;
  } cases[] = {
      {"fiscalized", FiscalOrderStatus{"SUCCESS", "123", 100, std::nullopt}, QStringLiteral("123")},
      {"refunded", FiscalOrderStatus{"SUCCESS", "123", 100, 100},
       QStringLiteral("123 · Fiscal refunded")},
      {"unknown", std::nullopt, QString()},
  };
  openDetails(pastInput());
  waitLoaded();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    snapshot = {};
    if (c.status) snapshot.statuses["o1"] = *c.status;
    container->invalidate(fiscalOrdersProvider);
    ASSERT_TRUE(test_support::waitUntil([&] {
      return value("order-details-row-fiscal") == c.text;
    })) << value("order-details-row-fiscal").toStdString();
    if (c.text.isEmpty()) {
      EXPECT_EQ(in(QStringLiteral("order-details-row-fiscal")), nullptr);
    }
    test_support::saveScreenshot(*navigator.window(),
                                 std::string("order_details_fiscal_") + c.name);
  }
}

TEST_F(OrderDetailsModalTest, TheRefundButtonFollowsTheStatusSourceAndLines) {
  answerDetails("[]");
  answerPayments();
  const struct {
    const char* name;
    core::OrderStatus status;
    core::OrderSource source;
    bool lines;
    bool button;
  } cases[] = {
      {"cancelled own", core::OrderStatus::cancelled, core::OrderSource::own, true, true},
      {"completed telegram", core::OrderStatus::completed, core::OrderSource::telegram, true, true},
      {"completed uzum", core::OrderStatus::completed, core::OrderSource::uzumTezkor, true, false},
      {"completed yandex", core::OrderStatus::completed, core::OrderSource::yandexEats, true,
       false},
      {"completed own without lines", core::OrderStatus::completed, core::OrderSource::own, false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    order.status = c.status;
    order.source = c.source;
    order.items =
        c.lines ? core::List<core::OrderItem>{itemOf("l1", 2, 40)} : core::List<core::OrderItem>{};
    openDetails(pastInput());
    waitLoaded();
    EXPECT_EQ(in(QStringLiteral("order-details-refund")) != nullptr, c.button);
    closeDetails();
  }
}

TEST_F(OrderDetailsModalTest, ACancelledOrdersTapHintsAndItsDoubleTapOpensTheFiscalRefund) {
  order.status = core::OrderStatus::cancelled;
  answerDetails("[]");
  answerPayments();
  openDetails(pastInput());
  waitLoaded();
  tap("order-details-refund");
  // Counted as a single tap once the double-tap interval passed.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return barText().startsWith(QStringLiteral("Buyurtma tizimda")); }));
  EXPECT_TRUE(refundModes.empty());
  timers->advance(4s);
  ASSERT_TRUE(test_support::waitUntil([&] { return barText().isEmpty(); }));

  auto* button = in(QStringLiteral("order-details-refund"));
  QTest::mouseDClick(button, Qt::LeftButton, {}, button->rect().center());
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return navigator.findChild<QWidget*>(QStringLiteral("refund-modal")) != nullptr; }));
  EXPECT_EQ(refundModes, std::vector<bool>{true});
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // Closed without a refund: the details stay.
  navigator.pop();
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return navigator.findChild<QWidget*>(QStringLiteral("refund-modal")) == nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_NE(details(), nullptr);
  EXPECT_TRUE(barText().isEmpty());
}

TEST_F(OrderDetailsModalTest, ACompletedOrdersTapOpensTheFullRefundWhoseSuccessClosesTheDetails) {
  answerDetails("[]");
  answerPayments();
  refundAnswer = true;
  openDetails(pastInput());
  waitLoaded();
  tap("order-details-refund");
  ASSERT_TRUE(test_support::waitUntil([&] { return details() == nullptr; }));
  EXPECT_EQ(refundModes, std::vector<bool>{false});
}

TEST_F(OrderDetailsModalTest, AReprintWaitsForTheLoadingAndPassesThePaymentsRead) {
  printer = std::make_shared<test_support::FakePrintService>();
  answerDetails("[]", 1s);
  answerPayments(1s);
  openDetails(pastInput());
  tap("order-details-reprint");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !server.requests("GET", api("/payments/order/o1")).empty(); }));
  EXPECT_TRUE(printer->receipts.empty());
  timers->advance(1s);
  ASSERT_TRUE(test_support::waitUntil([&] { return printer->receipts.size() == 1; }));
  EXPECT_EQ(printer->receipts[0].payments, payments);
  EXPECT_EQ(printer->receipts[0].requestedBy, "reprint");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return barText() == QStringLiteral("Re-print requested"); }));
  timers->advance(2s);
  ASSERT_TRUE(test_support::waitUntil([&] { return barText().isEmpty(); }));
}

TEST_F(OrderDetailsModalTest, AfterAFailedPaymentsCallTheReprintReadsThemItself) {
  printer = std::make_shared<test_support::FakePrintService>();
  answerDetails("[]");
  server.route("GET", api("/payments/order/o1"))
      .answer(PosAnswer::jsonText(400, R"({"detail":"busy"})"))
      .answer(paymentsAnswer(payments));
  server.clearRequests();
  openDetails(pastInput());
  waitLoaded();
  EXPECT_TRUE(texts("order-details-payment", "order-details-payment-amount").isEmpty());
  tap("order-details-reprint");
  ASSERT_TRUE(test_support::waitUntil([&] { return printer->receipts.size() == 1; }));
  EXPECT_EQ(server.requests("GET", api("/payments/order/o1")).size(), 2U);
  EXPECT_EQ(printer->receipts[0].payments, payments);
}

TEST_F(OrderDetailsModalTest, WithoutAPrintServiceAReprintShowsNothing) {
  answerDetails("[]");
  answerPayments();
  openDetails(pastInput());
  waitLoaded();
  tap("order-details-reprint");
  test_support::waitUntilQuiet();
  EXPECT_TRUE(barText().isEmpty());
}

TEST_F(OrderDetailsModalTest, WithoutARepositoryOrWithAHangingCallTheDialogStaysQuietAndUsable) {
  // No repository: nothing is asked and nothing is said.
  container = makeContainer(
      client, {ordersRepositoryProvider.overrideWith(
                  [](Ref&) -> std::shared_ptr<OrdersRepository> { return nullptr; })});
  server.clearRequests();
  openDetails(pastInput());
  waitLoaded();
  EXPECT_TRUE(server.requests("GET", api("/orders/o1")).empty());
  EXPECT_TRUE(texts("order-details-event", "order-details-event-change").isEmpty());
  ASSERT_NE(in<OrderDetailsLinesView>(QStringLiteral("order-details-lines")), nullptr);
  EXPECT_NE(in<OrderDetailsLinesView>(QStringLiteral("order-details-lines"))->lineLook("l1"),
            nullptr);
  closeDetails();

  // A call that never ends: closing the dialog drops it, with no late update.
  server.route("GET", api("/orders/o1"))
      .answer(PosAnswer::failing(PosAnswer::Fault::stallBeforeBody));
  answerPayments();
  container = makeContainer(client);
  openDetails(pastInput());
  ASSERT_TRUE(
      test_support::waitUntil([&] { return !server.requests("GET", api("/orders/o1")).empty(); }));
  EXPECT_FALSE(details()->loaded());
  tap("order-details-close");
  ASSERT_TRUE(test_support::waitUntil([&] { return details() == nullptr; }));
  server.stop();
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

TEST_F(OrderDetailsModalTest,
       TheCurrentOrderModeOffersPayAddAndAReprintThatDoesNothingWithoutAnOrder) {
  printer = std::make_shared<test_support::FakePrintService>();
  bool paid = false;
  OrderDetailsInput input{.lines = order.items,
                          .subtotal = 100,
                          .tax = 0,
                          .total = 100,
                          .orderType = core::OrderType::dineIn,
                          .source = core::OrderSource::own,
                          .tableNumber = 4,
                          .onAddItems = {},
                          .onPay = [&paid] { paid = true; },
                          .order = std::nullopt};
  openDetails(input);
  waitLoaded();
  EXPECT_EQ(in<QLabel>(QStringLiteral("order-details-subtitle"))->text(),
            QStringLiteral("Dine in • Table 4"));
  EXPECT_EQ(in(QStringLiteral("order-details-row-fiscal")), nullptr);
  EXPECT_EQ(in(QStringLiteral("order-details-row-service")), nullptr);
  EXPECT_EQ(in(QStringLiteral("order-details-refund")), nullptr);
  EXPECT_EQ(in(QStringLiteral("order-details-meta")), nullptr);
  test_support::saveScreenshot(*navigator.window(), "order_details_current_en");
  tap("order-details-reprint");
  test_support::waitUntilQuiet();
  EXPECT_TRUE(printer->receipts.empty());
  tap("order-details-pay");
  ASSERT_TRUE(test_support::waitUntil([&] { return details() == nullptr && paid; }));
}

TEST_F(OrderDetailsModalTest, AMonoblockWindowGetsTheWideFrame) {
  navigator.resize(1366, 768);
  answerDetails("[]");
  answerPayments();
  openDetails(pastInput());
  waitLoaded();
  EXPECT_EQ(details()->width(), 888);
  test_support::saveScreenshot(*navigator.window(), "order_details_monoblock");
}

}  // namespace
}  // namespace cashier
