/*
 * Drives the refund dialog through whole runs and checks what the server received as well as what
 * the screen says. A full refund first records the return, then sends the fiscal refund, and
 * releases the marking codes; the tests cut this chain at different points. A step that failed may
 * be repeated, but one that succeeded must not be sent twice. Each run ends by checking the
 * requests, the value the dialog closed with, or both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>

#include <QLineEdit>

#include "cashier/features/payment/tests/refund_modal_fixture.h"
#include "test_support/quiet_loop.h"
#include "test_support/task_result.h"

namespace cashier {
namespace {

TEST_F(RefundModalTest, AFullRefundReturnsEveryLineOnceFiscalisesOnceAndReleasesTheCodes) {
  openRefund(RefundMode::full);
  waitForBody(QStringLiteral("Lines returned: 2"));
  // The split follows the order's payments, 30 in cash and 70 by card, because the whole 100 is
  // refunded.
  EXPECT_EQ(label("refund-split"), QStringLiteral("In cash: 30 UZS · To the card: 70 UZS"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "refund_full_en").empty());
  refund()
      ->findChild<QLineEdit*>(QStringLiteral("refund-reason"))
      ->setText(QStringLiteral("Sovuq"));
  tapWhenShown("refund-restock");
  tapWhenShown("refund-confirm");
  waitForDone();
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "refund_done_en").empty());

  const auto returns = returnsSent();
  ASSERT_EQ(returns.size(), 1U);
  // The text starts with the return's id, which the test can't know in advance, so only the rest
  // is compared.
  EXPECT_TRUE(
      returns[0].ends_with(" l1x2 l2x1 cash 30.0 card 70.0 by w1 shift s1 reason Sovuq "
                           "restock true"))
      << returns[0];
  // The id is everything before the first space. The fiscal refund below must carry the same one.
  const std::string returnId = returns[0].substr(0, returns[0].find(' '));
  const auto fiscal = fiscalRefundsSent();
  ASSERT_EQ(fiscal.size(), 1U);
  // Fiscal amounts are in hundredths: the line of 40 becomes 4000, the line of 60 becomes 6000,
  // and 30 and 70 become 3000 and 7000.
  EXPECT_EQ(fiscal[0], "o1 " + returnId + " p1=4000 p2=6000 cash 3000 card 7000");
  // One request for each of the two marked lines.
  EXPECT_EQ(server.requests("PUT", api("/markings/status")).size(), 2U);

  // The same button closes the success screen, and the dialog then answers true rather than
  // nothing.
  tapWhenShown("refund-cancel");
  EXPECT_TRUE(closedWith(true));
}

TEST_F(RefundModalTest, WithTheIntegrationOffNothingIsFiscalised) {
  // Must come before the dialog opens, as the fixture has turned the flag on.
  taxIntegration(false);
  openRefund(RefundMode::full);
  tapWhenShown("refund-confirm");
  waitForDone();
  EXPECT_EQ(returnsSent().size(), 1U);
  EXPECT_TRUE(fiscalRefundsSent().empty());
}

TEST_F(RefundModalTest, FiscalOnlySendsTheWholeSaleAloneAndCancelClosesWithNothing) {
  openRefund(RefundMode::fiscalOnly);
  waitForBody(QStringLiteral("Lines returned: 2"));
  EXPECT_FALSE(visible("refund-reason"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "refund_fiscal_only_en").empty());
  tapWhenShown("refund-confirm");
  waitForDone();
  // In this mode neither a return nor a marking change is sent; the fiscal refund is the only
  // step.
  EXPECT_TRUE(returnsSent().empty());
  EXPECT_TRUE(server.requests("PUT", api("/markings/status")).empty());
  const auto fiscal = fiscalRefundsSent();
  ASSERT_EQ(fiscal.size(), 1U);
  EXPECT_TRUE(fiscal[0].ends_with(" p1=4000 p2=6000 cash 3000 card 7000")) << fiscal[0];
  tapWhenShown("refund-cancel");
  EXPECT_TRUE(closedWith(true));

  // Opens the dialog again and cancels before confirming, so it closes with nullopt where the
  // finished run gave true. openRefund has cleared the log, so the empty check sees this opening
  // alone.
  openRefund(RefundMode::full);
  tapWhenShown("refund-cancel");
  EXPECT_TRUE(closedWith(std::nullopt));
  EXPECT_TRUE(returnsSent().empty());
}

TEST_F(RefundModalTest, AFailedReturnIsRetriedUnderTheSameKeyAndBody) {
  // The answers are used in turn, one for each attempt: a busy server, a success without an id,
  // then a proper return.
  server.route("POST", api("/orders/o1/returns"))
      .answer(PosAnswer::jsonText(503, R"({"message":"busy"})"))
      .answer(PosAnswer::jsonText(200, R"({"ok":true})"))
      .answer(PosAnswer::jsonText(201, R"({"id":"ret-1"})"));
  openRefund(RefundMode::full);
  tapWhenShown("refund-confirm");
  ASSERT_TRUE(test_support::waitUntil([&] { return !label("refund-error").isEmpty(); }));
  EXPECT_TRUE(label("refund-error").startsWith(QStringLiteral("The refund failed: ")));
  tapWhenShown("refund-confirm");
  // Waits for the new wording, not just for any error, because the first attempt's message may
  // still be showing.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return label("refund-error").contains(QStringLiteral("missing id"));
  })) << label("refund-error").toStdString();
  tapWhenShown("refund-confirm");
  waitForDone();
  const auto posts = server.requests("POST", api("/orders/o1/returns"));
  ASSERT_EQ(posts.size(), 3U);
  // The key and the body must not change between attempts, so that the server can recognise a
  // repeat and not record a second return.
  for (const auto& post : posts) {
    EXPECT_EQ(post.header("Idempotency-Key"), posts[0].header("Idempotency-Key"));
    EXPECT_EQ(post.body, posts[0].body);
  }
  // Two failed returns led to no fiscal refund; it goes out once, after the return has been
  // accepted.
  EXPECT_EQ(fiscalRefundsSent().size(), 1U);
}

TEST_F(RefundModalTest, AFiscalFailureAfterTheReturnOffersTheFiscalStepAlone) {
  // The first fiscal attempt is refused and the second gets a receipt, while the return itself
  // succeeds at once.
  server.route("POST", api("/local/fiscal/refund"))
      .answer(PosAnswer::jsonText(422, R"({"message":"Modul band"})"))
      .answer(fiscalReceipt());
  openRefund(RefundMode::full);
  tapWhenShown("refund-confirm");
  ASSERT_TRUE(test_support::waitUntil([&] { return visible("refund-fiscal-again"); }));
  EXPECT_EQ(label("refund-error"),
            QStringLiteral("The return is recorded, but its fiscal refund failed: Modul band"));
  // The return is already recorded, so confirming again is no longer offered; only the fiscal step
  // can be repeated.
  EXPECT_FALSE(visible("refund-confirm"));
  EXPECT_FALSE(visible("refund-reason"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "refund_fiscal_failed_en").empty());
  tapWhenShown("refund-fiscal-again");
  waitForDone();
  EXPECT_EQ(returnsSent().size(), 1U);
  const auto fiscal = fiscalRefundsSent();
  ASSERT_EQ(fiscal.size(), 2U);
  // The retry sends the same refund again, including the id of the one return.
  EXPECT_EQ(fiscal[0], fiscal[1]);
  tapWhenShown("refund-cancel");
  EXPECT_TRUE(closedWith(true));
}

TEST_F(RefundModalTest, AnOrderWithNothingLeftOrUnreadOffersOnlyClosing) {
  // The earlier return covers 2 of l1 and 1 of l2, the full quantities of both lines, so nothing
  // is left to refund.
  details(R"([{"id":"r0","refundAmount":100,"lines":[)"
          R"({"orderItemId":"l1","quantity":2},{"orderItemId":"l2","quantity":1}]}])");
  openRefund(RefundMode::full);
  waitForBody(QStringLiteral("Everything in this order has already been returned."));
  EXPECT_FALSE(visible("refund-confirm"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "refund_nothing_left_en").empty());
  tapWhenShown("refund-cancel");
  EXPECT_TRUE(closedWith(std::nullopt));

  // Now the payments can't be read. The dialog must show the load error and, as before, offer no
  // way to confirm.
  server.route("GET", api("/payments/order/o1")).answer(PosAnswer::jsonText(500, "{}"));
  openRefund(RefundMode::full);
  ASSERT_TRUE(test_support::waitUntil([&] { return !label("refund-error").isEmpty(); }));
  EXPECT_TRUE(label("refund-error").startsWith(QStringLiteral("Could not load")));
  EXPECT_FALSE(visible("refund-confirm"));
  tapWhenShown("refund-cancel");
  EXPECT_TRUE(closedWith(std::nullopt));
  EXPECT_TRUE(returnsSent().empty());
  EXPECT_TRUE(fiscalRefundsSent().empty());
}

}  // namespace
}  // namespace cashier
