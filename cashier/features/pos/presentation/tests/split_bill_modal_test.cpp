// The split dialog: its shares, its count controls and prompt, its renamed
// persons and its list of up to a thousand rows, as a cashier drives them.
#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/presentation/modals/split_bill_modal.h"
#include "cashier/features/pos/presentation/tests/money_modals_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/constants/app_constants.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

using SplitBillModalTest = MoneyModalsTest;

// Leaves the labels out and keeps the order, so the shares can be compared with a plain list.
std::vector<double> amountsOf(const std::vector<SplitPerson>& persons) {
  std::vector<double> out;
  for (const auto& p : persons) out.push_back(p.amount);
  return out;
}

TEST_F(SplitBillModalTest, OpensWithTwoNumberedPersonsAtHalfEach) {
  auto* modal = openSplit(1000);
  ASSERT_EQ(modal->persons().size(), 2U);
  for (std::size_t i = 0; i < 2; ++i) {
    // Labels count from 1 while the widgets' names count from 0: "split-person-percent-0" belongs
    // to "1-kishi". The label keeps this form although the button below speaks English.
    EXPECT_EQ(modal->persons()[i].label, std::to_string(i + 1) + "-kishi");
    EXPECT_EQ(text(QStringLiteral("split-person-percent-%1").arg(i)), QStringLiteral("50.0%"));
  }
  EXPECT_TRUE(filled(QStringLiteral("split-quick-2")));
  EXPECT_FALSE(filled(QStringLiteral("split-quick-3")));
  EXPECT_EQ(part<ui_kit::PosButton>(QStringLiteral("split-count"))->options().label,
            QStringLiteral("2 people"));
  screenshot("split_2_en");
}

TEST_F(SplitBillModalTest, SharesPutTheRemainderOnTheLast) {
  struct Case {
    const char* currency;
    double total;
    int persons;
    std::vector<double> amounts;
  };
  // All shares but the last are cut down to the currency's step, and the last takes what is left.
  // 1000 UZS by three gives 333 twice and 334; 10.00 USD gives 3.33 twice and 3.34. A fraction in
  // a UZS total also stays with the last, so 100.50 by two is 50 and 50.50.
  const std::vector<Case> cases = {
      {"UZS", 1000, 3, {333, 333, 334}}, {"USD", 10.00, 3, {3.33, 3.33, 3.34}},
      {"UZS", 101, 2, {50, 51}},         {"UZS", 100.50, 2, {50, 50.50}},
      {"UZS", 0, 4, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.total));
    // The currency is set for the whole program, and before the dialog opens, since the step of
    // the shares depends on it.
    core::AppConstants::setCurrencyCode(c.currency);
    auto* modal = openSplit(c.total);
    tap(QStringLiteral("split-quick-%1").arg(c.persons));
    EXPECT_TRUE(filled(QStringLiteral("split-quick-%1").arg(c.persons)));
    const std::vector<double> got = amountsOf(modal->persons());
    ASSERT_EQ(got.size(), c.amounts.size());
    // Shares such as 3.34 have no exact double, so they are compared with a small tolerance.
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.amounts[i], 1e-9) << i;
    if (c.persons == 3) {
      // The percent is the even share, 100 / 3, and not the amount's part of the total: the last
      // person pays 334 of 1000, which would read 33.4%.
      EXPECT_EQ(text(QStringLiteral("split-person-percent-2")), QStringLiteral("33.3%"));
    }
    // Each dialog has to be gone before the next case opens its own, or the lookups by name could
    // find the old one.
    tap(QStringLiteral("split-close"));
    ASSERT_TRUE(closed(shown));
  }
  // Five dialogs were closed without a confirm, so no split may have been handed over.
  EXPECT_TRUE(split.empty());
}

TEST_F(SplitBillModalTest, TheStepperStaysBetweenTwoAndAThousand) {
  auto* modal = openSplit(1000);
  // The dialog opens at two, the lower limit, so this tap must do nothing. From there two taps up
  // and one down give 4 and then 3.
  tap(QStringLiteral("split-minus"));
  EXPECT_EQ(modal->persons().size(), 2U);
  tap(QStringLiteral("split-plus"));
  tap(QStringLiteral("split-plus"));
  EXPECT_EQ(modal->persons().size(), 4U);
  tap(QStringLiteral("split-minus"));
  EXPECT_EQ(modal->persons().size(), 3U);
  // The count is set directly, as getting from 3 to the upper limit by the stepper would take 997
  // taps.
  modal->_setSplitCount(1000);
  tap(QStringLiteral("split-plus"));
  EXPECT_EQ(modal->persons().size(), 1000U);
}

TEST_F(SplitBillModalTest, ThePromptClampsWhatIsTyped) {
  struct Case {
    const char* typed;
    bool enter;
    std::size_t persons;
  };
  // 0 and 1 rise to 2, and 1500 falls to 1000. Empty input keeps the 4 set before the prompt
  // opens, and a number too long for 64 bits counts as very large, not as unreadable. Both ways of
  // accepting, the Return key and the OK button, are used.
  const std::vector<Case> cases = {
      {"0", false, 2}, {"1", true, 2}, {"1500", false, 1000},
      {"7", true, 7},  {"", false, 4}, {"99999999999999999999999", true, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* modal = openSplit(1000);
    // Four is neither limit nor the opening count, so a prompt that changed nothing can be told
    // from one that clamped or reset.
    tap(QStringLiteral("split-quick-4"));
    tap(QStringLiteral("split-count"));
    ASSERT_TRUE(test_support::waitUntil([&] { return part(QStringLiteral("split-prompt")); }));
    ASSERT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
    auto* field = part<QLineEdit>(QStringLiteral("split-prompt-field"));
    EXPECT_EQ(field->text(), QStringLiteral("4"));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->placeholderText(), QString::fromUtf8("2\u20131000"));
    if (std::string(c.typed) == "7") screenshot("split_prompt_en");
    field->clear();
    // The "x-" typed after each value must be dropped by the field, so neither a letter nor a
    // minus sign gets as far as the reading of the count.
    typeInto(QStringLiteral("split-prompt-field"),
             QString::fromUtf8(c.typed) + QStringLiteral("x-"));
    EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
    if (c.enter) {
      QTest::keyClick(field, Qt::Key_Return);
    } else {
      tap(QStringLiteral("split-prompt-ok"));
    }
    // The prompt has to be gone before the persons are counted.
    ASSERT_TRUE(
        test_support::waitUntil([&] { return part(QStringLiteral("split-prompt")) == nullptr; }));
    EXPECT_EQ(modal->persons().size(), c.persons);
    tap(QStringLiteral("split-close"));
    ASSERT_TRUE(closed(shown));
  }
  // The reader is also called directly with text the field wouldn't let through. Spaces around a
  // number are ignored, an exponent is no number, and twenty nines stop at the largest int64_t,
  // which the clamp then brings down to 1000.
  EXPECT_EQ(_CountPromptDialog::readCount(QStringLiteral(" 12 ")), 12);
  EXPECT_EQ(_CountPromptDialog::readCount(QStringLiteral("1e3")), std::nullopt);
  EXPECT_EQ(_CountPromptDialog::readCount(QStringLiteral("99999999999999999999")),
            std::numeric_limits<int64_t>::max());
}

TEST_F(SplitBillModalTest, ThePromptsCancelChangesNothing) {
  auto* modal = openSplit(1000);
  // Three is not the opening count, so a cancel that reset the dialog to two would show.
  tap(QStringLiteral("split-quick-3"));
  tap(QStringLiteral("split-count"));
  ASSERT_TRUE(test_support::waitUntil([&] { return part(QStringLiteral("split-prompt")); }));
  tap(QStringLiteral("split-prompt-cancel"));
  ASSERT_TRUE(
      test_support::waitUntil([&] { return part(QStringLiteral("split-prompt")) == nullptr; }));
  EXPECT_EQ(modal->persons().size(), 3U);
}

TEST_F(SplitBillModalTest, ConfirmPassesTheNamesAsTypedAndACountChangeResetsThem) {
  auto* modal = openSplit(1000);
  tap(QStringLiteral("split-quick-3"));
  // The text is added to what the field already holds, hence "1-kishi Aziz" with the typed space
  // kept.
  typeInto(QStringLiteral("split-person-0"), QStringLiteral(" Aziz"));
  ASSERT_EQ(modal->persons()[0].label, "1-kishi Aziz");
  // Going to two and back to three makes new persons, so the first one's typed name is gone even
  // though that person was within both counts.
  tap(QStringLiteral("split-quick-2"));
  tap(QStringLiteral("split-quick-3"));
  EXPECT_EQ(modal->persons()[0].label, "1-kishi");
  // Clearing first replaces the numbered label instead of adding to it; the name is then passed on
  // without any number.
  part<QLineEdit>(QStringLiteral("split-person-2"))->clear();
  typeInto(QStringLiteral("split-person-2"), QStringLiteral("Nodira"));
  tap(QStringLiteral("split-confirm"));
  ASSERT_TRUE(closed(shown));
  ASSERT_EQ(split.size(), 1U);
  ASSERT_EQ(split[0].size(), 3U);
  EXPECT_EQ(split[0][2].label, "Nodira");
  EXPECT_EQ(split[0][1].label, "2-kishi");
  EXPECT_EQ(amountsOf(split[0]), (std::vector<double>{333, 333, 334}));
}

TEST_F(SplitBillModalTest, AThousandPersonsMakeOnlyTheRowsInView) {
  // A million between a thousand gives 1000 and 0.1% each, the values checked in the first and
  // last rows.
  auto* modal = openSplit(1'000'000);
  modal->_setSplitCount(1000);
  ASSERT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
  auto* list = part<LazyRowList>(QStringLiteral("split-persons"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 1000);
  // The list knows of all 1000 rows but makes widgets only for those near the view. This must hold
  // after the jump to the end too, so rows left behind have to be let go.
  EXPECT_LT(list->madeRows().size(), 20U);
  EXPECT_EQ(text(QStringLiteral("split-person-percent-0")), QStringLiteral("0.1%"));
  screenshot("split_1000_en");
  typeInto(QStringLiteral("split-person-1"), QStringLiteral("!"));
  list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
  EXPECT_LT(list->madeRows().size(), 20U);
  // With its row gone, the typed name can only come back from what the dialog itself keeps.
  EXPECT_EQ(part(QStringLiteral("split-person-1")), nullptr);
  EXPECT_EQ(text(QStringLiteral("split-person-amount-999")),
            QString::fromStdString(core::formatCurrency(1000)));
  list->verticalScrollBar()->setValue(0);
  // A name typed before the row left the view comes back with it.
  EXPECT_EQ(text(QStringLiteral("split-person-1")), QStringLiteral("2-kishi!"));
}

TEST_F(SplitBillModalTest, ATotalThatIsNoNumberGivesNobodyToConfirm) {
  // NaN compares false with every number, so a check such as "total < 0" would let it through; the
  // dialog has to end up with no persons at all.
  auto* modal = openSplit(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(modal->persons().empty());
  EXPECT_EQ(part(QStringLiteral("split-person-0")), nullptr);
  EXPECT_FALSE(part<QAbstractButton>(QStringLiteral("split-confirm"))->isEnabled());
  // The tap on the disabled button must leave the dialog open, with nothing confirmed.
  tap(QStringLiteral("split-confirm"));
  EXPECT_FALSE(shown->done);
}

TEST_F(SplitBillModalTest, SpeaksUzbekCyrillic) {
  // The language is set before the dialog opens, so it is built with these strings from the start.
  container.read(localeProvider.notifier()).setState(AppLocale{"uz", "Cyrl"});
  openSplit(250000);
  tap(QStringLiteral("split-quick-5"));
  EXPECT_EQ(part<ui_kit::PosButton>(QStringLiteral("split-count"))->options().label,
            QString::fromUtf8("5 киши"));
  // The thousands are parted by a no-break space, U+00A0; an ordinary space here would not match.
  EXPECT_EQ(text(QStringLiteral("split-total")), QString::fromUtf8("Жами: 250\u00A0000 UZS"));
  screenshot("split_5_uz_cyrl");
}

}  // namespace
}  // namespace cashier
