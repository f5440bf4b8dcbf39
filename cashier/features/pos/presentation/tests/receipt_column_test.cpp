// The desktop receipt column on its own over the settings holder: its money
// rows, footer buttons, banners, odd amounts, rebuilds and sizes.
#include "cashier/features/pos/presentation/tests/receipt_panels_fixture.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cashier/features/pos/domain/guest_groups.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/features/pos/presentation/panels/receipt_footer_plan.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "core/constants/app_constants.h"
#include "core/models/order.h"
#include "core/utils/money.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/elided_label.h"
#include "ui_kit/pos_button.h"

namespace cashier::receipt_panels {
namespace {

// Two orders go through one test: the first has a takeaway line and gets the split block, the
// second has dine-in lines only and folds the charge into the subtotal caption. The figures are
// handed in ready-made, so what is checked is how the column words and places them, not the
// arithmetic.
TEST_F(ReceiptPanelsTest, MoneyRowsFollowTheSplitAndTheCharges) {
  // Reads a block as "caption = value" strings, one for each shown child whose object name ends in
  // "-row". A missing or hidden block gives an empty list, so an empty result means that no split
  // is shown.
  const auto rowsOf = [&](const char* key) {
    std::vector<std::string> out;
    auto* block = child<QWidget>(QString::fromLatin1(key));
    if (!block || block->isHidden()) return out;
    for (auto* row : block->findChildren<QWidget*>()) {
      // isHidden() asks only about the row's own hidden state, so the answer doesn't depend on
      // whether the parents are on screen.
      if (row->isHidden() || !row->objectName().endsWith(QLatin1String("-row"))) continue;
      out.push_back(row->findChild<ui_kit::ElidedLabel*>()->text().toStdString() + " = " +
                    row->findChild<QLabel*>()->text().toStdString());
    }
    return out;
  };
  // The last argument splits the takeaway lines off: "a" stays with the guest and "b", made with
  // takeaway set, goes to the takeaway group.
  const auto groups = guestGroups(1, listOf({line("a", 100000), line("b", 20000, 1, true)}), true);
  // 100000 dine-in plus 20000 takeaway is the 120000 subtotal. The charge is 10% of the dine-in
  // part alone, 10000, which makes the total 130000.
  show({.groups = groups,
        .figures = {.subtotal = 120000,
                    .dineInSubtotal = 100000,
                    .takeawaySubtotal = 20000,
                    .serviceCharge = 10000,
                    .servicePercent = 10,
                    .total = 130000}});
  EXPECT_EQ(rowsOf("receipt-split"),
            (std::vector<std::string>{"Order = " + money(100000).toStdString(),
                                      "Service charge (10%) = " + money(10000).toStdString(),
                                      "Takeaway = " + money(20000).toStdString()}));
  // With the split shown, the service charge has its own row, so the subtotal caption doesn't name
  // it.
  EXPECT_EQ(labelText(QStringLiteral("receipt-subtotal-caption")), QStringLiteral("Subtotal"));
  EXPECT_EQ(labelText(QStringLiteral("receipt-discount-value")), money(0)) << "no minus for 0";
  EXPECT_EQ(labelText(QStringLiteral("receipt-service-value")), money(10000));
  EXPECT_TRUE(child<QWidget>(QStringLiteral("receipt-delivery"))->isHidden());

  // No takeaway line this time. 12.5% of 100000 is 12500, and 100000 + 12500 - 5000 gives 107500.
  const auto dineIn = guestGroups(1, listOf({line("a", 100000)}), true);
  show({.groups = dineIn,
        .figures = {.subtotal = 100000,
                    .dineInSubtotal = 100000,
                    .serviceCharge = 12500,
                    .deliveryFee = 0,
                    .deliveryIsFree = true,
                    .servicePercent = 12.5,
                    .discount = 5000,
                    .total = 107500}});
  EXPECT_TRUE(rowsOf("receipt-split").empty());
  // The caption shows the percentage as a whole number, 12.5 as 13, while the amounts stay as they
  // were handed in.
  EXPECT_EQ(labelText(QStringLiteral("receipt-subtotal-caption")),
            QStringLiteral("Subtotal · Service charge (13%)"));
  EXPECT_EQ(labelText(QStringLiteral("receipt-discount-value")), QString(u'-' + money(5000)));
  auto* delivery = child<QWidget>(QStringLiteral("receipt-delivery"));
  // The fee is 0, yet the row shows because deliveryIsFree is set, and it reads "Free" instead of
  // an amount. In the first order neither was given and the row was hidden.
  ASSERT_FALSE(delivery->isHidden());
  EXPECT_EQ(delivery->findChild<QLabel*>()->text(), QStringLiteral("Free"));
  EXPECT_EQ(labelText(QStringLiteral("receipt-total-value")), money(107500));
}

// One column lives through all the steps and takes each set of inputs over the last, while show()
// builds a fresh one for the same inputs. Equal texts mean that an update in place leaves no stale
// caption, amount or visibility behind.
TEST_F(ReceiptPanelsTest, MoneyHandedStepByStepReadsAsOnANewColumn) {
  // Every text of the column, with whether it shows.
  const auto texts = [](const TerminalReceiptColumn* of) {
    std::vector<std::string> out;
    const auto add = [&](const QWidget* label, const QString& text) {
      // Visibility is part of the string, so a label with the right text that is wrongly hidden or
      // shown still makes the two lists differ.
      out.push_back(label->objectName().toStdString() + " " + text.toStdString() +
                    (label->isVisible() ? "" : " (hidden)"));
    };
    for (const auto* label : of->findChildren<QLabel*>()) add(label, label->text());
    for (const auto* label : of->findChildren<ui_kit::ElidedLabel*>()) add(label, label->text());
    return out;
  };
  // The currency code is a process-wide setting, so it is kept here and put back after the steps.
  // Otherwise later tests in the same run would format their amounts in USD.
  const std::string currency = core::AppConstants::currencyCode();
  const auto groups = guestGroups(1, listOf({line("a", 1000), line("b", 500, 1, true)}), false);
  const ReceiptFigures plain{.subtotal = 1500, .dineInSubtotal = 1500, .total = 1500};
  // 1500 + 150 - 100 makes the total of 1550. Against the plain figures this adds a takeaway part,
  // a service charge and a discount.
  const ReceiptFigures charged{.subtotal = 1500,
                               .dineInSubtotal = 1000,
                               .takeawaySubtotal = 500,
                               .serviceCharge = 150,
                               .servicePercent = 10,
                               .discount = 100,
                               .total = 1550};
  // The trailing underscore is needed because "short" is a C++ keyword.
  ReceiptFigures short_ = charged;
  short_.deliveryFee = 200;
  short_.deliveryMinWarning = QStringLiteral("Order 500 more for delivery");
  // The order of the steps matters, since each starts from what the one before left in the kept
  // column. "again" repeats the first inputs unchanged, the middle steps bring charges, another
  // language, another currency and delivery, and the last goes back to the plain figures, where a
  // leftover row or warning would show.
  const struct {
    const char* name;
    const AppLocalizations* l10n;
    const char* currency;
    ReceiptFigures figures;
  } steps[] = {
      {"first", &kEn, "UZS", plain},       {"again", &kEn, "UZS", plain},
      {"charged", &kEn, "UZS", charged},   {"language", &kRu, "UZS", charged},
      {"currency", &kRu, "USD", charged},  {"delivery", &kRu, "USD", short_},
      {"plain again", &kEn, "USD", plain},
  };
  // This column is made by hand because show() deletes the fixture's own column on each call. It
  // lies under the fresh one at the same place, and a covered widget still counts as visible in
  // Qt.
  auto* kept = new TerminalReceiptColumn(page);
  kept->setGeometry(0, 0, 480, 900);
  kept->show();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // The code is set before either column gets its inputs, so both build their amounts under the
    // same currency.
    core::AppConstants::setCurrencyCode(step.currency);
    const TerminalReceiptColumn::Inputs inputs{
        .l10n = step.l10n, .groups = groups, .figures = step.figures, .onSave = [] {}};
    kept->setInputs(inputs);
    show(inputs);
    EXPECT_EQ(texts(kept), texts(column));
  }
  core::AppConstants::setCurrencyCode(currency);
  // show() deletes only the column it made itself, so this one is removed here.
  delete kept;
}

TEST_F(ReceiptPanelsTest, FooterButtonsCallTheirActionsAndTheDiscountCellOnlyWhenEditable) {
  std::vector<std::string> calls;
  // Makes an action that notes its name when called. It holds the list by reference, so the list
  // has to outlive the columns' use of the actions; the name is a pointer to a literal and lives
  // for the whole run.
  const auto record = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
  // Unsaved lines make the left button an enabled Save. No phase is set, and the main button is
  // then Pay, so the "bill" action stays silent until the order is read-only.
  TerminalReceiptColumn::Inputs inputs{
      .groups = guestGroups(1, listOf({line("a", 1000)}), false),
      .onDiscount = record("discount"),
      .onSave = record("save"),
      .onPay = record("pay"),
      .canTakePayment = true,
      .onPreCheck = record("bill"),
      .unsaved = true,
  };
  show(inputs);
  QTest::mouseClick(column->leftButton(), Qt::LeftButton);
  QTest::mouseClick(column->mainButton(), Qt::LeftButton);
  QTest::mouseClick(child<QWidget>(QStringLiteral("receipt-discount-cell")), Qt::LeftButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"save", "pay", "discount"}));

  // The list outlives the column that show() replaces, so the earlier calls have to be cleared
  // before the next round.
  calls.clear();
  // In a read-only order the same left button is Bill instead of Save, so clicking it records
  // "bill". The discount cell is still there and still has its action, but the click on it must
  // record nothing.
  inputs.readOnly = true;
  show(inputs);
  QTest::mouseClick(child<QWidget>(QStringLiteral("receipt-discount-cell")), Qt::LeftButton);
  QTest::mouseClick(column->leftButton(), Qt::LeftButton);
  EXPECT_EQ(calls, std::vector<std::string>{"bill"}) << "read-only: Bill and Pay, no discount";

  inputs.readOnly = false;
  // The lines are still unsaved, but a save in progress wins: the left button reads "Saving..."
  // and is disabled, with the spinner beside the label.
  inputs.busy = true;
  show(inputs);
  EXPECT_EQ(column->leftButton()->options().label, QStringLiteral("Saving..."));
  EXPECT_FALSE(column->leftButton()->isEnabled());
  auto* spinner = child<QWidget>(QStringLiteral("receipt-save-spinner"));
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_EQ(spinner->size(), QSize(16, 16));
}

TEST_F(ReceiptPanelsTest, BannersShowOnlyForTakeawayModeAndANoteWithText) {
  int exits = 0;
  int notes = 0;
  // The spaces around the note are deliberate: the banner must show the text trimmed.
  TerminalReceiptColumn::Inputs inputs{
      .groups = guestGroups(1, listOf({line("a", 1000)}), true),
      .takeawayMode = true,
      .onExitTakeaway = [&] { ++exits; },
      .note = QStringLiteral("  Birthday: bring the cake last  "),
      .onNoteTap = [&] { ++notes; },
  };
  show(inputs);
  auto* banner = child<QWidget>(QStringLiteral("terminal-cart-takeaway-mode"));
  ASSERT_TRUE(banner->isVisible());
  QTest::mouseClick(child<QWidget>(QStringLiteral("terminal-cart-exit-takeaway")), Qt::LeftButton);
  EXPECT_EQ(exits, 1);
  auto* note = child<QWidget>(QStringLiteral("terminal-order-note"));
  ASSERT_TRUE(note->isVisible());
  EXPECT_EQ(labelText(QStringLiteral("terminal-order-note-text")),
            QStringLiteral("Birthday: bring the cake last"));
  QTest::mouseClick(note, Qt::LeftButton);
  EXPECT_EQ(notes, 1);

  // A note of nothing but spaces counts as no note. Both actions are still given, so this also
  // shows that an action alone doesn't bring up its banner.
  inputs.takeawayMode = false;
  inputs.note = QStringLiteral("   ");
  show(inputs);
  EXPECT_FALSE(child<QWidget>(QStringLiteral("terminal-cart-takeaway-mode"))->isVisible());
  EXPECT_FALSE(child<QWidget>(QStringLiteral("terminal-order-note"))->isVisible());

  // With one guest and no lines the placeholder takes the place of the list, which is hidden and
  // not merely empty.
  show({.groups = guestGroups(1, {}, false)});
  EXPECT_TRUE(child<QWidget>(QStringLiteral("terminal-receipt-empty"))->isVisible());
  EXPECT_FALSE(column->lines()->isVisible());
}

TEST_F(ReceiptPanelsTest, OddAmountsAndLongNamesDrawWithoutBreakingTheRow) {
  // line() puts the amount into both the unit price and the total, so NaN reaches each of them.
  core::OrderItem odd = line("odd", std::numeric_limits<double>::quiet_NaN());
  // 300 wide letters can't fit a column 480 wide, so the name has to be cut and not wrapped.
  odd.productName = std::string(300, 'W');
  const auto groups = guestGroups(1, listOf({odd}), false);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  show({.groups = groups,
        .figures = {.subtotal = nan, .serviceCharge = inf, .servicePercent = nan, .total = inf}});
  // The expected text comes from the same formatter, so the check is that infinity reaches the
  // label and not how it is spelled.
  EXPECT_EQ(labelText(QStringLiteral("receipt-total-value")), money(inf));
  // A single guest without a takeaway split gets no header, so row 0 is the line itself.
  const QRect box = rectOf(0);
  EXPECT_LE(box.width(), column->lines()->viewport()->width());
  EXPECT_LT(box.height(), 120) << "one line for the name, however long";
  // Grabbing paints the rows at once, which runs the drawing code over the NaN amount and the long
  // name. The picture itself isn't checked.
  column->lines()->viewport()->grab();
}

TEST_F(ReceiptPanelsTest, BuildsTheSameColumnFromTheSameInputsAndKeepsNothing) {
  const auto groups = guestGroups(
      2, listOf({line("a", 1000, 1), comboLine("c1", "i1", "main", 3000), line("b", 500, 2)}),
      true);
  const auto inputsOf = [&](std::optional<size_t> selected) {
    return TerminalReceiptColumn::Inputs{.groups = groups,
                                         .activeGuest = 1,
                                         .selectedLine = selected,
                                         .onSave = [] {},
                                         .unsaved = true};
  };
  // Gathers what a rebuild could change: the titles, then each row's key, amount and height, and
  // last the left button's label.
  const auto snapshot = [&] {
    std::vector<std::string> out = rows();
    const QAbstractItemModel* model = column->lines()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      out.push_back(model->index(r, 0).data(receiptKeyRole).toString().toStdString() + " " +
                    model->index(r, 0).data(receiptAmountRole).toString().toStdString() + " " +
                    std::to_string(rectOf(r).height()));
    }
    out.push_back(column->leftButton()->options().label.toStdString());
    return out;
  };
  show(inputsOf(0));
  const auto first = snapshot();
  // show() makes a new column here, so this compares two separate builds. The setInputs() calls
  // further down compare a rebuild inside one column.
  show(inputsOf(0));
  EXPECT_EQ(snapshot(), first);
  column->setInputs(inputsOf(2));
  column->setInputs(inputsOf(0));
  QCoreApplication::processEvents();
  EXPECT_EQ(snapshot(), first) << "another build in between leaves nothing behind";
}

// The terminal skips a hand-over that shows nothing new: any shown value or
// given action that differs must count, a selected line's panel always does.
TEST(ReceiptColumnInputs, CountAsTheSameOnlyWhenNothingShownDiffers) {
  using Inputs = TerminalReceiptColumn::Inputs;
  // Each call builds its inputs and actions anew, so two results share no state and a change to
  // one never reaches the other.
  const auto base = [] {
    return Inputs{.groups = guestGroups(2, listOf({line("a", 1000, 1)}), false),
                  .onSave = [] {},
                  .onPay = [] {},
                  .canTakePayment = true};
  };
  // Both sides have a save action, but this one does something else. Only whether an action is
  // given counts, because it decides what the buttons look like.
  Inputs retargeted = base();
  int taps = 0;
  retargeted.onSave = [&taps] { ++taps; };
  EXPECT_TRUE(base().showsSameAs(retargeted)) << "an action's target is not compared";

  // Each entry changes one thing from the base. Actions are tried both ways: save is taken away,
  // while discount and combo edit are given where the base has none.
  const std::vector<std::pair<const char*, std::function<void(Inputs&)>>> changes = {
      {"lines",
       [](Inputs& in) { in.groups = guestGroups(2, listOf({line("a", 1000, 2)}), false); }},
      {"busy", [](Inputs& in) { in.busy = true; }},
      {"unsaved", [](Inputs& in) { in.unsaved = true; }},
      {"phase", [](Inputs& in) { in.phase = TerminalFooterPhase::unfreezeAndPay; }},
      {"total", [](Inputs& in) { in.figures.total = 1; }},
      {"title", [](Inputs& in) { in.header.title = QStringLiteral("#7"); }},
      {"note", [](Inputs& in) { in.note = QStringLiteral("no onion"); }},
      {"guest", [](Inputs& in) { in.activeGuest = 2; }},
      {"takeaway mode", [](Inputs& in) { in.takeawayMode = true; }},
      {"read-only", [](Inputs& in) { in.readOnly = true; }},
      {"payment right", [](Inputs& in) { in.canTakePayment = false; }},
      {"save taken away", [](Inputs& in) { in.onSave = nullptr; }},
      {"discount given", [](Inputs& in) { in.onDiscount = [] {}; }},
      {"combo edit given", [](Inputs& in) { in.onEditComboInstance = [](const std::string&) {}; }},
      {"selected line", [](Inputs& in) { in.selectedLine = 0; }},
  };
  for (const auto& [what, change] : changes) {
    Inputs changed = base();
    change(changed);
    // The comparison is asked from both sides, since a check that looks only at what one side has
    // set would miss an action or value that only the other has.
    EXPECT_FALSE(base().showsSameAs(changed)) << what;
    EXPECT_FALSE(changed.showsSameAs(base())) << what;
  }
  // Even the very same object doesn't count as equal to itself once a line is selected, so
  // showsSameAs() can't be used as a plain equality test.
  Inputs selected = base();
  selected.selectedLine = 0;
  EXPECT_FALSE(selected.showsSameAs(selected)) << "a selected line's panel is always built anew";
}

TEST_F(ReceiptPanelsTest, SizesFollowTheSettingsScale) {
  // The expected sizes are rounded to whole pixels. At 0.8 the strip is 51.2, so 51, a header
  // 28.8, so 29, and the total band 70.4, so 70; at 1.25 they are 80, 45 and 110.
  for (const double k : {0.8, 1.0, 1.25}) {
    setScale(k);
    show({.groups = guestGroups(2, listOf({line("a", 1000, 1)}), false)});
    EXPECT_EQ(column->strip()->height(), qRound(64 * k)) << k;
    // Two guests give each group a header, so row 0 is the header of guest 1 and not the line.
    EXPECT_EQ(rectOf(0).height(), qRound(36 * k)) << "a group header at " << k;
    EXPECT_EQ(child<QWidget>(QStringLiteral("receipt-total-band"))->height(), qRound(88 * k)) << k;
  }
}

}  // namespace
}  // namespace cashier::receipt_panels
