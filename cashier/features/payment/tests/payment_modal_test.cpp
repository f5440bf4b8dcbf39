#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>

#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/payment/tests/payment_modal_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "cashier/l10n/app_locale.h"
#include "core/constants/app_constants.h"

namespace cashier {
namespace {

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
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  EXPECT_TRUE(*opened->value) << "closed once the callback answered closed";
  EXPECT_TRUE(sales().empty());
}

TEST_F(PaymentModalTest, EachTenderIsPostedUnderAKeyOfItsOwnThatIsItsId) {
  openOrder(85000);
  showModal(85000);
  method("card");
  type(QStringLiteral("50000"));
  take();
  EXPECT_EQ(text("payment-remaining"), QStringLiteral("Remaining: 35\u00A0000 UZS"));
  EXPECT_TRUE(paidCalls.empty());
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
  storeProducts({fiscalProduct("p1", "10202001001000000", "1498795")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    taxIntegration(c.taxIntegration);
    fiscalSaleAnswers(fiscalReceipt());
    openOrder(85000, c.source);
    paidCalls.clear();
    showModal(85000);
    method("card");
    type(QStringLiteral("85000"));
    take();

    ASSERT_EQ(paidCalls.size(), 1U);
    const auto log = server.requests();
    std::vector<std::string> calls;
    for (const auto& r : log) {
      if (r.method == "POST") calls.push_back(r.path.toStdString());
    }
    if (c.fiscalised) {
      EXPECT_EQ(calls, (std::vector<std::string>{"/api/v1/pos/local/fiscal/sale",
                                                 "/api/v1/pos/payments"}));
      const PosRequest sale = sales()[0];
      EXPECT_EQ(textIn(sale, "orderId"), "o1");
      ASSERT_EQ(sizeAt(sale, "/items"), 1U);
      EXPECT_EQ(textAt(sale, "/items/0/mxik"), "10202001001000000");
      EXPECT_EQ(decimalAt(sale, "/items/0/total"), 8500000);
      ASSERT_EQ(sizeAt(sale, "/payments"), 1U);
      EXPECT_EQ(textAt(sale, "/payments/0/deviceId"), "");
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
  server.route("POST", api("/payments")).answer(PosAnswer::jsonText(503, R"({"detail":"down"})"));
  method("cash");
  type(QStringLiteral("35000"));
  take();

  const auto tokens = ui_kit::AppColors::of(modal());
  const auto colour = [&](const char* key) {
    auto* row = part<QLabel>(QString::fromLatin1(key));
    return row ? row->palette().color(QPalette::WindowText) : QColor();
  };
  EXPECT_EQ(text("payment-tenders-title"), QStringLiteral("Payments"));
  EXPECT_EQ(text("payment-tender-0"), QStringLiteral("Card · 50\u00A0000 UZS"));
  EXPECT_EQ(colour("payment-tender-0"), tokens.textPrimary);
  EXPECT_EQ(text("payment-tender-1"), QStringLiteral("Cash · 35\u00A0000 UZS · not sent"));
  EXPECT_EQ(colour("payment-tender-1"), tokens.danger);

  // Sent at last; the close fails, so the dialog stays with its rows.
  acceptPayments();
  outcomes = {PaymentCloseOutcome::failed};
  tap(QStringLiteral("payment-retry"));
  idle();
  ASSERT_NE(modal(), nullptr);
  EXPECT_EQ(text("payment-tender-0"), QStringLiteral("Card · 50\u00A0000 UZS"));
  EXPECT_EQ(text("payment-tender-1"), QStringLiteral("Cash · 35\u00A0000 UZS"));
  EXPECT_EQ(colour("payment-tender-1"), tokens.textPrimary);
  EXPECT_FALSE(shown("payment-tender-2"));
  ASSERT_NE(part(QStringLiteral("payment-tenders")), nullptr);
  EXPECT_EQ(part(QStringLiteral("payment-tenders"))->findChildren<QLabel*>().size(), 3)
      << "the title and one row a tender";
}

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

  acceptPayments();
  tap(QStringLiteral("payment-retry"));
  idle();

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
  EXPECT_EQ(paidCalls[1].paidTotal, 100000);
  EXPECT_EQ(paidCalls[1].fiscalReceipt, paidCalls[0].fiscalReceipt);
  EXPECT_EQ(posts().size(), 2U);
  EXPECT_EQ(sales().size(), 1U) << "one sale is never fiscalised twice";
}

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

  tap(QStringLiteral("payment-close-again"));
  idle();
  ASSERT_EQ(paidCalls.size(), 2U);
  EXPECT_EQ(paidCalls[1].paidTotal, 85000);
  EXPECT_EQ(paidCalls[1].fiscalReceipt, paidCalls[0].fiscalReceipt);
  EXPECT_EQ(posts().size(), 1U);
  EXPECT_EQ(sales().size(), 1U);
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
}

TEST_F(PaymentModalTest, WithTheTaxIntegrationOnCashStopsAtTheLimit) {
  taxIntegration(true);
  fiscalSaleAnswers(fiscalReceipt());
  openOrder(30'000'000);
  showModal(30'000'000);
  method("cash");
  type(QStringLiteral("20000000"));
  take();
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

  method("card");
  type(QStringLiteral("5000000"));
  take();
  EXPECT_EQ(posts().size(), 3U);
  EXPECT_EQ(paidCalls.size(), 1U);
}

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

TEST_F(PaymentModalTest, ADebtGoesOnAChosenEmployeeOnceItsKeyIsHeld) {
  userPermissions = {"finance.debts.create"};
  container = makeContainer(client);
  answerStaff({{"e7", "Bekzod"}});
  openOrder(85000);
  showModal(85000);
  method("debt");
  settle();
  type(QStringLiteral("85000"));
  take();
  EXPECT_EQ(text("payment-error"), QStringLiteral("Choose who owes the debt"));
  EXPECT_TRUE(posts().empty());
  ASSERT_TRUE(test_support::waitUntil([&] { return part(QStringLiteral("payment-debtor-e7")); }));
  tap(QStringLiteral("payment-debtor-e7"));
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Debtor: Bekzod"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "payment_modal_debt_en").empty());
  take();

  ASSERT_EQ(posts().size(), 1U);
  const PosRequest body = posts()[0];
  EXPECT_EQ(textIn(body, "method"), "debt");
  EXPECT_EQ(textIn(body, "debtorId"), "e7");
  EXPECT_EQ(textIn(body, "debtorType"), "EMPLOYEE");
}

TEST_F(PaymentModalTest, ADebtGoesOnACustomerOfTheDirectory) {
  userPermissions = {"finance.debts.create"};
  container = makeContainer(client);
  answerStaff({{"e7", "Bekzod"}});
  server.route("GET", api("/customers"))
      .answer(PosAnswer::jsonText(
          200, R"({"items":[{"id":"c1","name":"Aziza","phone":"+998 90 123 45 67",)"
               R"("createdAt":"2025-03-01T08:00:00Z","updatedAt":"2025-03-01T08:00:00Z"}]})"));
  openOrder(85000);
  showModal(85000);
  method("debt");
  settle();
  const auto customers = [&] {
    return navigator.findChild<QWidget*>(QStringLiteral("attach-customer-modal"));
  };
  const auto inCustomers = [&](const char* key) {
    return customers() ? customers()->findChild<QAbstractButton*>(QLatin1String(key)) : nullptr;
  };
  const auto tapInCustomers = [&](const char* key) {
    ASSERT_TRUE(test_support::waitUntil([&] { return inCustomers(key) != nullptr; })) << key;
    QAbstractButton* button = inCustomers(key);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(test_support::waitUntil([&] { return customers() == nullptr; }));
    settle();
  };

  tap(QStringLiteral("payment-debtor-customer"));
  ASSERT_TRUE(test_support::waitUntil([&] { return customers() != nullptr; }));
  EXPECT_EQ(customers()->findChild<QWidget*>(QStringLiteral("attach-customer-current")), nullptr);
  tapInCustomers("attach-customer-row-c1");
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Debtor: Aziza"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "payment_debt_customer_en").empty());

  // The chosen customer is the dialog's current one; closing it keeps the
  // debtor, removing clears it.
  tap(QStringLiteral("payment-debtor-customer"));
  ASSERT_TRUE(test_support::waitUntil([&] { return customers() != nullptr; }));
  auto* current = customers()->findChild<QLabel*>(QStringLiteral("attach-customer-current-name"));
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(), QStringLiteral("Aziza"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "attach_customer_debtor_en").empty());
  tapInCustomers("attach-customer-close");
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Debtor: Aziza"));
  tap(QStringLiteral("payment-debtor-customer"));
  tapInCustomers("attach-customer-remove");
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Choose who owes the debt"));

  tap(QStringLiteral("payment-debtor-customer"));
  tapInCustomers("attach-customer-row-c1");
  type(QStringLiteral("85000"));
  take();
  ASSERT_EQ(posts().size(), 1U);
  const PosRequest body = posts()[0];
  EXPECT_EQ(textIn(body, "debtorId"), "c1");
  EXPECT_EQ(textIn(body, "debtorType"), "CUSTOMER");
}

TEST_F(PaymentModalTest, SplitPersonsShowTheirSharesAndATapTypesOne) {
  openOrder(85000);
  showModal(85000, std::vector<SplitPerson>{{"Guest 1", 50, 42500}, {"Guest 2", 50, 42500}});
  auto* first = part<ui_kit::PosButton>(QStringLiteral("payment-person-0"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->options().label, QStringLiteral("Guest 1 — 42\u00A0500 UZS"));
  tap(QStringLiteral("payment-person-1"));
  EXPECT_EQ(text("payment-amount"), QStringLiteral("42 500"));
  method("card");
  take();
  EXPECT_EQ(text("payment-tender-0"), QStringLiteral("Card · 42\u00A0500 UZS · Guest 2"));
  EXPECT_EQ(posts().size(), 1U);
}

TEST_F(PaymentModalTest, MoneyWithCentsHasNoQuickAmounts) {
  core::AppConstants::setCurrencyCode("USD");
  openOrder(85);
  showModal(85);
  method("cash");
  EXPECT_FALSE(shown("payment-quick"));
  core::AppConstants::setCurrencyCode("UZS");
}

// The dialog is kept for its screen: opened again for another order it
// starts as a new one would, with that order's callback.
TEST_F(PaymentModalTest, OpenedAgainForAnotherOrderItStartsAsANewOne) {
  openOrder(85000);
  showModal(85000, std::vector<SplitPerson>{{"Guest 1", 50, 42500}, {"Guest 2", 50, 42500}});
  QWidget* first = modal();
  tap(QStringLiteral("payment-person-1"));
  method("card");
  take();
  part<QCheckBox>(QStringLiteral("payment-print-receipt"))->setChecked(false);
  type(QStringLiteral("90000"));
  take();
  ASSERT_TRUE(shown("payment-error"));
  method("cash");
  type(QStringLiteral("42500"));
  take();
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  ASSERT_EQ(paidCalls.size(), 1U);
  const QPointer<QLabel> firstRow = part<QLabel>(QStringLiteral("payment-tender-0"));
  ASSERT_FALSE(firstRow.isNull());

  openOrder(40000);
  std::optional<PaidCall> second;
  PaymentModalInput input{
      .total = 40000,
      .subtotal = 40000,
      .onPaid = [&](bool print, double paid,
                    std::optional<FiscalReceiptResult> fiscal) -> QCoro::Task<PaymentCloseOutcome> {
        second = PaidCall{print, paid, std::move(fiscal)};
        co_return PaymentCloseOutcome::closed;
      }};
  opened = test_support::startTask(
      PaymentModal::open(navigator.top()->content(), *container, std::move(input)));
  ASSERT_EQ(modal(), first);
  ASSERT_TRUE(modal()->isVisible());
  EXPECT_EQ(text("payment-total"), QStringLiteral("Total: 40\u00A0000 UZS"));
  EXPECT_EQ(text("payment-paid"), QStringLiteral("Paid: 0 UZS"));
  EXPECT_EQ(text("payment-remaining"), QStringLiteral("Remaining: 40\u00A0000 UZS"));
  EXPECT_EQ(text("payment-amount"), QStringLiteral("40 000"));
  for (const char* gone :
       {"payment-persons", "payment-tenders-title", "payment-tender-0", "payment-error",
        "payment-notice", "payment-change", "payment-retry", "payment-close-again"}) {
    EXPECT_FALSE(shown(gone)) << gone;
  }
  EXPECT_EQ(part(QStringLiteral("payment-person-0")), nullptr);
  EXPECT_TRUE(part<QCheckBox>(QStringLiteral("payment-print-receipt"))->isChecked());
  EXPECT_FALSE(part<ui_kit::PosButton>(QStringLiteral("payment-method-cash"))->options().outlined);
  EXPECT_TRUE(part<ui_kit::PosButton>(QStringLiteral("payment-method-card"))->options().outlined);
  const QWidget* focused = QApplication::focusWidget();
  EXPECT_FALSE(focused != nullptr && modal()->isAncestorOf(focused));
  tap(QStringLiteral("numpad-key-5"));
  EXPECT_EQ(text("payment-amount"), QStringLiteral("5")) << "a key replaces the remainder";

  type(QStringLiteral("40000"));
  take();
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  EXPECT_TRUE(*opened->value);
  EXPECT_EQ(paidCalls.size(), 1U);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->printReceipt);
  EXPECT_EQ(second->paidTotal, 40000);
  ASSERT_EQ(posts().size(), 1U);
  EXPECT_EQ(decimalAt(posts()[0], "/amount"), 40000.0);
  // Its rows are kept too: the first order's tells the new tender, and the
  // one no tender needs now stays out of sight.
  EXPECT_FALSE(firstRow.isNull());
  EXPECT_EQ(part<QLabel>(QStringLiteral("payment-tender-0")), firstRow.data());
  EXPECT_EQ(text("payment-tender-0"), QStringLiteral("Cash · 40\u00A0000 UZS"));
  EXPECT_FALSE(shown("payment-tender-1"));
}

// The screen's paid panel is kept between its showings: each tells its own
// lines, in the language of the moment, at the height a new panel would have.
TEST_F(PaymentModalTest, ThePaidPanelShownAgainTellsOnlyItsOwnLines) {
  struct Showing {
    const char* language;
    QStringList lines;
    QString title;
  };
  const std::vector<Showing> showings = {
      {"en", {QStringLiteral("receipt sent to printer")}, QStringLiteral("Paid")},
      {"en", {}, QStringLiteral("Paid")},
      {"ru", {QStringLiteral("first"), QStringLiteral("second")}, QStringLiteral("Оплачено")},
      {"en", {QStringLiteral("only")}, QStringLiteral("Paid")},
  };
  QWidget* first = nullptr;
  std::vector<int> heights;
  for (const Showing& showing : showings) {
    SCOPED_TRACE(showing.lines.join(QStringLiteral("|")).toStdString());
    container->read(localeProvider.notifier()).setState(AppLocale{showing.language, std::nullopt});
    auto closed = test_support::startTask(
        showPaidModal(navigator.top()->content(), *container, showing.lines));
    settle();
    auto* panel = navigator.findChild<QWidget*>(QStringLiteral("paid-modal"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    if (first == nullptr) first = panel;
    EXPECT_EQ(panel, first) << "kept for the screen";
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("paid-title"))->text(), showing.title);
    int below = panel->findChild<QLabel*>(QStringLiteral("paid-title"))->geometry().bottom();
    for (qsizetype i = 0; i < showing.lines.size(); ++i) {
      auto* line = panel->findChild<QLabel*>(QStringLiteral("paid-line-%1").arg(i));
      ASSERT_NE(line, nullptr) << i;
      EXPECT_EQ(line->text(), showing.lines[i]);
      EXPECT_GT(line->geometry().top(), below) << "under the title, in order";
      below = line->geometry().bottom();
    }
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("paid-line-%1").arg(showing.lines.size())),
              nullptr);
    auto* done = panel->findChild<ui_kit::PosButton*>(QStringLiteral("paid-close"));
    EXPECT_GT(done->geometry().top(), below);
    heights.push_back(panel->height());
    QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  }
  EXPECT_EQ(heights[3], heights[0]) << "one line, as tall as the first showing";
  EXPECT_LT(heights[1], heights[0]);
  EXPECT_GT(heights[2], heights[0]);
}

// A kept paid panel is made again once the colours it was made in changed,
// and the one it replaces goes with its backdrop.
TEST_F(PaymentModalTest, ThePaidPanelIsMadeAgainInNewColours) {
  ui_kit::AppColorTokens recoloured = ui_kit::AppColorTokens::light();
  recoloured.textPrimary = QColor::fromRgba(0xFF123456);
  struct Showing {
    const char* name;
    ui_kit::AppColorTokens tokens;
    bool samePanel;
  };
  const std::vector<Showing> showings = {
      {"first", ui_kit::AppColorTokens::light(), false},
      {"same colours", ui_kit::AppColorTokens::light(), true},
      {"another text colour", recoloured, false},
      {"those colours again", recoloured, true},
  };
  QPointer<QWidget> previous;
  bool first = true;
  for (const Showing& showing : showings) {
    SCOPED_TRACE(showing.name);
    ui_kit::AppColorsScope::install(&navigator, showing.tokens);
    auto closed =
        test_support::startTask(showPaidModal(navigator.top()->content(), *container, {}));
    settle();
    const auto panels = navigator.findChildren<QWidget*>(QStringLiteral("paid-modal"));
    ASSERT_EQ(panels.size(), 1);
    QWidget* panel = panels[0];
    ASSERT_TRUE(panel->isVisible());
    // A new panel may take the address of the one it replaced.
    if (!first) {
      EXPECT_EQ(!previous.isNull() && panel == previous, showing.samePanel);
    }
    first = false;
    previous = panel;
    EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("paid-title"))
                  ->palette()
                  .color(QPalette::WindowText),
              showing.tokens.textPrimary);
    auto* done = panel->findChild<ui_kit::PosButton*>(QStringLiteral("paid-close"));
    QTest::mouseClick(done, Qt::LeftButton, {}, done->rect().center());
    ASSERT_TRUE(test_support::waitUntil([&] { return closed->done; }));
  }
}

}  // namespace
}  // namespace cashier
