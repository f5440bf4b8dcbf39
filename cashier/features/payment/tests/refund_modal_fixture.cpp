/*
 * Prepares a completed order with its server answers, opens the refund dialog over the navigator,
 * and lets tests read and press its widgets by object name. SetUp fills `order` before the routes
 * that are built from it. openRefund starts the dialog as a task and keeps its outcome in
 * `result`, which closedWith later compares. The request log is cleared at each opening, so
 * returnsSent and fiscalRefundsSent cover the latest one.
 */
#include "cashier/features/payment/tests/refund_modal_fixture.h"

#include <utility>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {

void RefundModalTest::SetUp() {
  PaymentModalTest::SetUp();
  order = twoLineOrder();
  order.status = core::OrderStatus::completed;
  order.createdAt = core::DateTime::utc(2025, 3, 5, 9);
  core::OrderItem first = pendingLine("l1");
  first.productId = "p1";
  // No quantity is set on this line: it keeps the 2 it was created with, and 20 x 2 gives the 40
  // below.
  first.unitPrice = 20;
  first.totalPrice = 40;
  // Each line carries its own marking code, so a full refund has two codes to release.
  first.marking = "MK-1";
  core::OrderItem second = pendingLine("l2");
  second.productId = "p2";
  second.quantity = 1;
  second.unitPrice = 60;
  second.totalPrice = 60;
  second.marking = "MK-2";
  order.items = {first, second};
  // The sums must agree: lines of 40 and 60 make 100, and so do the payments of 30 and 70 below.
  order.subtotal = 100;
  order.total = 100;
  storeProducts({fiscalProduct("p1", "10999001001000000", "2200"),
                 fiscalProduct("p2", "10999001002000000", "2201")});
  container->read(currentShiftProvider.notifier()).setState(shiftOf("s1"));
  // No earlier returns. This has to come after the order is filled in, since the answer is built
  // from it.
  details(R"([])");
  core::Payment cash;
  cash.id = "pay-1";
  cash.orderId = "o1";
  cash.amount = 30;
  cash.createdAt = order.createdAt;
  core::Payment card = cash;
  card.id = "pay-2";
  card.amount = 70;
  card.method = core::PaymentType::card;
  // Takes the place of the empty payment list that the base SetUp registered for the same path.
  server.route("GET", api("/payments/order/o1")).answer(paymentsAnswer({cash, card}));
  server.route("POST", api("/orders/o1/returns"))
      .answer(PosAnswer::jsonText(201, R"({"id":"ret-1"})"));
  server.route("POST", api("/local/fiscal/refund")).answer(fiscalReceipt());
  server.route("PUT", api("/markings/status")).answer(PosAnswer::jsonText(200, "{}"));
  // The base SetUp turned the flag off; refunds are fiscalised only with it on.
  taxIntegration(true);
}

core::Shift RefundModalTest::shiftOf(std::string id) {
  core::Shift shift;
  shift.id = std::move(id);
  return shift;
}

// `returns` is the JSON array of earlier returns. The body is built from `order` as it stands now,
// so call this again after changing the order.
void RefundModalTest::details(const char* returns) {
  server.route("GET", api("/orders/o1")).answer(orderDetailsAnswer(order, returns));
}

// Waits first for the dialog to exist and then for its animations to end, so that later clicks
// meet widgets at rest.
void RefundModalTest::openRefund(RefundMode mode) {
  server.clearRequests();
  result = test_support::startTask(
      RefundModal::open(navigator.top()->content(), *container, order, mode));
  ASSERT_TRUE(test_support::waitUntil([&] { return refund() != nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

QWidget* RefundModalTest::refund() const {
  return navigator.findChild<QWidget*>(QStringLiteral("refund-modal"));
}

bool RefundModalTest::visible(const char* key) const {
  auto* w = refund() ? refund()->findChild<QWidget*>(QString::fromLatin1(key)) : nullptr;
  // Visibility is judged relative to the dialog, so the state of the windows around it doesn't
  // matter. A closed dialog or an unknown name gives false.
  return w && w->isVisibleTo(refund());
}

// A closed dialog, a missing label, a hidden one and an empty one all read as an empty string, so
// waiting for non-empty text also waits for the label to show.
QString RefundModalTest::label(const char* key) const {
  auto* l = refund() ? refund()->findChild<QLabel*>(QString::fromLatin1(key)) : nullptr;
  return l && l->isVisibleTo(refund()) ? l->text() : QString();
}

void RefundModalTest::tapWhenShown(const char* key) {
  ASSERT_TRUE(test_support::waitUntil([&] { return visible(key); })) << key;
  auto* button = refund()->findChild<QAbstractButton*>(QString::fromLatin1(key));
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void RefundModalTest::waitForBody(const QString& text) {
  // On failure both the body and the error text are printed, since an error in the dialog often
  // explains why the body never came.
  ASSERT_TRUE(test_support::waitUntil([&] { return label("refund-body").startsWith(text); }))
      << label("refund-body").toStdString() << " / " << label("refund-error").toStdString();
}

void RefundModalTest::waitForDone() {
  ASSERT_TRUE(test_support::waitUntil([&] {
    return label("refund-title") == QStringLiteral("Refund done");
  })) << label("refund-error").toStdString();
}

std::vector<std::string> RefundModalTest::returnsSent() {
  std::vector<std::string> out;
  for (const auto& r : server.requests("POST", api("/orders/o1/returns"))) {
    out.push_back(returnSent(r));
  }
  return out;
}

std::vector<std::string> RefundModalTest::fiscalRefundsSent() {
  std::vector<std::string> out;
  for (const auto& r : server.requests("POST", api("/local/fiscal/refund"))) {
    out.push_back(fiscalRefundSent(r));
  }
  return out;
}

// The dialog's answer is itself optional: nullopt means it was closed with nothing done, which
// differs from a task that hasn't finished.
bool RefundModalTest::closedWith(std::optional<bool> expected) {
  // The next dialog is looked up by name: this one must have gone first.
  const bool done =
      test_support::waitUntil([&] { return result && result->done && refund() == nullptr; });
  return done && result->value && *result->value == expected;
}

}  // namespace cashier
