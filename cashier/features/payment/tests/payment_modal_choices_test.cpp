#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "cashier/features/payment/tests/payment_modal_fixture.h"
#include "cashier/features/pos/tests/terminal_json.h"
#include "core/constants/app_constants.h"

namespace cashier {
namespace {

TEST_F(PaymentModalTest, ADebtGoesOnAChosenEmployeeOnceItsKeyIsHeld) {
  userPermissions = {"finance.debts.create"};
  container = makeContainer(client);
  answerStaff({{"e7", "Bekzod"}});
  openOrder(85000);
  showModal(85000);
  method("debt");
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("payment-debtor-customer"); }));
  type(QStringLiteral("85000"));
  take();
  EXPECT_EQ(text("payment-error"), QStringLiteral("Choose who owes the debt"));
  EXPECT_TRUE(posts().empty());
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("payment-debtor-employee"); }));
  pickEmployeeDebtor("Bekzod");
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
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("payment-debtor-customer"); }));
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

TEST_F(PaymentModalTest, ACustomerMadeInTheDebtorPickerBecomesTheDebtor) {
  userPermissions = {"finance.debts.create"};
  container = makeContainer(client);
  answerStaff({{"e7", "Bekzod"}});
  server.route("GET", api("/customers")).answer(PosAnswer::jsonText(200, R"({"items":[]})"));
  server.route("POST", api("/customers"))
      .answer(PosAnswer::jsonText(
          201, R"({"id":"c5","name":"Aziza Karimova","phone":"+998901234567",)"
               R"("createdAt":"2025-03-01T08:00:00Z","updatedAt":"2025-03-01T08:00:00Z"})"));
  openOrder(85000);
  showModal(85000);
  method("debt");
  ASSERT_TRUE(test_support::waitUntil([&] { return shown("payment-debtor-customer"); }));
  tap(QStringLiteral("payment-debtor-customer"));
  const auto find = [&](const char* key) {
    return navigator.findChild<QWidget*>(QLatin1String(key));
  };
  const auto pressKey = [&](const char* key) {
    ASSERT_TRUE(test_support::waitUntil([&] { return find(key) != nullptr; })) << key;
    auto* button = qobject_cast<QAbstractButton*>(find(key));
    ASSERT_NE(button, nullptr) << key;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  };
  pressKey("attach-customer-add");
  ASSERT_TRUE(test_support::waitUntil([&] { return find("create-customer-name") != nullptr; }));
  qobject_cast<QLineEdit*>(find("create-customer-name"))->setText(QStringLiteral("Aziza Karimova"));
  qobject_cast<QLineEdit*>(find("create-customer-phone"))->setText(QStringLiteral("+998901234567"));
  pressKey("create-customer-save");
  ASSERT_TRUE(test_support::waitUntil([&] { return find("attach-customer-modal") == nullptr; }));
  settle();
  EXPECT_EQ(find("create-customer-sheet"), nullptr);
  EXPECT_EQ(text("payment-debtor"), QStringLiteral("Debtor: Aziza Karimova"));

  type(QStringLiteral("85000"));
  take();
  ASSERT_EQ(posts().size(), 1U);
  EXPECT_EQ(textIn(posts()[0], "debtorId"), "c5");
  EXPECT_EQ(textIn(posts()[0], "debtorType"), "CUSTOMER");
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

}  // namespace
}  // namespace cashier
