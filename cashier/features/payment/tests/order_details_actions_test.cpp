// What the order details dialog does when tapped: the reprint and the
// payments it passes on, the current order's pay, and a dialog that stays
// usable without a repository or over a hanging call.
#include "cashier/features/payment/tests/order_details_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QLabel>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/presentation/modals/order_details_lines.h"
#include "cashier/features/pos/presentation/modals/order_details_modal.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "test_support/fake_print_service.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// Both answers are held back for one second of the test's timers, so the tap lands while the
// dialog is still loading.
TEST_F(OrderDetailsModalTest, AReprintWaitsForTheLoadingAndPassesThePaymentsRead) {
  printer = std::make_shared<test_support::FakePrintService>();
  answerDetails("[]", 1s);
  answerPayments(1s);
  openDetails(pastInput());
  tap("order-details-reprint");
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !server.requests("GET", api("/payments/order/o1")).empty(); }));
  // The payments call is out but unanswered. A receipt at this point would have been printed
  // without its payments.
  EXPECT_TRUE(printer->receipts.empty());
  timers->advance(1s);
  ASSERT_TRUE(test_support::waitUntil([&] { return printer->receipts.size() == 1; }));
  EXPECT_EQ(printer->receipts[0].payments, payments);
  EXPECT_EQ(printer->receipts[0].requestedBy, "reprint");
  ASSERT_TRUE(
      test_support::waitUntil([&] { return barText() == QStringLiteral("Re-print requested"); }));
  // The message bar goes away by the same controlled timers, so the test does not wait in real
  // time.
  timers->advance(2s);
  ASSERT_TRUE(test_support::waitUntil([&] { return barText().isEmpty(); }));
}

TEST_F(OrderDetailsModalTest, AfterAFailedPaymentsCallTheReprintReadsThemItself) {
  printer = std::make_shared<test_support::FakePrintService>();
  answerDetails("[]");
  // The route answers in turn: the dialog's own loading gets the 400, and the reprint's later call
  // gets the payments.
  server.route("GET", api("/payments/order/o1"))
      .answer(PosAnswer::jsonText(400, R"({"detail":"busy"})"))
      .answer(paymentsAnswer(payments));
  // Requests made before the dialog opened must not count towards the two expected below.
  server.clearRequests();
  openDetails(pastInput());
  waitLoaded();
  // The failed call does not keep the dialog from finishing its loading; it only leaves the
  // payment rows out.
  EXPECT_TRUE(texts("order-details-payment", "order-details-payment-amount").isEmpty());
  tap("order-details-reprint");
  ASSERT_TRUE(test_support::waitUntil([&] { return printer->receipts.size() == 1; }));
  // One call from the loading and one from the reprint. In the test above the payments were
  // already being read, and here there are none to reuse.
  EXPECT_EQ(server.requests("GET", api("/payments/order/o1")).size(), 2U);
  EXPECT_EQ(printer->receipts[0].payments, payments);
}

TEST_F(OrderDetailsModalTest, WithoutAPrintServiceAReprintShowsNothing) {
  answerDetails("[]");
  answerPayments();
  openDetails(pastInput());
  waitLoaded();
  tap("order-details-reprint");
  // Nothing is expected to happen, so there is no condition to wait for. The loop is run until it
  // is quiet, and only then does an empty bar mean something.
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
  // This has to be an ASSERT, because the next check calls through the pointer.
  ASSERT_NE(in<OrderDetailsLinesView>(QStringLiteral("order-details-lines")), nullptr);
  EXPECT_NE(in<OrderDetailsLinesView>(QStringLiteral("order-details-lines"))->lineLook("l1"),
            nullptr);
  // The first dialog works on the current container, so it is closed before `container` is
  // replaced below.
  closeDetails();

  // A call that never ends: closing the dialog drops it, with no late update.
  server.route("GET", api("/orders/o1"))
      .answer(PosAnswer::failing(PosAnswer::Fault::stallBeforeBody));
  // Payments do answer, so the stalled order call alone is what keeps `loaded()` false.
  answerPayments();
  container = makeContainer(client);
  openDetails(pastInput());
  // Closing earlier could come before the request was sent, and then no pending call would be
  // dropped.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return !server.requests("GET", api("/orders/o1")).empty(); }));
  EXPECT_FALSE(details()->loaded());
  tap("order-details-close");
  ASSERT_TRUE(test_support::waitUntil([&] { return details() == nullptr; }));
  // After the server stops, the loop runs until quiet, so a late update to the closed dialog would
  // surface within this test.
  server.stop();
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

TEST_F(OrderDetailsModalTest,
       TheCurrentOrderModeOffersPayAddAndAReprintThatDoesNothingWithoutAnOrder) {
  // A print service is present on purpose: the missing receipt further down then results from the
  // missing order, not from a missing printer.
  printer = std::make_shared<test_support::FakePrintService>();
  bool paid = false;
  // `order` is empty while lines and totals are given directly. The rows and the refund button
  // checked below as absent belong to a stored order.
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
  // The subtitle is made from `orderType` and `tableNumber`: dine in and 4.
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
  // Waits for the dialog to be gone and for the callback to have run, without fixing which comes
  // first.
  ASSERT_TRUE(test_support::waitUntil([&] { return details() == nullptr && paid; }));
}

}  // namespace
}  // namespace cashier
