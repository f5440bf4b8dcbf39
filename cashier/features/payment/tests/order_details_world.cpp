/*
 * Sets up the order, payments and providers that an order details test starts from, and publishes
 * them as server answers. SetUp builds one consistent paid order. A test then changes the members
 * it cares about and calls answerDetails and answerPayments, which read those members at the call,
 * so changes must come first. Requests for a refund pass through a wrapper that records their mode
 * and either answers at once or opens the real dialog.
 */
#include "cashier/features/payment/tests/order_details_fixture.h"

#include <utility>

#include "cashier/features/fiscal/providers/fiscal_providers.h"
#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/pos/presentation/payment_hand_off.h"
#include "cashier/features/print/providers/print_providers.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"

// The fixture's world: its records, the container with the test's fiscal
// snapshot, printer and refund seam, and the server's answers.
namespace cashier {

// The quantity must not be zero, since the unit price is the total divided by it: 2 for 40 gives
// 20 each.
core::OrderItem itemOf(std::string id, int64_t quantity, double total, std::string name) {
  core::OrderItem line;
  line.id = std::move(id);
  // Read from the line, because the parameter was moved from just above.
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
  // Fixed to the id of the order that SetUp makes and the routes below answer for.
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
  // Made after the base set-up, which provides the client. The snapshot and the printer are read
  // through this only when their providers are built, so a test may still set them after this
  // point.
  container = makeContainer(
      client, {fiscalOrdersProvider.overrideWith(
                   [this](Ref&) -> QCoro::Task<FiscalOrdersSnapshot> { co_return snapshot; }),
               printServiceProvider.overrideWith(
                   [this](Ref&) -> std::shared_ptr<PrintService> { return printer; }),
               paymentDialogsProvider.overrideWithValue(recordingDialogs())});
  order = sampleOrder("o1", core::OrderStatus::completed,
                      core::DateTime::parse("2025-03-05T09:07:00Z"));
  order.orderNumber = "15";
  // The sums agree: lines of 40 and 60 make the subtotal and total of 100, and the payments of 30
  // and 70 cover it.
  order.items = {itemOf("l1", 2, 40), itemOf("l2", 2, 60)};
  order.subtotal = 100;
  order.total = 100;
  payments = {paymentOf("pay-1", core::PaymentType::cash, 30),
              paymentOf("pay-2", core::PaymentType::card, 70)};
}

void OrderDetailsModalTest::TearDown() {
  // Animations still running are waited out before the base fixture takes down its part.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  PaymentModalTest::TearDown();
}

PaymentDialogs OrderDetailsModalTest::recordingDialogs() {
  PaymentDialogs dialogs = paymentDialogs();
  // The real opener is copied before its slot is replaced, otherwise the wrapper would end up
  // calling itself.
  const auto real = dialogs.openRefund;
  // The captures belong to the stored function and not to the coroutine's frame, so they are used
  // only before the wait at the end.
  dialogs.openRefund = [this, real](QWidget* context, ProviderContainer& c, core::Order o,
                                    bool fiscalOnly) -> QCoro::Task<std::optional<bool>> {
    // Recorded before either way out, so the mode is known even when no dialog opens.
    refundModes.push_back(fiscalOnly);
    if (refundAnswer) co_return refundAnswer;
    auto opening = real(context, c, std::move(o), fiscalOnly);
    co_return co_await std::move(opening);
  };
  return dialogs;
}

void OrderDetailsModalTest::answerDetails(const char* returns, std::chrono::milliseconds after) {
  server.route("GET", api("/orders/o1"))
      .answer(pastOrderDetailsAnswer(order, returns).after(after));
}

void OrderDetailsModalTest::answerPayments(std::chrono::milliseconds after) {
  server.route("GET", api("/payments/order/o1")).answer(paymentsAnswer(payments).after(after));
}

}  // namespace cashier
