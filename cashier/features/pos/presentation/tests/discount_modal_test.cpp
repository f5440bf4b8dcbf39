// The discount dialog: its pure reading of the typed text, its fields, chips,
// tabs and footer as an operator drives them, and the manager's approval
// against the POS-server double.
#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/features/pos/presentation/modals/discount_modal.h"
#include "cashier/features/pos/presentation/tests/money_modals_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/constants/app_constants.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

TEST(DiscountDraftTest, ReadsTheTypedTextAgainstTheSubtotal) {
  // A null discountName skips the build of the applied discount, as in the rows with an error, a
  // zero or a fixed amount.
  struct Case {
    const char* name;
    DiscountInput input;
    const char* text;
    double subtotal;
    std::optional<DiscountInputError> error;
    double amount;
    const char* discountName;
  };
  // Both limits are inclusive: 100 percent and an amount of 150000 on 150000 pass, 150001 does
  // not. 12.5 percent of 99999 is 12499.875 and becomes 12500. A percent below one counts too: 0.5
  // of 150000 gives 750. Zero and empty text are no errors, they just yield no amount.
  const std::vector<Case> cases = {
      {"ten percent", DiscountInput::percent, "10", 150000, std::nullopt, 15000, "10%"},
      {"a fraction rounded as money", DiscountInput::percent, "12.5", 99999, std::nullopt, 12500,
       "12.5%"},
      {"half a percent", DiscountInput::percent, "0.5", 150000, std::nullopt, 750, "0.5%"},
      {"the whole subtotal", DiscountInput::percent, "100", 80000, std::nullopt, 80000, "100%"},
      {"spaces around", DiscountInput::percent, " 15 ", 1000, std::nullopt, 150, "15%"},
      {"over a hundred", DiscountInput::percent, "150", 1000, DiscountInputError::percentOverLimit,
       0, nullptr},
      {"several points", DiscountInput::percent, "1.2.3", 1000, DiscountInputError::notANumber, 0,
       nullptr},
      {"a comma is no decimal here", DiscountInput::percent, "1,5", 1000,
       DiscountInputError::notANumber, 0, nullptr},
      {"an amount as typed", DiscountInput::price, "12345", 150000, std::nullopt, 12345, nullptr},
      {"the amount of the subtotal", DiscountInput::price, "150000", 150000, std::nullopt, 150000,
       nullptr},
      {"an amount over the subtotal", DiscountInput::price, "150001", 150000,
       DiscountInputError::priceOverSubtotal, 0, nullptr},
      {"zero percent", DiscountInput::percent, "0", 1000, std::nullopt, 0, nullptr},
      {"zero amount", DiscountInput::price, "0", 1000, std::nullopt, 0, nullptr},
      {"empty", DiscountInput::price, "", 1000, std::nullopt, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DiscountDraft draft =
        computeDiscountDraft(c.input, QString::fromUtf8(c.text), c.subtotal);
    EXPECT_EQ(draft.error, c.error);
    EXPECT_DOUBLE_EQ(draft.amount, c.amount);
    // Unreadable text leaves the draft with no input kind. A value over its limit keeps both kind
    // and value, with the amount at zero, so it remains known which field went too far.
    if (c.error == DiscountInputError::notANumber) {
      EXPECT_EQ(draft.input, std::nullopt);
    }
    if (c.error == DiscountInputError::percentOverLimit ||
        c.error == DiscountInputError::priceOverSubtotal) {
      EXPECT_EQ(draft.input, c.input);
      EXPECT_GT(draft.value, 0);
    }
    // The name is built from the number read, not from the typed text: " 15 " becomes "15%".
    // Approval is not part of this step, so both approval fields stay at their defaults.
    if (c.discountName != nullptr) {
      const core::AppliedDiscount applied = buildAppliedDiscount(draft, "id-1");
      EXPECT_EQ(applied.discount.name, c.discountName);
      EXPECT_EQ(applied.discount.type, core::DiscountType::percentage);
      EXPECT_EQ(applied.discount.id, "id-1");
      EXPECT_DOUBLE_EQ(applied.discountAmount, c.amount);
      EXPECT_FALSE(applied.discount.requiresApproval);
      EXPECT_EQ(applied.approvedBy, std::nullopt);
    }
  }
  EXPECT_EQ(_plainNumber(10), QStringLiteral("10"));
  EXPECT_EQ(_plainNumber(12.5), QStringLiteral("12.5"));
  // In binary the sum is slightly more than 0.3, and printing it in full would show a long tail of
  // digits. The first check likewise guards against "10.0".
  EXPECT_EQ(_plainNumber(0.1 + 0.2), QStringLiteral("0.3"));
}

TEST(DiscountDraftTest, ReadsTheSameInEveryLocale) {
  // A default-constructed QLocale copies the current default, which makes it the value to put
  // back. It is restored before the checks, so later tests do not run under the Russian one.
  const QLocale before;
  // Russian writes decimals with a comma. Reading "12.5" by the default locale could fail, while
  // the expected result is 12.5 percent of 1000, that is 125.
  QLocale::setDefault(QLocale(QLocale::Russian));
  const DiscountDraft draft =
      computeDiscountDraft(DiscountInput::percent, QStringLiteral("12.5"), 1000);
  QLocale::setDefault(before);
  EXPECT_EQ(draft.error, std::nullopt);
  EXPECT_DOUBLE_EQ(draft.amount, 125);
}

using DiscountModalTest = MoneyModalsTest;

// Declared at namespace scope, which lets the case table below hold references to them.
const QString kPercent = QStringLiteral("discount-percent-field");
const QString kPrice = QStringLiteral("discount-price-field");

TEST_F(DiscountModalTest, OneFieldCountsAtATime) {
  openDiscount(150000);
  EXPECT_TRUE(filled(QStringLiteral("discount-tab-standard")));
  EXPECT_FALSE(visible(QStringLiteral("discount-apply")));
  EXPECT_FALSE(visible(QStringLiteral("discount-remove")));
  screenshot("discount_empty_en");

  // Ten percent of 150000 is 15000. The digits are grouped by a non-breaking space, so a plain
  // space in the expected text would not match.
  typeInto(kPercent, QStringLiteral("10"));
  EXPECT_EQ(text(QStringLiteral("discount-amount")), QString::fromUtf8("-15\u00A0000 UZS"));
  EXPECT_EQ(text(QStringLiteral("discount-mode-note")),
            QStringLiteral("Percentage discount applies"));
  screenshot("discount_footer_en");

  // Typing into one field empties the other, and the note follows the field that counts now.
  typeInto(kPrice, QStringLiteral("2"));
  EXPECT_EQ(text(kPercent), QString());
  EXPECT_EQ(text(QStringLiteral("discount-mode-note")),
            QStringLiteral("Fixed-amount discount applies"));
  // Erasing the amount does not bring the earlier percent back; with both fields empty there is
  // nothing to apply.
  erase(kPrice);
  EXPECT_FALSE(visible(QStringLiteral("discount-apply")));
  EXPECT_EQ(text(kPercent), QString());

  tap(QStringLiteral("discount-chip-percent-10"));
  EXPECT_EQ(text(kPercent), QStringLiteral("10"));
  // The chip leaves the cursor behind its text. That is why the "5" typed next makes "105" and not
  // "510".
  EXPECT_EQ(part<QLineEdit>(kPercent)->cursorPosition(), 2);
  EXPECT_TRUE(filled(QStringLiteral("discount-chip-percent-10")));
  EXPECT_FALSE(filled(QStringLiteral("discount-chip-percent-5")));
  typeInto(kPercent, QStringLiteral("5"));
  EXPECT_EQ(text(kPercent), QStringLiteral("105"));
  // A chip is filled only while the field holds its value, so one more digit clears it.
  EXPECT_FALSE(filled(QStringLiteral("discount-chip-percent-10")));
  EXPECT_EQ(text(QStringLiteral("discount-percent-error")),
            QStringLiteral("Percent must be between 1 and 100"));
  EXPECT_FALSE(visible(QStringLiteral("discount-apply")));
  screenshot("discount_error_en");

  // A price chip acts like typing an amount: the percent goes, and its error with it.
  tap(QStringLiteral("discount-chip-price-20000"));
  EXPECT_EQ(text(kPercent), QString());
  EXPECT_EQ(text(kPrice), QStringLiteral("20000"));
  EXPECT_TRUE(filled(QStringLiteral("discount-chip-price-20000")));
  EXPECT_EQ(text(QStringLiteral("discount-percent-error")), QString());
  tap(QStringLiteral("discount-apply"));
  ASSERT_TRUE(closed(shown));
  ASSERT_EQ(applied.size(), 1U);
  EXPECT_EQ(applied[0].discount.type, core::DiscountType::fixed);
  EXPECT_DOUBLE_EQ(applied[0].discountAmount, 20000);
  // The id is made while the dialog runs and cannot be foreseen, so only its length is checked.
  EXPECT_EQ(applied[0].discount.id.size(), 36U);
}

TEST_F(DiscountModalTest, BadInputShowsUnderItsFieldAndHidesTheFooter) {
  struct Case {
    // A reference, so it must name a string that outlives the table, as the constants above do.
    const QString& field;
    const char* typed;
    const char* errorKey;
    QString error;
  };
  // A bare zero is treated apart from bad input: it shows no message, yet the footer stays hidden
  // because there is nothing to take off. 150001 is one over the 150000 the dialog is opened with.
  const std::vector<Case> cases = {
      {kPercent, "150", "discount-percent-error",
       QStringLiteral("Percent must be between 1 and 100")},
      {kPercent, "1.2.3", "discount-percent-error", QStringLiteral("Invalid number")},
      {kPrice, "150001", "discount-price-error",
       QString::fromUtf8("Discount cannot exceed the bill total (150\u00A0000 UZS)")},
      {kPercent, "0", "discount-percent-error", QString()},
      {kPrice, "0", "discount-price-error", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    openDiscount(150000);
    typeInto(c.field, QString::fromUtf8(c.typed));
    EXPECT_EQ(text(QString::fromUtf8(c.errorKey)), c.error);
    EXPECT_FALSE(visible(QStringLiteral("discount-apply")));
    tap(QStringLiteral("discount-close"));
    ASSERT_TRUE(closed(shown));
  }
  // Checked after the loop, so it covers the five openings together.
  EXPECT_TRUE(applied.empty());
}

TEST_F(DiscountModalTest, TheAmountFieldTakesWhatTheCurrencyCounts) {
  struct Case {
    const char* currency;
    const char* typed;
    const char* kept;
    bool chips;
  };
  // UZS takes whole amounts, so both separators of "12.5,3" are dropped and "1253" remains. USD
  // takes two decimals: a comma turns into a point, a second point is refused, and the third
  // decimal of "1.234" is cut off. The preset amounts are offered for UZS alone.
  const std::vector<Case> cases = {
      {"UZS", "12.5,3", "1253", true},
      {"USD", "12,5", "12.5", false},
      {"USD", "12.5.", "12.5", false},
      {"USD", "1.234", "1.23", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.currency) + " " + c.typed);
    // The currency is a static setting rather than part of the dialog, so it is set before each
    // opening.
    core::AppConstants::setCurrencyCode(c.currency);
    openDiscount(100000);
    typeInto(kPrice, QString::fromUtf8(c.typed));
    EXPECT_EQ(text(kPrice), QString::fromUtf8(c.kept));
    // The cursor must stay at the end after the text was corrected. strlen counts bytes, which
    // equals characters here because the kept texts are plain ASCII.
    EXPECT_EQ(part<QLineEdit>(kPrice)->cursorPosition(), static_cast<int>(std::strlen(c.kept)));
    EXPECT_EQ(part(QStringLiteral("discount-chip-price-20000")) != nullptr, c.chips);
    if (std::string(c.currency) == "USD" && std::string(c.typed) == "12,5") {
      screenshot("discount_usd_en");
    }
    tap(QStringLiteral("discount-close"));
    ASSERT_TRUE(closed(shown));
  }
}

TEST_F(DiscountModalTest, ThePromoTabHidesTheFooterAndFindsNoCode) {
  openDiscount(150000);
  typeInto(kPercent, QStringLiteral("10"));
  ASSERT_TRUE(visible(QStringLiteral("discount-apply")));
  // The percent typed before is still valid; the footer goes because the promo tab has nothing to
  // apply.
  tap(QStringLiteral("discount-tab-promo"));
  EXPECT_TRUE(filled(QStringLiteral("discount-tab-promo")));
  EXPECT_FALSE(visible(QStringLiteral("discount-apply")));
  EXPECT_FALSE(visible(kPercent));
  EXPECT_FALSE(part<QAbstractButton>(QStringLiteral("discount-promo-check"))->isEnabled());
  // Two spaces are enough to enable the check button, so it looks at whether there is text and
  // does not trim it.
  typeInto(QStringLiteral("discount-promo-field"), QStringLiteral("  "));
  EXPECT_TRUE(part<QAbstractButton>(QStringLiteral("discount-promo-check"))->isEnabled());
  // Typing adds to what the field holds, so the spaces are erased before the code is entered.
  erase(QStringLiteral("discount-promo-field"));
  typeInto(QStringLiteral("discount-promo-field"), QStringLiteral("summer"));
  tap(QStringLiteral("discount-promo-check"));
  EXPECT_EQ(text(QStringLiteral("discount-promo-error")), QStringLiteral("Promo code not found"));
  screenshot("discount_promo_en");
  // One more character withdraws the message, since it spoke of the previous code.
  typeInto(QStringLiteral("discount-promo-field"), QStringLiteral("1"));
  EXPECT_EQ(text(QStringLiteral("discount-promo-error")), QString());

  // Each tab keeps its own text across the switch: the percent returns with its footer, and the
  // promo field still holds "summer1".
  tap(QStringLiteral("discount-tab-standard"));
  EXPECT_EQ(text(kPercent), QStringLiteral("10"));
  EXPECT_TRUE(visible(QStringLiteral("discount-apply")));
  tap(QStringLiteral("discount-tab-promo"));
  EXPECT_EQ(text(QStringLiteral("discount-promo-field")), QStringLiteral("summer1"));
  EXPECT_TRUE(applied.empty());
}

TEST_F(DiscountModalTest, TheBoxAsksAnAdministratorWhoseNameGoesWithTheDiscount) {
  const EmployeeRow zarina{"e9", "Zarina", "admin", "9034"};
  // The cashier is given a permission to edit orders and is refused all the same, which shows that
  // the role decides.
  const EmployeeRow dilnoza{"e1", "Dilnoza", "cashier", "4821", {"orders.orders.edit"}};
  openDiscount(150000);
  typeInto(kPercent, QStringLiteral("10"));
  part<QCheckBox>(QStringLiteral("discount-approval"))->click();
  tap(QStringLiteral("discount-apply"));
  ASSERT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
  // The opening animation is waited out, so that the picture shows the dialog at rest.
  ASSERT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
  EXPECT_EQ(modal()->findChild<QLabel*>(QStringLiteral("approval-title"))->text(),
            QStringLiteral("Manager approval"));
  screenshot("discount_approval_en");

  // Cancelled: the discount dialog stands as it was.
  QTest::mouseClick(cancel(), Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] { return modal() == nullptr; }));
  EXPECT_FALSE(shown->done);
  EXPECT_EQ(text(kPercent), QStringLiteral("10"));
  EXPECT_TRUE(part<QCheckBox>(QStringLiteral("discount-approval"))->isChecked());

  // A cashier's PIN is refused inside the approval dialog.
  answerUser(dilnoza);
  tap(QStringLiteral("discount-apply"));
  ASSERT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
  // The fourth digit submits the PIN without a button. A refusal keeps the approval dialog open,
  // so the next PIN is typed straight into it.
  typeAndSettle(QStringLiteral("4821"));
  EXPECT_EQ(error(), QStringLiteral("Only admin can approve (Dilnoza — Cashier)"));
  EXPECT_TRUE(applied.empty());

  // The server's reply is switched before the digits are typed, because the last digit already
  // asks for it.
  answerUser(zarina);
  type(QStringLiteral("9034"));
  ASSERT_TRUE(closed(shown));
  // An accepted PIN closes both dialogs, and the approver's name travels with the discount.
  EXPECT_EQ(modal(), nullptr);
  ASSERT_EQ(applied.size(), 1U);
  EXPECT_EQ(applied[0].approvedBy, "Zarina");
  EXPECT_EQ(applied[0].discount.name, "10%");
  EXPECT_DOUBLE_EQ(applied[0].discountAmount, 15000);
  // One check for each PIN typed; the cancelled opening sent none.
  EXPECT_EQ(pinChecks(), 2U);
}

TEST_F(DiscountModalTest, AWrongPinAppliesNothing) {
  answerPin(test_support::PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})"));
  openDiscount(150000);
  typeInto(kPrice, QStringLiteral("5000"));
  part<QCheckBox>(QStringLiteral("discount-approval"))->click();
  tap(QStringLiteral("discount-apply"));
  ASSERT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
  typeAndSettle(QStringLiteral("1111"));
  EXPECT_EQ(error(), QStringLiteral("Wrong PIN"));
  // A wrong PIN does not end the discount dialog either: its result is still pending, so the
  // operator can try again or leave.
  EXPECT_FALSE(shown->done);
  EXPECT_TRUE(applied.empty());
}

TEST_F(DiscountModalTest, TheRemoveButtonShowsOnlyOverADiscount) {
  // The second argument is the discount already on the bill. At zero the button does not exist at
  // all, hence the null check instead of one for visibility.
  openDiscount(150000, 0);
  EXPECT_EQ(part(QStringLiteral("discount-remove")), nullptr);
  tap(QStringLiteral("discount-close"));
  ASSERT_TRUE(closed(shown));

  openDiscount(150000, 15000);
  EXPECT_TRUE(visible(QStringLiteral("discount-remove")));
  screenshot("discount_remove_en");
  tap(QStringLiteral("discount-remove"));
  ASSERT_TRUE(closed(shown));
  // Removal is reported by its own callback and not as an applied discount of zero.
  EXPECT_EQ(removals, 1);
  EXPECT_TRUE(applied.empty());
}

TEST_F(DiscountModalTest, TheCardTakesTheNarrowOrWideFormAndClearsTheKeyboard) {
  struct Case {
    const char* name;
    QSize window;
    int keyboard;
    bool narrow;
  };
  // The keyboard case has the wide form but only half its window free, which makes height the
  // limit there.
  const std::vector<Case> cases = {
      {"wide", {1024, 768}, 0, false},
      {"narrow", {420, 800}, 0, true},
      {"keyboard", {1024, 600}, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    navigator.resize(c.window);
    // Window size and keyboard inset are in place before the dialog opens, so its first layout
    // already reckons with them.
    container.read(virtualKeyboardInsetProvider.notifier()).set(c.keyboard);
    auto* modal = openDiscount(150000, 15000);
    typeInto(kPercent, QStringLiteral("10"));
    // Sizes are read once the animations have ended; halfway through they could differ.
    ASSERT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
    EXPECT_EQ(modal->frame().narrow, c.narrow);
    if (c.narrow) {
      // For the 420 pixel window this gives 399.
      EXPECT_EQ(modal->width(), qRound(c.window.width() * 0.95));
    }
    // Height left after the keyboard and the margins: 768 - 80 = 688 for the wide case, 800 - 48 =
    // 752 for the narrow one, 600 - 300 - 80 = 220 with the keyboard. Only in the last is the
    // content expected to fill it exactly, so the card shrinks to the space and no further.
    const int room = c.window.height() - c.keyboard - (c.narrow ? 48 : 80);
    EXPECT_LE(modal->sizeHint().height(), room);
    if (c.keyboard > 0) {
      EXPECT_EQ(modal->sizeHint().height(), room);
    }
    screenshot(std::string("discount_") + c.name + "_en");
    tap(QStringLiteral("discount-close"));
    ASSERT_TRUE(closed(shown));
  }
}

TEST_F(DiscountModalTest, SpeaksUzbekCyrillic) {
  container.read(localeProvider.notifier()).setState(AppLocale{"uz", "Cyrl"});
  openDiscount(150000, 15000);
  typeInto(kPercent, QStringLiteral("150"));
  EXPECT_EQ(text(QStringLiteral("discount-percent-error")),
            QStringLiteral("Фоиз 1 дан 100 гача бўлиши керак"));
  screenshot("discount_error_uz_cyrl");
  // Without erasing first, the new digits would join the old ones as "15010" and the error would
  // stay.
  erase(kPercent);
  typeInto(kPercent, QStringLiteral("10"));
  EXPECT_EQ(text(QStringLiteral("discount-mode-note")), QStringLiteral("Фоиз чегирмаси қўлланади"));
  screenshot("discount_footer_uz_cyrl");
}

}  // namespace
}  // namespace cashier
