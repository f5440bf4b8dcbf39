/*
 * Tests taking tenders until an order is paid, and what happens when the fiscal sale, the POST or
 * the close fails. Most tests set the server's answers, open an order and the dialog, take tenders
 * on the keypad, then compare three records: the payments posted, the fiscal sales sent and the
 * calls to the paid callback. With the tax integration on, the closing tender runs through them in
 * that order: sale, POST, callback. A retry must resume at the step that failed and not repeat
 * those already done.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <QPointer>

#include "cashier/features/payment/tests/payment_modal_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"

namespace cashier {
namespace {

// 100 000 handed over for 85 000 gives 15 000 change, but the payment sent and the total passed to
// the callback are 85 000: the change is shown and never recorded.
TEST_F(PaymentModalTest, CashAboveTheRemainderRecordsTheRemainderAndShowsTheChange) {
  openOrder(85000);
  showModal(85000);
  EXPECT_EQ(text("payment-total"), QStringLiteral("Total: 85\u00A0000 UZS"));

  method("cash");
  type(QStringLiteral("100000"));
  EXPECT_EQ(text("payment-change"), QStringLiteral("Change: 15\u00A0000 UZS"));
  take();

  const auto payments = posts();
  ASSERT_EQ(payments.size(), 1U);
  EXPECT_EQ(decimalAt(payments[0], "/amount"), 85000.0);
  EXPECT_EQ(textIn(payments[0], "method"), "cash");
  EXPECT_EQ(textIn(payments[0], "employeeId"), "w1");
  ASSERT_EQ(paidCalls.size(), 1U);
  EXPECT_TRUE(paidCalls[0].printReceipt);
  EXPECT_EQ(paidCalls[0].paidTotal, 85000);
  EXPECT_FALSE(paidCalls[0].fiscalReceipt);
  // The callback is recorded before the dialog has finished, so its end is waited for separately
  // before `opened->value` is read.
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  EXPECT_TRUE(*opened->value) << "closed once the callback answered closed";
  EXPECT_TRUE(sales().empty());
}

// 50 000 by card leaves 35 000, and the callback stays silent until cash covers that. Both
// payments carry their own id as the idempotency key, so a resent one can be told from a new one.
TEST_F(PaymentModalTest, EachTenderIsPostedUnderAKeyOfItsOwnThatIsItsId) {
  openOrder(85000);
  showModal(85000);
  method("card");
  type(QStringLiteral("50000"));
  take();
  EXPECT_EQ(text("payment-remaining"), QStringLiteral("Remaining: 35\u00A0000 UZS"));
  EXPECT_TRUE(paidCalls.empty());
  // Unticked between the two tenders: the callback gets the box as it stands at the close, not as
  // it was when the dialog opened.
  part<QCheckBox>(QStringLiteral("payment-print-receipt"))->setChecked(false);
  method("cash");
  type(QStringLiteral("35000"));
  take();

  const auto payments = posts();
  ASSERT_EQ(payments.size(), 2U);
  std::set<std::string> keys;
  for (const auto& p : payments) {
    EXPECT_EQ(p.header("Idempotency-Key").toStdString(), textIn(p, "id"));
    keys.insert(textIn(p, "id"));
  }
  EXPECT_EQ(keys.size(), 2U);
  EXPECT_EQ(textIn(payments[0], "method"), "card");
  EXPECT_EQ(textIn(payments[1], "method"), "cash");
  ASSERT_EQ(paidCalls.size(), 1U);
  EXPECT_FALSE(paidCalls[0].printReceipt);
  EXPECT_EQ(paidCalls[0].paidTotal, 85000);
}

// A sale is expected only when the integration is on and the order is our own; turning either
// condition round leaves the payment POST alone.
TEST_F(PaymentModalTest, TheClosingTenderHasTheSaleFiscalisedFirstOnlyForOurOwnReceipts) {
  struct Case {
    const char* name;
    bool taxIntegration;
    core::OrderSource source;
    bool fiscalised;
  };
  const std::vector<Case> cases = {
      {"integration on, own order", true, core::OrderSource::own, true},
      {"integration off", false, core::OrderSource::own, false},
      {"the platform issues the receipt", true, core::OrderSource::uzumTezkor, false},
  };
  // The sale's line takes its code from the product cache, so "p1", the product of the order's
  // line, has to be there before the first case runs.
  storeProducts({fiscalProduct("p1", "10202001001000000", "1498795")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    taxIntegration(c.taxIntegration);
    fiscalSaleAnswers(fiscalReceipt());
    openOrder(85000, c.source);
    // The cases share one fixture, so the recorded calls are emptied here and the request log at
    // the end of each round; otherwise the counts would add up.
    paidCalls.clear();
    showModal(85000);
    method("card");
    type(QStringLiteral("85000"));
    take();

    ASSERT_EQ(paidCalls.size(), 1U);
    const auto log = server.requests();
    std::vector<std::string> calls;
    for (const auto& r : log) {
      // The log is compared as a whole list, so it checks the order, sale before payment, and also
      // that no other POST was sent.
      if (r.method == "POST") calls.push_back(r.path.toStdString());
    }
    if (c.fiscalised) {
      EXPECT_EQ(calls, (std::vector<std::string>{"/api/v1/pos/local/fiscal/sale",
                                                 "/api/v1/pos/payments"}));
      const PosRequest sale = sales()[0];
      EXPECT_EQ(textIn(sale, "orderId"), "o1");
      ASSERT_EQ(sizeAt(sale, "/items"), 1U);
      EXPECT_EQ(textAt(sale, "/items/0/mxik"), "10202001001000000");
      // The sale counts in hundredths: 85 000 becomes 8 500 000.
      EXPECT_EQ(decimalAt(sale, "/items/0/total"), 8500000);
      ASSERT_EQ(sizeAt(sale, "/payments"), 1U);
      EXPECT_EQ(textAt(sale, "/payments/0/deviceId"), "");
      // The payment has its id before either request goes out, and the sale and the later POST
      // name the same one.
      EXPECT_EQ(textAt(sale, "/payments/0/id"), textIn(posts()[0], "id"));
      ASSERT_TRUE(paidCalls[0].fiscalReceipt);
      EXPECT_EQ(paidCalls[0].fiscalReceipt->fiscalSign, "FS-77");
      EXPECT_EQ(paidCalls[0].fiscalReceipt->terminalId, "VK-1");
    } else {
      EXPECT_EQ(calls, (std::vector<std::string>{"/api/v1/pos/payments"}));
      EXPECT_FALSE(paidCalls[0].fiscalReceipt);
    }
    server.clearRequests();
  }
}

// The first 50 000 is posted without a sale, as it does not close the order. The closing 35 000
// asks for the sale first; when that is refused, the tender is not posted, the server's own
// message is shown, and 35 000 remains to be paid.
TEST_F(PaymentModalTest, AFailedSaleLeavesTheClosingTenderUnpostedAndKeepsTheOthers) {
  taxIntegration(true);
  fiscalSaleAnswers(PosAnswer::jsonText(400, R"({"message":"Fiskal modul ulanmagan"})"));
  openOrder(85000);
  showModal(85000);
  method("card");
  type(QStringLiteral("50000"));
  take();
  method("cash");
  type(QStringLiteral("35000"));
  take();

  EXPECT_EQ(text("payment-error"), QStringLiteral("Fiskal modul ulanmagan"));
  ASSERT_EQ(posts().size(), 1U) << "only the first tender";
  EXPECT_EQ(textIn(posts()[0], "method"), "card");
  EXPECT_EQ(sales().size(), 1U);
  EXPECT_EQ(text("payment-remaining"), QStringLiteral("Remaining: 35\u00A0000 UZS"));
  EXPECT_TRUE(paidCalls.empty());
  EXPECT_NE(modal(), nullptr);
}

// The rows under "Payments" are told again on every render: each keeps to
// its tender, an unsent one in the danger colour until it is sent.
TEST_F(PaymentModalTest, TheTenderRowsFollowEachTenderAndItsSending) {
  openOrder(85000);
  showModal(85000);
  EXPECT_FALSE(shown("payment-tenders-title"));
  method("card");
  type(QStringLiteral("50000"));
  take();
  // Changed only after the card tender went through, so that one is sent and the cash one is not.
  server.route("POST", api("/payments")).answer(PosAnswer::jsonText(503, R"({"detail":"down"})"));
  method("cash");
  type(QStringLiteral("35000"));
  take();

  const auto tokens = ui_kit::AppColors::of(modal());
  const auto colour = [&](const char* key) {
    auto* row = part<QLabel>(QString::fromLatin1(key));
    // A missing row gives an invalid colour, which equals neither token, so the check fails
    // instead of crashing.
    return row ? row->palette().color(QPalette::WindowText) : QColor();
  };
  EXPECT_EQ(text("payment-tenders-title"), QStringLiteral("Payments"));
  EXPECT_EQ(text("payment-tender-0"), QStringLiteral("Card · 50\u00A0000 UZS"));
  EXPECT_EQ(colour("payment-tender-0"), tokens.textPrimary);
  EXPECT_EQ(text("payment-tender-1"), QStringLiteral("Cash · 35\u00A0000 UZS · not sent"));
  EXPECT_EQ(colour("payment-tender-1"), tokens.danger);

  // Sent at last; the close fails, so the dialog stays with its rows.
  acceptPayments();
  // The retry completes the payment and would close the dialog; a failed close keeps it open so
  // that its rows can still be read.
  outcomes = {PaymentCloseOutcome::failed};
  press(QStringLiteral("payment-retry"));
  ASSERT_NE(modal(), nullptr);
  EXPECT_EQ(text("payment-tender-0"), QStringLiteral("Card · 50\u00A0000 UZS"));
  EXPECT_EQ(text("payment-tender-1"), QStringLiteral("Cash · 35\u00A0000 UZS"));
  EXPECT_EQ(colour("payment-tender-1"), tokens.textPrimary);
  EXPECT_FALSE(shown("payment-tender-2"));
  ASSERT_NE(part(QStringLiteral("payment-tenders")), nullptr);
  // findChildren counts hidden labels too, so the new render must have reused the two rows and not
  // added a spare one.
  EXPECT_EQ(part(QStringLiteral("payment-tenders"))->findChildren<QLabel*>().size(), 3)
      << "the title and one row a tender";
}

// The sale succeeds and the POST gets a 503, so the receipt exists while the payment does not. The
// retry sends the same key and an identical body, and hands the first sale's receipt to the
// callback.
TEST_F(PaymentModalTest, APostThatFailsAfterTheSaleIsRetriedUnderTheSameKeyWithoutASecondSale) {
  taxIntegration(true);
  fiscalSaleAnswers(fiscalReceipt());
  server.route("POST", api("/payments")).answer(PosAnswer::jsonText(503, R"({"detail":"down"})"));
  openOrder(85000);
  showModal(85000);
  method("card");
  type(QStringLiteral("85000"));
  take();
  EXPECT_FALSE(text("payment-error").isEmpty());
  EXPECT_TRUE(shown("payment-retry"));
  EXPECT_TRUE(paidCalls.empty());

  // From here the route accepts payments, so the retry is what gets through.
  acceptPayments();
  press(QStringLiteral("payment-retry"));

  const auto payments = posts();
  ASSERT_EQ(payments.size(), 2U);
  EXPECT_EQ(payments[0].header("Idempotency-Key"), payments[1].header("Idempotency-Key"));
  EXPECT_EQ(payments[0].body, payments[1].body);
  EXPECT_EQ(sales().size(), 1U);
  ASSERT_EQ(paidCalls.size(), 1U);
  ASSERT_TRUE(paidCalls[0].fiscalReceipt);
  EXPECT_EQ(paidCalls[0].fiscalReceipt->receiptSeq, "12");
}

TEST_F(PaymentModalTest, NeedsMorePaymentTellsTheNewRemainderAndTakesTheRestUnfiscalisedAgain) {
  taxIntegration(true);
  fiscalSaleAnswers(fiscalReceipt());
  openOrder(85000);
  outcomes = {PaymentCloseOutcome::needsMorePayment};
  // The order goes from 85 000 to 100 000 while the first close is being answered, which leaves 15
  // 000 to pay.
  growsOnTheFirstClose(100000);
  showModal(85000);
  method("card");
  type(QStringLiteral("85000"));
  take();

  ASSERT_EQ(paidCalls.size(), 1U);
  EXPECT_EQ(text("payment-remaining"), QStringLiteral("Remaining: 15\u00A0000 UZS"));
  EXPECT_EQ(text("payment-notice"),
            QStringLiteral("The order total has grown: 15\u00A0000 UZS more to pay"));
  EXPECT_NE(modal(), nullptr);
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "payment_modal_needs_more_en").empty());

  method("cash");
  type(QStringLiteral("15000"));
  take();
  ASSERT_EQ(paidCalls.size(), 2U);
  // The second call gives the whole sum paid, 85 000 + 15 000, and passes on the receipt of the
  // first close.
  EXPECT_EQ(paidCalls[1].paidTotal, 100000);
  EXPECT_EQ(paidCalls[1].fiscalReceipt, paidCalls[0].fiscalReceipt);
  EXPECT_EQ(posts().size(), 2U);
  EXPECT_EQ(sales().size(), 1U) << "one sale is never fiscalised twice";
}

// Closing again calls the callback a second time with the same total and receipt, but sends
// neither a payment nor a sale. The queue holds one outcome, so the second close is answered
// `closed` and the dialog ends.
TEST_F(PaymentModalTest, AFailedCloseKeepsThePaymentsAndClosingAgainTakesNoNewPayment) {
  taxIntegration(true);
  fiscalSaleAnswers(fiscalReceipt());
  openOrder(85000);
  outcomes = {PaymentCloseOutcome::failed};
  showModal(85000);
  method("cash");
  type(QStringLiteral("85000"));
  take();

  ASSERT_EQ(paidCalls.size(), 1U);
  EXPECT_TRUE(shown("payment-close-again"));
  EXPECT_EQ(text("payment-notice"),
            QStringLiteral("The order was not closed. The payments are kept; close it again."));
  EXPECT_TRUE(shown("payment-tender-0"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "payment_modal_failed_en").empty());

  press(QStringLiteral("payment-close-again"));
  ASSERT_EQ(paidCalls.size(), 2U);
  EXPECT_EQ(paidCalls[1].paidTotal, 85000);
  EXPECT_EQ(paidCalls[1].fiscalReceipt, paidCalls[0].fiscalReceipt);
  EXPECT_EQ(posts().size(), 1U);
  EXPECT_EQ(sales().size(), 1U);
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
}

// The limit covers the cash of all tenders together: 20 000 000 + 5 000 000 reaches 25 000 000
// exactly and is accepted, and 1 more is refused. The order is for 30 000 000, so that the limit
// is met before the order is paid.
TEST_F(PaymentModalTest, WithTheTaxIntegrationOnCashStopsAtTheLimit) {
  taxIntegration(true);
  fiscalSaleAnswers(fiscalReceipt());
  openOrder(30'000'000);
  showModal(30'000'000);
  method("cash");
  type(QStringLiteral("20000000"));
  take();
  // No method is chosen again: cash stays selected after a tender is taken.
  type(QStringLiteral("5000000"));
  take();
  EXPECT_EQ(posts().size(), 2U);
  EXPECT_TRUE(text("payment-error").isEmpty());

  type(QStringLiteral("1"));
  take();
  EXPECT_EQ(
      text("payment-error"),
      QStringLiteral("Cash may not exceed 25\u00A0000\u00A0000 UZS on a fiscal receipt: 1 UZS "
                     "too much"));
  EXPECT_EQ(posts().size(), 2U);

  // Only cash is limited, so card may take the last 5 000 000, which closes the order.
  method("card");
  type(QStringLiteral("5000000"));
  take();
  EXPECT_EQ(posts().size(), 3U);
  EXPECT_EQ(paidCalls.size(), 1U);
}

// The cases run in one dialog, each with a different line, so every refusal changes what is shown;
// take() needs such a change to return. Cash above the remainder is not among them, because it is
// accepted and gives change.
TEST_F(PaymentModalTest, RefusedTendersSayWhyAndSendNothing) {
  openOrder(85000);
  showModal(85000);
  struct Case {
    const char* name;
    const char* method;
    QString digits;
    QString line;
  };
  const std::vector<Case> cases = {
      {"empty", "cash", QString(), QStringLiteral("Enter an amount")},
      {"zero", "cash", QStringLiteral("0"), QStringLiteral("The amount must be above 0")},
      {"card above the remainder", "card", QStringLiteral("90000"),
       QStringLiteral("Card may not exceed what is left to pay (85\u00A0000 UZS)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    method(c.method);
    type(c.digits);
    take();
    EXPECT_EQ(text("payment-error"), c.line);
  }
  EXPECT_TRUE(posts().empty());
}

// The tax flag is still on its way when the cashier takes a tender, cancels
// and leaves the terminal: its answer comes once the dialog is gone, and must
// not come back into it (the till ended in setTaxIntegration).
TEST_F(PaymentModalTest, ATaxFlagThatArrivesAfterTheDialogIsGoneTouchesNothing) {
  openOrder(85000);
  server.route("GET", api("/settings/tax-integration"))
      .answer(taxIntegrationAnswer(true).after(std::chrono::seconds(5)));
  // Drops a flag read earlier, so the dialog has to ask again and meets the delayed answer.
  container->invalidate(taxIntegrationEnabledProvider);
  showModal(85000);
  method("cash");
  type(QStringLiteral("85000"));
  // A plain tap, since take() would wait for the dialog to finish with the press, and it cannot
  // while the flag is outstanding.
  tap(QStringLiteral("payment-take"));
  // The request must be under way before the cancel, or there would be no late answer to test.
  ASSERT_TRUE(
      test_support::waitUntil([&] { return !sent("GET", "/settings/tax-integration").empty(); }));
  const QPointer<QWidget> dialog = modal();
  tap(QStringLiteral("payment-cancel"));
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  // The widget itself has to be destroyed before time moves on; being closed or hidden would not
  // be enough for the answer to come too late.
  ASSERT_TRUE(test_support::waitUntil([&] { return dialog.isNull(); }));

  timers->advance(std::chrono::seconds(5));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return container->read(taxIntegrationEnabledProvider).hasValue(); }));
  // The flag did arrive and reached its provider, so the empty lists below are not just the result
  // of an answer that never came.
  EXPECT_TRUE(*container->read(taxIntegrationEnabledProvider).value());
  EXPECT_TRUE(posts().empty());
  EXPECT_TRUE(paidCalls.empty());
}

}  // namespace
}  // namespace cashier
