#include "cashier/features/payment/tests/order_details_fixture.h"

#include <utility>

#include <QLabel>
#include <QtTest/qtestmouse.h>
#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "cashier/features/pos/presentation/payment_hand_off.h"
#include "cashier/features/print/providers/print_providers.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"

namespace cashier {

core::OrderItem itemOf(std::string id, int64_t quantity, double total, std::string name) {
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

OrderDetailsModalTest::OrderDetailsModalTest() = default;
OrderDetailsModalTest::~OrderDetailsModalTest() = default;

void OrderDetailsModalTest::SetUp() {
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

void OrderDetailsModalTest::TearDown() {
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  PaymentModalTest::TearDown();
}

PaymentDialogs OrderDetailsModalTest::recordingDialogs() {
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

void OrderDetailsModalTest::answerDetails(const char* returns, std::chrono::milliseconds after) {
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

void OrderDetailsModalTest::answerPayments(std::chrono::milliseconds after) {
  server.route("GET", api("/payments/order/o1")).answer(paymentsAnswer(payments).after(after));
}

OrderDetailsInput OrderDetailsModalTest::pastInput() const {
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

void OrderDetailsModalTest::openDetails(OrderDetailsInput input) {
  spawn(showOrderDetails(navigator.top()->content(), *container, std::move(input)));
  ASSERT_TRUE(test_support::waitUntil([&] { return details() != nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

void OrderDetailsModalTest::waitLoaded() {
  ASSERT_TRUE(test_support::waitUntil([&] { return details() && details()->loaded(); }));
  // The dialog takes its new height on a later turn.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

void OrderDetailsModalTest::closeDetails() {
  navigator.pop();
  ASSERT_TRUE(test_support::waitUntil([&] { return details() == nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

OrderDetailsModal* OrderDetailsModalTest::details() const {
  OrderDetailsModal* found = nullptr;
  for (auto* modal : navigator.findChildren<OrderDetailsModal*>()) {
    if (modal->isVisible()) found = modal;
  }
  return found;
}

QWidget* OrderDetailsModalTest::detailsWidget() const { return details(); }

QString OrderDetailsModalTest::value(const char* row) const {
  auto* label = in<QLabel>(QString::fromLatin1(row) + QStringLiteral("-value"));
  return label ? label->text() : QString();
}

QString OrderDetailsModalTest::labelOf(const char* row) const {
  auto* label = in<QLabel>(QString::fromLatin1(row) + QStringLiteral("-label"));
  return label ? label->text() : QString();
}

QString OrderDetailsModalTest::barText() const {
  MessageBarHost* bars = MessageBarHost::of(navigator.top()->content());
  QWidget* bar = bars ? bars->current() : nullptr;
  auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QString();
}

void OrderDetailsModalTest::tap(const char* key) {
  auto* widget = in(QString::fromLatin1(key));
  ASSERT_NE(widget, nullptr) << key;
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

QStringList OrderDetailsModalTest::texts(const char* key, const char* part) const {
  QStringList out;
  if (!details()) return out;
  for (auto* row : details()->findChildren<QWidget*>(QString::fromLatin1(key))) {
    auto* label = row->findChild<QLabel*>(QString::fromLatin1(part));
    if (label) out << label->text();
  }
  return out;
}

}  // namespace cashier
