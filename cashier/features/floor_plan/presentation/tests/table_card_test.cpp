// The table card: its title's size, the bill count, the kitchen row in four
// languages, the note under it, the hover shadow and the tap, found through
// the keys of its pieces; and its pictures in the three palettes.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QTest>

#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

QColor c(uint32_t argb) {
  // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb ignores.
  return QColor::fromRgba(argb);
}

// An occupied table's texts with no kitchen progress, note or bill count; tests add those they are
// about. The sizes stay at the defaults of Inputs, which is why the tests can expect plain numbers
// such as 30.
TableCard::Inputs cardOf(const HallTablePalette& palette, QString title = QStringLiteral("12")) {
  TableCard::Inputs inputs{.title = std::move(title),
                           .statusLabel = QStringLiteral("BAND"),
                           .ownerLabel = QStringLiteral("Dilnoza"),
                           .totalLabel = QStringLiteral("185 000"),
                           .elapsedLabel = QStringLiteral("1h 5m")};
  inputs.colourFrom(palette);
  return inputs;
}

// Nothing is plated, so the total that the kitchen row shows is the sum of these three.
OrderKitchenProgress progress(int64_t pending, int64_t cooking, int64_t ready) {
  return {.pending = pending, .cooking = cooking, .ready = ready, .plated = 0};
}

class CardTest : public ::testing::Test {
 protected:
  // The window owns the card. It has no layout, so the geometry is set by hand, and the expected
  // edges below, such as 220 - 17, follow from this 220 by 160.
  TableCard* make(TableCard::Inputs inputs, const AppLocalizations* l10n = nullptr) {
    auto* card = new TableCard(l10n ? *l10n : en, std::move(inputs), &window);
    card->setGeometry(0, 0, 220, 160);
    return card;
  }
  // Reports a missing piece and returns an empty one, so the test goes on. Tests that expect a
  // piece to be absent ask the card directly.
  PaintedPart part(const TableCard* card, const char* key) {
    const auto found = card->part(QString::fromUtf8(key));
    EXPECT_TRUE(found) << key;
    return found.value_or(PaintedPart{});
  }

  // Declared before the window, so it is destroyed after the window and the cards in it.
  const AppLocalizationsEn en;
  QWidget window;
};

TEST_F(CardTest, ANumberedTitleTakesTheFullSizeAndANamedOneTwoThirds) {
  // Only a title that is a number once its spaces are trimmed gets 30: " 7 " does, while "A1" gets
  // 30 * 2 / 3 = 20.
  for (const auto& [title, size] : {std::pair{"12", 30.0}, std::pair{"VIP 3", 20.0},
                                    std::pair{" 7 ", 30.0}, std::pair{"A1", 20.0}}) {
    SCOPED_TRACE(title);
    TableCard* card = make(cardOf(kHallFreePalette, QString::fromUtf8(title)));
    EXPECT_DOUBLE_EQ(card->titleFontSize(), size);
    const PaintedPart shown = part(card, "table-card-title");
    EXPECT_DOUBLE_EQ(shown.pixelSize, size);
    EXPECT_EQ(shown.weight, 800);
    EXPECT_EQ(shown.color, c(kHallFreePalette.title));
    // The status word sits at the right end of the same row.
    const PaintedPart status = part(card, "table-card-status");
    EXPECT_EQ(status.rect.top(), shown.rect.top());
    EXPECT_NEAR(status.rect.right(), 220 - 17, 0.01);
    // The title and the status may not touch: at least 6 stays between them, less a hair for
    // rounding.
    EXPECT_GE(status.rect.left() - shown.rect.right(), 6 - 0.01);
  }
}

TEST_F(CardTest, TwoBillsShowTheirCountInACircleBeforeTheTotal) {
  TableCard* one = make(cardOf(kHallOccupiedPalette));
  // Without a bill count label there is no circle, and the total takes the row's start at 17.
  EXPECT_FALSE(one->part(u"table-card-bill-count"));
  EXPECT_EQ(part(one, "table-card-sum").rect.left(), 17);

  TableCard::Inputs two = cardOf(kHallOccupiedPalette);
  two.billCountLabel = QStringLiteral("2");
  TableCard* card = make(two);
  const PaintedPart count = part(card, "table-card-bill-count");
  EXPECT_EQ(count.text, QStringLiteral("2"));
  EXPECT_EQ(count.fill, c(0xFF38A169));
  EXPECT_EQ(count.color, QColor(Qt::white));
  EXPECT_EQ(count.rect.size(), QSizeF(18, 18));
  const PaintedPart sum = part(card, "table-card-sum");
  // With the circle 18 wide and a gap of 5, the total starts 23 to the right of the circle's left
  // edge.
  EXPECT_NEAR(sum.rect.left() - count.rect.right(), 5, 0.01);
  EXPECT_EQ(sum.color, c(kHallOccupiedPalette.amount));
  // The busy time at the far end of the same row, the waiter's line above it.
  EXPECT_NEAR(count.rect.bottom(), 160 - 17, 0.01);
  const PaintedPart elapsed = part(card, "table-card-elapsed");
  EXPECT_NEAR(elapsed.rect.right(), 220 - 17, 0.01);
  EXPECT_LE(elapsed.rect.bottom(), 160 - 17 + 0.01);
  // The busy time and the total differ in text size, so their tops need not match. Sharing a row
  // is checked by overlap: the time must end below the point where the total begins.
  EXPECT_GT(elapsed.rect.bottom(), sum.rect.top());
  // Wide tolerance, because the gap is measured between text boxes whose heights depend on the
  // font.
  EXPECT_NEAR(sum.rect.top() - part(card, "table-card-waiter").rect.bottom(), 3, 2.0);
  TableCard::Inputs quiet = cardOf(kHallOccupiedPalette);
  // Without an elapsed time the piece is left out, not drawn empty.
  quiet.elapsedLabel = std::nullopt;
  EXPECT_FALSE(make(quiet)->part(u"table-card-elapsed"));
}

TEST_F(CardTest, TheKitchenRowSaysThePhaseInTheLanguage) {
  const AppLocalizationsRu ru;
  const AppLocalizationsUz uz;
  const AppLocalizationsUzCyrl uzCyrl;
  const QColor muted = c(kHallFreePalette.muted);
  // One progress with the row expected for it. An invalid QColor as the chip means text without a
  // filled background.
  struct Row {
    const AppLocalizations* l10n;
    OrderKitchenProgress progress;
    const char* text;  // none: no row
    QColor color;
    QColor chip;
    int weight;
  };
  // Ready dishes decide first: with nothing pending or cooking the row says all is ready,
  // otherwise it counts, so 2 pending, 1 cooking and 2 ready give 2/5. With none ready, a single
  // cooking dish is enough for "Cooking"; pending alone means waiting. Only the all-ready row has
  // a filled chip and the heavier weight.
  const std::vector<Row> rows{
      {&en, progress(0, 0, 3), "All ready", Qt::white, c(0xFF10B981), 800},
      {&ru, progress(0, 0, 3), "Всё готово", Qt::white, c(0xFF10B981), 800},
      {&uz, progress(0, 0, 3), "Hammasi tayyor", Qt::white, c(0xFF10B981), 800},
      {&uzCyrl, progress(0, 0, 3), "Ҳаммаси тайёр", Qt::white, c(0xFF10B981), 800},
      {&en, progress(2, 1, 2), "2/5 ready", c(0xFF059669), QColor(), 700},
      {&uz, progress(2, 1, 2), "2/5 tayyor", c(0xFF059669), QColor(), 700},
      {&ru, progress(2, 0, 0), "Ожидает", muted, QColor(), 700},
      {&uzCyrl, progress(1, 2, 0), "Тайёрланмоқда", muted, QColor(), 700},
      {&en, progress(0, 1, 0), "Cooking", muted, QColor(), 700},
      {&en, progress(0, 0, 0), nullptr, {}, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text ? row.text : "nothing fired");
    TableCard::Inputs inputs = cardOf(kHallFreePalette);
    inputs.kitchenProgress = row.progress;
    TableCard* card = make(inputs, row.l10n);
    const auto kitchen = card->part(u"table-card-kitchen");
    if (row.text == nullptr) {
      EXPECT_FALSE(kitchen);
      continue;
    }
    // Fatal, as the optional is dereferenced below.
    ASSERT_TRUE(kitchen);
    EXPECT_EQ(kitchen->text, QString::fromUtf8(row.text));
    EXPECT_EQ(kitchen->color, row.color);
    EXPECT_EQ(kitchen->fill, row.chip);
    EXPECT_EQ(kitchen->weight, row.weight);
    EXPECT_DOUBLE_EQ(kitchen->pixelSize, 13);
  }
  // Unset progress gives no row, the same as progress with nothing in it.
  TableCard::Inputs none = cardOf(kHallFreePalette);
  EXPECT_FALSE(make(none)->part(u"table-card-kitchen"));
}

TEST_F(CardTest, TheKitchenRowComesBeforeTheNoteUnderTheHeader) {
  // The text and both colours come from the domain rule, as the expected "Soat 21:30" and "(band)"
  // show, and are handed to the card as they are.
  const auto note = reservationNoteFor(core::DateTime::local(2025, 3, 5, 21, 30),
                                       ReservationTableState::blockedOccupied);
  TableCard::Inputs inputs = cardOf(kHallOccupiedPalette);
  inputs.kitchenProgress = progress(1, 0, 1);
  inputs.note = QString::fromStdString(note->text);
  inputs.noteColor = c(note->chipColor);
  inputs.noteTextColor = c(note->textColor);
  TableCard* card = make(inputs);
  // Wider than the usual 220 so that the whole note fits; the second card keeps 220 and cuts it.
  card->resize(300, 180);
  const PaintedPart title = part(card, "table-card-title");
  const PaintedPart kitchen = part(card, "table-card-kitchen");
  const PaintedPart chip = part(card, "table-card-note");
  // The header, the kitchen row and the note are stacked with 4 between neighbours.
  EXPECT_NEAR(kitchen.rect.top() - title.rect.bottom(), 4, 0.01);
  EXPECT_NEAR(chip.rect.top() - kitchen.rect.bottom(), 4, 0.01);
  EXPECT_EQ(chip.text, QStringLiteral("Soat 21:30 \u2014 bron (band)"));
  EXPECT_EQ(chip.fill, c(0xFF3B82F6));
  EXPECT_EQ(chip.color, c(0xFF0F172A));
  EXPECT_EQ(chip.weight, 700);
  // The note must end above the waiter's line, which is laid out from the bottom of the card.
  EXPECT_LE(chip.rect.bottom(), part(card, "table-card-waiter").rect.top());

  TableCard::Inputs noteOnly = inputs;
  noteOnly.kitchenProgress = std::nullopt;
  TableCard* alone = make(noteOnly);
  // Too narrow, the note is cut.
  EXPECT_TRUE(part(alone, "table-card-note").text.endsWith(QChar(0x2026)));
  // With the kitchen row gone the note moves up to the header and keeps the gap of 4. The title's
  // bottom is taken from the first card, whose header has the same text and size.
  EXPECT_NEAR(part(alone, "table-card-note").rect.top() - title.rect.bottom(), 4, 0.01);
}

TEST_F(CardTest, HoverLiftsTheCardWithAShadowAndLeaveDropsIt) {
  TableCard* card = make(cardOf(kHallReservedPalette));
  EXPECT_FALSE(card->hovered());
  EXPECT_EQ(card->graphicsEffect(), nullptr);
  // Sent straight to the card, so the test needs neither a real pointer nor a shown window.
  QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
  QApplication::sendEvent(card, &enter);
  EXPECT_TRUE(card->hovered());
  auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(card->graphicsEffect());
  ASSERT_NE(shadow, nullptr);
  // Compared with its alpha: 0x1F is 31 of 255, about 12 %.
  EXPECT_EQ(shadow->color().rgba(), 0x1F0F172Au);
  EXPECT_EQ(shadow->offset(), QPointF(0, 6));
  EXPECT_EQ(shadow->blurRadius(), 18);
  // New inputs for the same place keep the hover.
  card->setInputs(cardOf(kHallOccupiedPalette));
  EXPECT_TRUE(card->hovered());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(card, &leave);
  EXPECT_FALSE(card->hovered());
  // The effect is removed altogether, not just made transparent.
  EXPECT_EQ(card->graphicsEffect(), nullptr);
}

TEST_F(CardTest, ATapAnywhereOnTheCardCallsOnTap) {
  int taps = 0;
  TableCard::Inputs inputs = cardOf(kHallFreePalette);
  inputs.onTap = [&taps] { ++taps; };
  TableCard* card = make(inputs);
  // The card was made as a child before this call, so it is shown along with the window.
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Two left clicks near opposite corners, away from the texts, and a right click that must not
  // count: three clicks, two taps.
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(4, 4));
  QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(200, 150));
  QTest::mouseClick(card, Qt::RightButton, {}, QPoint(100, 80));
  EXPECT_EQ(taps, 2);
}

TEST(CardGallery, ThreePalettesWithAndWithoutKitchenAndNote) {
  // Declared before the gallery, so it is destroyed after the cards there.
  const AppLocalizationsUz uz;
  QWidget gallery;
  ui_kit::AppTheme::light().applyTo(&gallery);
  gallery.setStyleSheet(QStringLiteral("background: #F1F5F9"));
  auto* grid = new QGridLayout(&gallery);
  grid->setSpacing(14);
  grid->setContentsMargins(24, 24, 24, 24);
  const std::pair<HallTablePalette, const char*> palettes[] = {
      {kHallFreePalette, "BO'SH"}, {kHallOccupiedPalette, "BAND"}, {kHallReservedPalette, "BRON"}};
  const auto note =
      reservationNoteFor(core::DateTime::local(2025, 3, 5, 9, 5), ReservationTableState::warning);
  TableCard* hovered = nullptr;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) {
      // Numbers run on along the rows: row 1, column 2 is 1 * 4 + 2 + 1 = 7. The last column has a
      // name instead, to show the smaller title.
      TableCard::Inputs inputs =
          cardOf(palettes[row].first,
                 column == 3 ? QStringLiteral("VIP 2") : QString::number(row * 4 + column + 1));
      inputs.statusLabel = QString::fromUtf8(palettes[row].second);
      // Each column adds to the one before: column 0 has no kitchen row, column 1 has everything
      // ready, and from column 2 on the row reads 2 of 5 with a note and a bill count.
      if (column >= 1) inputs.kitchenProgress = column == 1 ? progress(0, 0, 4) : progress(2, 1, 2);
      if (column >= 2) {
        inputs.note = QString::fromStdString(note->text);
        inputs.noteColor = c(note->chipColor);
        inputs.noteTextColor = c(note->textColor);
        inputs.billCountLabel = QStringLiteral("2");
      }
      // The very first card stands for an empty table, with no waiter, total or time.
      if (row == 0 && column == 0) {
        inputs.ownerLabel.clear();
        inputs.totalLabel.clear();
        inputs.elapsedLabel = std::nullopt;
      }
      auto* card = new TableCard(uz, inputs);
      card->setFixedSize(200, 150);
      grid->addWidget(card, row, column);
      // One busy card is remembered so that the picture also shows the hover shadow.
      if (row == 1 && column == 2) hovered = card;
    }
  }
  gallery.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&gallery));
  QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
  QApplication::sendEvent(hovered, &enter);
  // Checked before the picture, which would otherwise be saved without the shadow and still pass.
  ASSERT_TRUE(hovered->hovered());
  EXPECT_FALSE(test_support::saveScreenshot(gallery, "floor_table_cards").empty());
}

}  // namespace
}  // namespace cashier
