// The payment dialog's split persons, money with cents, and a dialog opened
// again for another order.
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

// Tapping the second person puts that share, 42 500, on the keypad without a digit typed. Taken by
// card, it is half of 85 000, and its row names the person it was taken for.
TEST_F(PaymentModalTest, SplitPersonsShowTheirSharesAndATapTypesOne) {
  openOrder(85000);
  showModal(85000, std::vector<SplitPerson>{{"Guest 1", 50, 42500}, {"Guest 2", 50, 42500}});
  auto* first = part<ui_kit::PosButton>(QStringLiteral("payment-person-0"));
  ASSERT_NE(first, nullptr);
  // Money labels group thousands with a no-break space, so the expected text has to spell out
  // U+00A0.
  EXPECT_EQ(first->options().label, QStringLiteral("Guest 1 — 42\u00A0500 UZS"));
  tap(QStringLiteral("payment-person-1"));
  EXPECT_EQ(text("payment-amount"), QStringLiteral("42 500"));
  method("card");
  take();
  EXPECT_EQ(text("payment-tender-0"), QStringLiteral("Card · 42\u00A0500 UZS · Guest 2"));
  EXPECT_EQ(posts().size(), 1U);
}

TEST_F(PaymentModalTest, MoneyWithCentsHasNoQuickAmounts) {
  // The currency is shared by the whole process, so it is set before the dialog opens and put back
  // at the end, or later tests expecting UZS would fail. The check between is an EXPECT, which
  // lets the test reach the reset even when it fails.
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
  // The first run leaves behind as much as it can: a split, a card tender, an unticked receipt
  // box, an error and a finished payment. The second opening must show none of it.
  openOrder(85000);
  showModal(85000, std::vector<SplitPerson>{{"Guest 1", 50, 42500}, {"Guest 2", 50, 42500}});
  QWidget* first = modal();
  tap(QStringLiteral("payment-person-1"));
  method("card");
  take();
  part<QCheckBox>(QStringLiteral("payment-print-receipt"))->setChecked(false);
  // Card has taken 42 500 of 85 000, so 90 000 is above the 42 500 left and is refused, which puts
  // up the error line.
  type(QStringLiteral("90000"));
  take();
  ASSERT_TRUE(shown("payment-error"));
  method("cash");
  type(QStringLiteral("42500"));
  take();
  ASSERT_TRUE(test_support::waitUntil([&] { return opened->done; }));
  ASSERT_EQ(paidCalls.size(), 1U);
  // A QPointer turns null once its label is destroyed, so the checks at the end can tell a kept
  // row from a new one.
  const QPointer<QLabel> firstRow = part<QLabel>(QStringLiteral("payment-tender-0"));
  ASSERT_FALSE(firstRow.isNull());

  openOrder(40000);
  // This callback writes here and not to `paidCalls`, so a call to the first order's callback
  // would show as a second entry there. showModal() is passed over for that reason.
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
  // The same widget must be back, not an equal one.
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
  // The person buttons must be gone altogether, not just hidden.
  EXPECT_EQ(part(QStringLiteral("payment-person-0")), nullptr);
  EXPECT_TRUE(part<QCheckBox>(QStringLiteral("payment-print-receipt"))->isChecked());
  EXPECT_FALSE(part<ui_kit::PosButton>(QStringLiteral("payment-method-cash"))->options().outlined);
  EXPECT_TRUE(part<ui_kit::PosButton>(QStringLiteral("payment-method-card"))->options().outlined);
  const QWidget* focused = QApplication::focusWidget();
  EXPECT_FALSE(focused != nullptr && modal()->isAncestorOf(focused));
  // The amount starts as the remainder, 40 000, and the first key starts a new number: 5, not 400
  // 005.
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
  // One label serves both openings: it told of the first order's card tender and now tells of the
  // second's cash one.
  EXPECT_EQ(part<QLabel>(QStringLiteral("payment-tender-0")), firstRow.data());
  EXPECT_EQ(text("payment-tender-0"), QStringLiteral("Cash · 40\u00A0000 UZS"));
  EXPECT_FALSE(shown("payment-tender-1"));
}

}  // namespace
}  // namespace cashier
