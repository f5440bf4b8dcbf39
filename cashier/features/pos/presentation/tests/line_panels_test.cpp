// The line's action bar and the cancellation reason, each on its own over the
// settings holder and a navigator, tapped as a cashier would.
#include "cashier/features/pos/presentation/tests/line_panels_fixture.h"

#include <QtTest/qtestkeyboard.h>
#include <QLabel>
#include <QPlainTextEdit>

#include "cashier/features/pos/presentation/panels/cancel_reason_dialog.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "ui_kit/elided_label.h"

namespace cashier::line_panels {
namespace {

// --- The action bar ------------------------------------------------------------

TEST(CartLineActionsFit, AllSevenEntriesScrollWhenNarrowAndStretchTheNoteWhenWide) {
  // The layout arithmetic alone, with no widget made. At scale 1 the seven widths 130 + 50 + 5 ×
  // 46 come to 410, and the needed 458 adds 8 for each of the six spaces between neighbours.
  const auto all = CartLineActions::entriesOf(allActions());
  ASSERT_EQ(all.size(), 7u);
  EXPECT_DOUBLE_EQ(CartLineActions::fit(all, 1000, 1).neededWidth, 458);

  // Clearing a callback drops its entry: six are left and the row needs 404, which is 458 less the
  // note's 46 and one space of 8.
  Inputs noNote = allActions();
  noNote.onNote = nullptr;
  const auto withoutNote = CartLineActions::entriesOf(noNote);
  // With no callback set only the quantity is left, and it needs 42 here instead of the 130 it
  // takes with its buttons.
  Inputs none{.quantityLabel = QStringLiteral("3")};
  const auto bare = CartLineActions::entriesOf(none);

  struct Case {
    const char* name;
    std::vector<CartLineActions::Entry> entries;
    double available;
    double scale;
    double needed;
    bool fills;
    std::vector<double> widths;
  };
  // Spare width goes to the note alone: at 700 there is 700 − 458 = 242 to give, and 46 + 242 is
  // 288. At scale 0.8 the row needs 366.4, which leaves 13.6 of 380, so the note grows from 36.8
  // to 50.4. Without a note nothing stretches, though the row still counts as filling. A row that
  // is too narrow, even by one, keeps its natural widths.
  const std::vector<Case> cases = {
      {"one short", all, 457, 1, 458, false, {130, 50, 46, 46, 46, 46, 46}},
      {"exactly", all, 458, 1, 458, true, {130, 50, 46, 46, 46, 46, 46}},
      {"wide: the note fills", all, 700, 1, 458, true, {130, 50, 46, 46, 46, 288, 46}},
      {"wide without a note", withoutNote, 700, 1, 404, true, {130, 50, 46, 46, 46, 46}},
      {"small scale", all, 380, 0.8, 366.4, true, {104, 40, 36.8, 36.8, 36.8, 50.4, 36.8}},
      {"large scale", all, 380, 1.25, 572.5, false, {162.5, 62.5, 57.5, 57.5, 57.5, 57.5, 57.5}},
      {"no actions at all", bare, 380, 1, 42, true, {42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto fit = CartLineActions::fit(c.entries, c.available, c.scale);
    EXPECT_NEAR(fit.neededWidth, c.needed, 1e-9);
    EXPECT_EQ(fit.fills, c.fills);
    // Stops the test when the counts differ, as the loop below indexes the fitted widths by the
    // expected count.
    ASSERT_EQ(fit.widths.size(), c.widths.size());
    for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_NEAR(fit.widths[i], c.widths[i], 1e-9) << i;
  }
}

TEST_F(LinePanelsTest, TheBarFitsItsColumnAtEachScale) {
  // The row needs 458 × k, so 366.4, 458 and 572.5. Only the first fits into 380 and all three fit
  // into 700, so both branches below are taken.
  for (const double k : {0.8, 1.0, 1.25}) {
    setScale(k);
    for (const int width : {380, 700}) {
      SCOPED_TRACE(testing::Message() << "scale " << k << ", " << width << " wide");
      CartLineActions* bar = showBar(allActions(), width);
      EXPECT_EQ(bar->height(), qRound(44 * k));
      EXPECT_EQ(bar->currentFit().fills, 458 * k <= width);
      auto* note = bar->findChild<QWidget*>(QStringLiteral("line-action-note"));
      auto* remove = bar->findChild<QWidget*>(QStringLiteral("line-action-delete"));
      if (bar->currentFit().fills) {
        // The right edge of the last button, mapped into the bar's own coordinates, has to meet
        // the bar's width; a note that took too little of the spare room would leave it short.
        EXPECT_EQ(remove->mapTo(bar, QPoint(remove->width(), 0)).x(), width)
            << "the row ends flush";
        EXPECT_GT(note->width(), qRound(46 * k));
      } else {
        // One pixel of tolerance, because 46 × k is 57.5 at scale 1.25 while a widget's width is a
        // whole number.
        EXPECT_NEAR(note->width(), 46 * k, 1);
      }
      // Width and scale in percent keep the six pictures apart, as in line_actions_bar_380_80.
      const std::string name =
          "line_actions_bar_" + std::to_string(width) + "_" + std::to_string(qRound(k * 100));
      test_support::saveScreenshot(*column, name);
    }
  }
  // The loop leaves the scale at 1.25, and the pictures and the width check below are taken at 1.
  setScale(1);
  // What the terminal gives each kind of line, as the cashier sees it.
  struct Kind {
    const char* name;
    Inputs inputs;
  };
  // A weighed line loses the keypad but keeps the weight button; the plain one below is the other
  // way round.
  Inputs weighed = allActions();
  weighed.quantityLabel = QStringLiteral("0.35 kg");
  weighed.onEnterQuantity = nullptr;
  Inputs waiting = allActions();
  waiting.quantityLabel = QStringLiteral("1 ta · tortiladi");
  Inputs plain = allActions();
  plain.onEditWeight = nullptr;
  // The takeaway and noted lines are copies of the plain one, so its weight action has to be
  // cleared before they are made.
  Inputs takeaway = plain;
  takeaway.onMoveToGuest = nullptr;
  takeaway.takeaway = true;
  Inputs noted = plain;
  noted.hasNote = true;
  // Filled field by field instead of copied from all actions, so a callback not named here is a
  // button not shown: the combo keeps note and delete, the read-only line none.
  const Inputs combo{
      .l10n = &kEn, .quantityLabel = QStringLiteral("1"), .onNote = nothing, .onDelete = nothing};
  const Inputs readOnly{.l10n = &kEn, .quantityLabel = QStringLiteral("2")};
  for (const Kind& kind : {Kind{"plain", plain}, Kind{"weighed", weighed}, Kind{"waiting", waiting},
                           Kind{"takeaway", takeaway}, Kind{"noted", noted}, Kind{"combo", combo},
                           Kind{"read_only", readOnly}}) {
    showBar(kind.inputs, 420);
    test_support::saveScreenshot(*column, std::string("line_actions_kind_") + kind.name);
  }

  // Nothing but the quantity: it stays within its width.
  CartLineActions* bare = showBar({.quantityLabel = QStringLiteral("12 ta · tortiladi")}, 380);
  EXPECT_LE(bare->currentFit().neededWidth, 380);
  EXPECT_TRUE(bare->findChildren<QAbstractButton*>().empty());
  EXPECT_EQ(
      bare->findChild<ui_kit::ElidedLabel*>(QStringLiteral("line-action-quantity-label"))->text(),
      QStringLiteral("12 ta · tortiladi"));
}

TEST_F(LinePanelsTest, EachControlCallsItsOwnActionOnceAndShowsItsLook) {
  std::vector<std::string> called;
  // The inner lambda keeps its own copy of the name, since record's parameter is gone by the time
  // a button calls it. The list is held by reference, so it has to outlive the clicks.
  const auto record = [&](std::string name) { return [&called, name] { called.push_back(name); }; };
  const Inputs inputs{.l10n = &kEn,
                      .quantityLabel = QStringLiteral("2"),
                      .onMinus = record("minus"),
                      .onPlus = record("plus"),
                      .onEnterQuantity = record("keypad"),
                      .onEditWeight = record("weight"),
                      .onMoveToGuest = record("move"),
                      .onToggleTakeaway = record("takeaway"),
                      .takeaway = true,
                      .onNote = record("note"),
                      .hasNote = true,
                      .onDelete = record("delete")};
  CartLineActions* bar = showBar(inputs, 700);
  // Each word is both the end of a button's object name and what its callback records, so it finds
  // the button and checks the call.
  for (const char* name :
       {"minus", "plus", "keypad", "weight", "move", "takeaway", "note", "delete"}) {
    SCOPED_TRACE(name);
    auto* control =
        bar->findChild<QAbstractButton*>(QStringLiteral("line-action-") + QLatin1String(name));
    ASSERT_NE(control, nullptr);
    // Emptied before each click, so the comparison with a single name fails on a second call, on a
    // neighbour's call and on no call at all.
    called.clear();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    EXPECT_EQ(called, std::vector<std::string>{name});
  }

  // The ground of each look, sampled beside the icon.
  struct Look {
    const char* key;
    QRgb ground;
  };
  // Pixels are compared exactly, so they are read only once the animations have ended; a colour
  // caught midway would fail.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // The callbacks only recorded their names, so the inputs still say takeaway and noted, and those
  // two buttons are sampled in that state. The colours are ARGB with full alpha.
  for (const Look& look :
       {Look{"line-action-keypad", 0xFFFFFFFF}, Look{"line-action-takeaway", 0xFFFAF5FF},
        Look{"line-action-note", 0xFFFFFBEB}, Look{"line-action-delete", 0xFFFEF2F2}}) {
    SCOPED_TRACE(look.key);
    auto* button = bar->findChild<QWidget*>(QString::fromLatin1(look.key));
    const QImage face = button->grab().toImage();
    EXPECT_EQ(face.pixel(4, face.height() / 2), look.ground);
  }
  test_support::saveScreenshot(*column, "line_actions_bar_takeaway_noted");
}

TEST_F(LinePanelsTest, TooltipsFollowTheLanguageAndTheWeightsIsUzbekEverywhere) {
  struct Case {
    const AppLocalizations* l10n;
    const char* keypad;
    const char* move;
    const char* takeaway;
    const char* note;
    const char* remove;
  };
  const Case cases[] = {
      {&kEn, "Enter quantity", "Move to guest", "Takeaway", "Note", "Delete"},
      {&kUz, "Miqdorni kiritish", "Mehmonga ko'chirish", "Olib ketish", "Eslatma", "O'chirish"},
      {&kUzCyrl, "Миқдорни киритиш", "Меҳмонга кўчириш", "Олиб кетиш", "Эслатма", "Ўчириш"},
      {&kRu, "Ввести количество", "Перенести на гостя", "С собой", "Примечание", "Удалить"},
  };
  for (const Case& c : cases) {
    CartLineActions* bar = showBar(allActions(*c.l10n), 700);
    // Looks in the bar of this turn. The keys are plain ASCII, while the expected texts hold
    // Cyrillic and so go through fromUtf8.
    const auto tip = [&](const char* key) {
      return bar->findChild<QWidget*>(QString::fromLatin1(key))->toolTip();
    };
    SCOPED_TRACE(c.keypad);
    EXPECT_EQ(tip("line-action-keypad"), QString::fromUtf8(c.keypad));
    EXPECT_EQ(tip("line-action-weight"), QStringLiteral("Vazn / narx kiritish"));
    EXPECT_EQ(tip("line-action-move"), QString::fromUtf8(c.move));
    EXPECT_EQ(tip("line-action-takeaway"), QString::fromUtf8(c.takeaway));
    EXPECT_EQ(tip("line-action-note"), QString::fromUtf8(c.note));
    EXPECT_EQ(tip("line-action-delete"), QString::fromUtf8(c.remove));
  }
}

// --- The cancellation reason -------------------------------------------------------

TEST_F(LinePanelsTest, TheReasonComesFromAChipOrTheFieldTrimmed) {
  // A turn acts in the order of these fields: the first chip, the typing, the second chip, then
  // confirm or cancel. A chip without a value is not tapped, and an empty text sends no keys.
  struct Case {
    const char* name;
    const AppLocalizations* l10n;
    std::optional<int> chipBefore;
    const char* typed;
    std::optional<int> chipAfter;
    bool confirm;
    // The inner optional is empty when the dialog was confirmed without a reason, so that answer
    // stays distinct from a cancelled one.
    std::optional<std::optional<QString>> answer;  // none: cancelled
  };
  // Chip 2 tapped after "guest left" leaves just "Out of stock", while " today" typed after chip 0
  // lands behind its text. In the last case chip 3 is chosen and still nothing comes back, because
  // cancel discards it.
  const std::vector<Case> cases = {
      {"a chip in Russian", &kRu, 1, "", std::nullopt, true,
       std::optional<QString>(QStringLiteral("Неверный заказ"))},
      {"a chip replaces what was typed", &kEn, std::nullopt, "guest left", 2, true,
       std::optional<QString>(QStringLiteral("Out of stock"))},
      {"typing edits the chip's text", &kEn, 0, " today", std::nullopt, true,
       std::optional<QString>(QStringLiteral("Customer cancelled today"))},
      {"blanks around are dropped, inner ones kept", &kEn, std::nullopt, "  too  cold  ",
       std::nullopt, true, std::optional<QString>(QStringLiteral("too  cold"))},
      {"only blanks give no reason", &kUzCyrl, std::nullopt, "   ", std::nullopt, true,
       std::optional<QString>()},
      {"cancel gives nothing", &kEn, 3, "", std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto answer = test_support::startTask(showCancelReasonDialog(page, *c.l10n));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("cancel-reason-dialog") != nullptr; }));
    // Waits for quiet so that the focus check and the taps meet a dialog that has finished
    // opening.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    auto* field = navigator->findChild<QPlainTextEdit*>(QStringLiteral("cancel-reason-field"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus());
    if (c.chipBefore) tap(QStringLiteral("cancel-reason-option-%1").arg(*c.chipBefore));
    QTest::keyClicks(field, QString::fromUtf8(c.typed));
    if (c.chipAfter) tap(QStringLiteral("cancel-reason-option-%1").arg(*c.chipAfter));
    tap(QString::fromLatin1(c.confirm ? "cancel-reason-confirm" : "cancel-reason-cancel"));
    ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
    // An ASSERT, because the reason below is read out of the answer, which is empty after a
    // cancel.
    ASSERT_EQ(answer->value->has_value(), c.answer.has_value());
    if (c.answer) {
      EXPECT_EQ((*answer->value)->reason, *c.answer);
    }
  }
}

TEST_F(LinePanelsTest, TheReasonDialogSaysWhereItIsShownInEachLanguage) {
  struct Case {
    const AppLocalizations* l10n;
    const char* suffix;
    const char* hint;
    const char* field;
  };
  for (const Case& c :
       {Case{&kRu, "ru", "Отображается на кухонном чеке", "Укажите причину (необязательно)"},
        Case{&kUzCyrl, "uz_cyrl", "Ошхона чекида кўрсатилади", "Сабабни киритинг (ихтиёрий)"},
        Case{&kEn, "en", "Shown on the kitchen ticket", "Enter a reason (optional)"}}) {
    SCOPED_TRACE(c.suffix);
    auto answer = test_support::startTask(showCancelReasonDialog(page, *c.l10n));
    ASSERT_TRUE(test_support::waitUntil([&] { return shown("cancel-reason-dialog") != nullptr; }));
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    EXPECT_EQ(navigator->findChild<QLabel*>(QStringLiteral("cancel-reason-hint"))->text(),
              QString::fromUtf8(c.hint));
    EXPECT_EQ(navigator->findChild<QPlainTextEdit*>(QStringLiteral("cancel-reason-field"))
                  ->placeholderText(),
              QString::fromUtf8(c.field));
    test_support::saveScreenshot(*navigator, std::string("cancel_reason_") + c.suffix);
    // A tap outside has to end the task as cancel does, with no value. It also closes this dialog
    // before the next language opens its own.
    tapOutside();
    ASSERT_TRUE(test_support::waitUntil([&] { return answer->done; }));
    EXPECT_FALSE(answer->value->has_value());
  }
}

}  // namespace
}  // namespace cashier::line_panels
