/*
 * Sets up what a payment dialog test runs against: a navigator in an exposed window, default
 * server routes and an open order with a single line. SetUp starts from no earlier payments,
 * accepted new ones and the tax flag off, and a test or derived fixture registers a route again to
 * change its answer. openOrder clears the request log at its end, so posts() and sales() then
 * report what the dialog itself sent.
 */
#include "cashier/features/payment/tests/payment_modal_fixture.h"

#include <utility>

#include <QtTest/qtestsystem.h>

// The payment dialog's world: the navigator it opens over, the server's
// answers for payments, the tax flag, the staff and the fiscal service, and
// the open order.
namespace cashier {

core::Product fiscalProduct(const std::string& id, const std::string& mxik,
                            const std::string& packageCode) {
  core::Product p;
  p.id = id;
  p.deviceId = "srv";
  p.name = "Osh";
  p.price = 42500;
  p.categoryId = "c1";
  p.mxik = mxik;
  p.packageCode = packageCode;
  return p;
}

void PaymentModalTest::SetUp() {
  OrderEngineTest::SetUp();
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
  navigator.resize(1280, 800);
  (void)navigator.push(pageRoute(new QWidget, QStringLiteral("terminal")));
  navigator.show();
  // A fatal failure here ends SetUp before any route is registered, and the test body is then
  // skipped.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  server.route("GET", api("/payments/order/o1")).answer(PosAnswer::jsonText(200, "[]"));
  acceptPayments();
  taxIntegration(false);
}

void PaymentModalTest::TearDown() {
  navigator.hide();
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  settle();
  OrderEngineTest::TearDown();
}

void PaymentModalTest::acceptPayments() {
  server.route("POST", api("/payments")).handle(&createdPaymentAnswer);
}

// The answer is built once and copied into the handler, so each request gets the same one.
// Invalidating the provider drops a flag that was already read; without it, a test that switches
// the flag after SetUp could go on seeing the old value.
void PaymentModalTest::taxIntegration(bool on) {
  server.route("GET", api("/settings/tax-integration"))
      .handle([answer = taxIntegrationAnswer(on)](const PosRequest&) { return answer; });
  container->invalidate(taxIntegrationEnabledProvider);
}

void PaymentModalTest::answerStaff(const std::vector<std::pair<std::string, std::string>>& staff) {
  server.route("GET", api("/employees")).answer(waitersAnswer(staff));
}

void PaymentModalTest::fiscalSaleAnswers(PosAnswer answer) {
  server.route("POST", api("/local/fiscal/sale")).answer(std::move(answer));
}

PosAnswer PaymentModalTest::fiscalReceipt() {
  return PosAnswer::jsonText(
      200, R"({"fiscalSign":"FS-77","receiptSeq":"12","qrCodeUrl":"https://ofd.example/q/77",)"
           R"("dateTime":"2025-03-05 09:00:00","terminalId":"VK-1"})");
}

// Replaces the lines of twoLineOrder with one of quantity 1, so the unit price, the line total and
// the order total are all `total`.
void PaymentModalTest::openOrder(double total, core::OrderSource source) {
  core::Order order = twoLineOrder();
  order.source = source;
  core::OrderItem line = pendingLine("l1");
  line.productId = "p1";
  line.productName = "Osh";
  line.unitPrice = total;
  line.quantity = 1;
  line.totalPrice = total;
  order.items = {line};
  order.total = total;
  open(order, 3);
  server.clearRequests();
}

void PaymentModalTest::storeProducts(std::vector<core::Product> products) {
  // The cashier:: prefix is needed: inside the class the bare name finds this member and hides the
  // free function.
  cashier::storeProducts(*db, std::move(products));
}

// `grew` lives inside the mutable lambda, so the order changes on the first call and later calls
// return at once. The order must already be open, because current().order is dereferenced.
void PaymentModalTest::growsOnTheFirstClose(double total) {
  beforeAnswer = [this, total, grew = false]() mutable {
    if (grew) return;
    grew = true;
    core::Order grown = *current().order;
    grown.total = total;
    engine().setState(current().copyWith({.order = grown}));
  };
}

std::vector<PosRequest> PaymentModalTest::posts() {
  return sent("POST", "/payments");
}

std::vector<PosRequest> PaymentModalTest::sales() {
  return sent("POST", "/local/fiscal/sale");
}

}  // namespace cashier
