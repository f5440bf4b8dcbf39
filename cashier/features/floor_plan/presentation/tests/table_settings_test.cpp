// The table look panel over a hall page: how it opens and closes, each kind
// of control writing the stored settings (and a card that follows them), the
// reset, and the settings file's import and export with their bars.
#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>

#include <QAbstractButton>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QVariantAnimation>
#include <QWheelEvent>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/table_settings.h"
#include "cashier/features/floor_plan/presentation/tests/hall_till.h"
#include "cashier/features/settings/data/pos_settings_io.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// The message bar's colour after a success; kRed is the one after a failure.
constexpr QRgb kGreen = 0xFF38A169;
constexpr QRgb kRed = 0xFFEF4444;

class PanelTest : public ::testing::Test {
 protected:
  // The window must be shown before the panel is opened over it. A failed ASSERT here keeps the
  // test body from running with a null panel.
  void SetUp() override {
    till.show(1366, 768);
    shown = till.openPanel();
    ASSERT_NE(shown, nullptr);
  }

  template <typename W = QWidget>
  W* find(const QString& name) {
    // Searches only inside the panel that shown points to. A test that opens the panel again must
    // therefore store the new one first, and dialogs are outside its reach.
    auto* found = shown->findChild<W*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QSlider* slider(const char* key) {
    return find<QSlider>(QStringLiteral("table-settings-") + QString::fromUtf8(key) +
                         QStringLiteral("-slider"));
  }
  // The text as the user sees it, which can differ from the stored number: it is rounded, and an
  // unset gap shows a computed one.
  QString value(const char* key) {
    auto* label = find<QLabel>(QStringLiteral("table-settings-") + QString::fromUtf8(key) +
                               QStringLiteral("-value"));
    return label ? label->text() : QString();
  }
  QAbstractButton* button(const char* name) {
    return find<QAbstractButton>(QStringLiteral("table-settings-") + QString::fromUtf8(name));
  }
  // A property that was never set reads as false.
  bool highlighted(const char* name) { return button(name)->property("highlighted").toBool(); }
  void tap(const char* name) {
    QTest::mouseClick(button(name), Qt::LeftButton);
    // The click itself is handled at once; this lets the work it has queued run too.
    QCoreApplication::processEvents();
  }
  // A tap on the slider at a fraction of its track.
  void tapSlider(QSlider* s, double at) {
    // The middle of the thumb cannot reach the slider's ends, so a third of the height is taken
    // off each side. With a slider 220 wide and 30 high the thumb is 10, and a fraction of 0.5
    // lands at 10 + 200 * 0.5 = 110.
    const int thumb = s->height() / 3;
    const int x = thumb + qRound((s->width() - 2 * thumb) * at);
    // The clamp keeps the click inside the widget even when the slider is very narrow.
    QTest::mouseClick(s, Qt::LeftButton, {},
                      QPoint(std::clamp(x, 0, s->width() - 1), s->height() / 2));
    QCoreApplication::processEvents();
  }
  // Answers the import question.
  void answerImport(bool yes) {
    // The question is a route of its own, so it is looked for under the navigator and not in the
    // panel. It may open a little after the tap, hence the wait.
    ASSERT_TRUE(test_support::waitUntil([&] {
      return till.navigator->findChild<QAbstractButton*>(
                 QStringLiteral("confirm-dialog-confirm")) != nullptr;
    }));
    auto* answer = till.navigator->findChild<QAbstractButton*>(
        yes ? QStringLiteral("confirm-dialog-confirm") : QStringLiteral("confirm-dialog-cancel"));
    QTest::mouseClick(answer, Qt::LeftButton);
  }
  QString writeFile(const char* name, const QByteArray& bytes) {
    const QString path = QString::fromStdString((till.dir.path() / name).string());
    QFile file(path);
    // WriteOnly empties an existing file, so a name can be used again. The file is closed when the
    // function returns, and the caller finds all the bytes on disk.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  HallTill till;
  // Not owned: it points into the navigator and is stale once the panel has closed.
  QWidget* shown = nullptr;
};

TEST_F(PanelTest, OpensAtTheRightEdgeOverALightDimAndATapOutsideClosesIt) {
  // The panel sits directly in its barrier, so the space beside the panel belongs to the barrier
  // and a click there is a tap outside.
  QWidget* barrier = shown->parentWidget();
  EXPECT_EQ(barrier->accessibleName(), QStringLiteral("TableSettings"));
  const double scale = s(shown, 1);
  auto* sheet = find(QStringLiteral("table-settings-sheet"));
  // QRect::right() is left + width - 1, so a panel flush with the edge ends at width - 1.
  EXPECT_EQ(shown->geometry().right(), barrier->width() - 1);
  EXPECT_EQ(shown->height(), barrier->height());
  EXPECT_NEAR(sheet->width(), 570 * scale, 1.0);
  EXPECT_EQ(find<QAbstractButton>(QStringLiteral("table-settings-import"))->toolTip(),
            QStringLiteral("Import"));
  EXPECT_EQ(find<QAbstractButton>(QStringLiteral("table-settings-export"))->toolTip(),
            QStringLiteral("Eksport"));
  // The white hall under black at 15 %.
  const QColor dim = till.window->grab(QRect(20, 600, 1, 1)).toImage().pixelColor(0, 0);
  // White at 255 under 15 % black is 255 * 0.85 = 216.75, so 217. Equal red and blue show that the
  // dim has no tint.
  EXPECT_NEAR(dim.red(), 217, 1);
  EXPECT_EQ(dim.red(), dim.blue());

  QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(40, 400));
  EXPECT_TRUE(test_support::waitUntil([&] { return till.panelClosed(); }));
  // Opened again it closes by its button too.
  shown = till.openPanel();
  ASSERT_NE(shown, nullptr);
  tap("close");
  EXPECT_TRUE(test_support::waitUntil([&] { return till.panelClosed(); }));
}

// Does without the fixture, whose openPanel() returns only when the fade is over; here the panel
// has to be caught while it is still fading.
TEST(PanelFade, TheBarrierAndThePanelFadeInOverAQuarterSecond) {
  HallTill till;
  till.show(1366, 768);
  showTableSettings(till.page, *till.container);
  ASSERT_TRUE(test_support::waitUntil([&] { return till.panel() != nullptr; }));
  QWidget* panel = till.panel();
  auto* fade =
      panel->parentWidget()->findChild<QVariantAnimation*>(QStringLiteral("dialog-fade-in"));
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->duration(), 250);
  EXPECT_NE(qobject_cast<QGraphicsOpacityEffect*>(panel->graphicsEffect()), nullptr);
  // The opacity effect lasts only as long as the fade. Its removal marks the end, and the
  // animation must be gone by then as well.
  EXPECT_TRUE(test_support::waitUntil([&] { return panel->graphicsEffect() == nullptr; }));
  EXPECT_EQ(panel->parentWidget()->findChild<QVariantAnimation*>(QStringLiteral("dialog-fade-in")),
            nullptr);
}

TEST_F(PanelTest, RaqamAtItsFarRightStores48AndTheCardGrowsAtOnce) {
  EXPECT_EQ(value("tableNumberSize"), QStringLiteral("30"));
  const double scale = s(till.watching, 1);
  // The card's own size is the setting times the scale, while the label in the panel shows the
  // plain 30.
  EXPECT_DOUBLE_EQ(till.watching->card->titleFontSize(), 30 * scale);
  tapSlider(slider("tableNumberSize"), 1.0);
  EXPECT_EQ(till.stored().tableNumberSize, 48);
  EXPECT_EQ(value("tableNumberSize"), QStringLiteral("48"));
  // The store has the new value at once, but the card gets it through an event and may need a
  // moment.
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return till.watching->card->part(u"table-card-title")->pixelSize == 48 * scale; }));
  // Sizes are stored as doubles, so 48 is written with its decimal.
  EXPECT_NE(till.savedText().find("\"tableNumberSize\":48.0"), std::string::npos);

  // A drag follows the pointer down to the range's start.
  QSlider* size = slider("tableNumberSize");
  QTest::mousePress(size, Qt::LeftButton, {}, QPoint(size->width() / 2, size->height() / 2));
  QTest::mouseMove(size, QPoint(size->width() / 4, size->height() / 2));
  // x = 0 is left of the point where the thumb's middle can go, so the value must stop at the
  // range's start, 12.
  QTest::mouseMove(size, QPoint(0, size->height() / 2));
  QTest::mouseRelease(size, Qt::LeftButton, {}, QPoint(0, size->height() / 2));
  EXPECT_EQ(till.stored().tableNumberSize, 12);

  // The wheel over a slider scrolls the list and leaves the setting alone.
  tapSlider(size, 0.5);
  // The middle of 12 to 48 is 30. Fatal, because the wheel check below means nothing from another
  // start.
  ASSERT_EQ(till.stored().tableNumberSize, 30);
  auto* list = find<QScrollArea>(QStringLiteral("table-settings-list"));
  const int scrolled = list->verticalScrollBar()->value();
  const QPointF at(size->width() / 2.0, size->height() / 2.0);
  // A delta of -120 is one notch towards the user, which scrolls down.
  QWheelEvent wheel(at, size->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);  // as the window system sends it
  // notify() and not sendEvent(), which would clear the spontaneous flag set just above.
  qApp->notify(size, &wheel);
  QCoreApplication::processEvents();
  EXPECT_EQ(till.stored().tableNumberSize, 30);
  EXPECT_GT(list->verticalScrollBar()->value(), scrolled);
}

TEST_F(PanelTest, SlidersHoldTheirPositionToTheRangeAndShowTheValueRounded) {
  // 40 is beyond the radius slider's range and 13.6 lies between two whole steps.
  till.change([](PosSettings& c) {
    c.tableCardRadius = 40;
    c.tableBadgeSize = 13.6;
  });
  // The thumb stops at the range's end, 32, while the label tells the stored 40. A slider holds
  // whole numbers, so 13.6 becomes 14 on both.
  EXPECT_EQ(slider("tableCardRadius")->value(), 32);
  EXPECT_EQ(value("tableCardRadius"), QStringLiteral("40"));
  EXPECT_EQ(slider("tableBadgeSize")->value(), 14);
  EXPECT_EQ(value("tableBadgeSize"), QStringLiteral("14"));
  EXPECT_EQ(till.stored().tableCardRadius, 40);  // showing it stores nothing

  // The aspect row: 22 steps of a tenth, one decimal.
  QSlider* aspect = slider("tableAspectRatio");
  // The slider counts steps, not the ratio: from 0.3 to 2.5 there are 2.2 / 0.1 = 22 of them, and
  // the 1.5 shown first is 12 steps from the start.
  EXPECT_EQ(aspect->maximum() - aspect->minimum(), 22);
  EXPECT_EQ(value("tableAspectRatio"), QStringLiteral("1.5"));
  tapSlider(aspect, 1.0);
  // Compared exactly: a ratio that had gathered rounding errors from its tenths would fail here.
  EXPECT_EQ(till.stored().tableAspectRatio, 2.5);
  tapSlider(aspect, 0.0);
  EXPECT_EQ(till.stored().tableAspectRatio, 0.3);
  EXPECT_EQ(value("tableAspectRatio"), QStringLiteral("0.3"));

  // "Oraliq" shows the gap the hall takes for the window while none is stored.
  EXPECT_EQ(value("tableGap"), QString::number(qRound(hallGridGapFor(1366))));
  // A tap stores a gap of its own, which from then on replaces the computed one.
  tapSlider(slider("tableGap"), 1.0);
  EXPECT_EQ(till.stored().tableGap, 32);
}

TEST_F(PanelTest, ChipsChooseThePositionAndTheColumns) {
  // Unset, the position in force follows the window's width.
  EXPECT_TRUE(highlighted("position-side"));
  EXPECT_FALSE(highlighted("position-top"));
  tap("position-top");
  EXPECT_EQ(till.stored().tableFilterPosition, CategoryPosition::top);
  EXPECT_TRUE(highlighted("position-top"));

  EXPECT_TRUE(highlighted("columns-auto"));
  tap("columns-5");
  EXPECT_EQ(till.stored().tableColumns, 5);
  EXPECT_TRUE(highlighted("columns-5"));
  EXPECT_FALSE(highlighted("columns-auto"));
  tap("columns-auto");
  // Auto removes the stored number instead of keeping one that stands for auto.
  EXPECT_EQ(till.stored().tableColumns, std::nullopt);
  EXPECT_TRUE(highlighted("columns-auto"));
  EXPECT_FALSE(highlighted("columns-5"));

  auto* ask = find<QAbstractButton>(QStringLiteral("table-settings-askGuestCount-switch"));
  QTest::mouseClick(ask, Qt::LeftButton);
  EXPECT_TRUE(till.stored().askGuestCount);
  EXPECT_TRUE(ask->isChecked());
}

TEST_F(PanelTest, MovingTheHueOfBlackGivesAVividColourAtThatHue) {
  // Black has neither saturation nor value, so it has no hue of its own. The other colour is half
  // transparent, to see whether its alpha lasts.
  till.change([](PosSettings& c) {
    c.tableFreeBg = 0xFF000000;
    c.tableOccupiedBg = 0x80DC2626;
  });
  EXPECT_EQ(slider("tableFreeBg")->value(), 0);
  // A third of the circle's 360 degrees is 120. The tap lands on a whole pixel, so the hue may be
  // off by a little.
  tapSlider(slider("tableFreeBg"), 1.0 / 3);
  const QColor moved = PosSettings::c(till.stored().tableFreeBg);
  EXPECT_NEAR(moved.hsvHueF() * 360, 120, 1.5);
  // With black's own saturation and value of 0 each hue would still be black. The moved colour
  // therefore takes 0.8 and 0.9 instead.
  EXPECT_NEAR(moved.hsvSaturationF(), 0.8, 0.01);
  EXPECT_NEAR(moved.valueF(), 0.9, 0.01);
  EXPECT_EQ(moved.alpha(), 255);
  // A vivid colour keeps its saturation, value and alpha.
  tapSlider(slider("tableOccupiedBg"), 2.0 / 3);
  const QColor occupied = PosSettings::c(till.stored().tableOccupiedBg);
  EXPECT_NEAR(occupied.hsvHueF() * 360, 240, 1.5);
  EXPECT_EQ(occupied.alpha(), 0x80);
  // Compared with the same red at full alpha, as alpha has no part in the saturation.
  EXPECT_NEAR(occupied.hsvSaturationF(), PosSettings::c(0xFFDC2626).hsvSaturationF(), 0.01);
  EXPECT_EQ(slider("tableOccupiedBg")->value(), 240);
}

TEST_F(PanelTest, StandartPutsTheTableLookBackWithoutAsking) {
  // Numbers, colours, a switch and the optional choices are all moved first. cartWidth is changed
  // too, as the one setting here that the reset must leave alone.
  till.change([](PosSettings& c) {
    c.askGuestCount = true;
    c.tableColumns = 5;
    c.tableGap = 20;
    c.tableFilterPosition = CategoryPosition::top;
    c.tableFilterFontSize = 20;
    c.tableFilterPaddingH = 5;
    c.tableFilterPaddingV = 3;
    c.tableFilterRadius = 0;
    c.tableAspectRatio = 2.1;
    c.tableNumberSize = 44;
    c.tableBadgeSize = 7;
    c.tableCapacitySize = 19;
    c.tableStatusSize = 8;
    c.tableElapsedSize = 18;
    c.tableCardPadding = 30;
    c.tableCardRadius = 2;
    c.tableFreeBg = 0xFF000000;
    c.tableOccupiedBg = 0xFF123456;
    c.tableReservedBg = 0x00FFFFFF;
    c.tableTextColor = 0xFF000000;
    c.cartWidth = 512;
  });
  tap("reset");
  const PosSettings& now = till.stored();
  const PosSettings d;
  // A question would be a new route on top; the panel still being there shows that none was
  // opened.
  EXPECT_EQ(till.navigator->top()->content(), shown);  // nothing asked
  // These three go back to unset, so the hall works them out again; a stored default would pin
  // them.
  EXPECT_EQ(now.tableColumns, std::nullopt);
  EXPECT_EQ(now.tableGap, std::nullopt);
  EXPECT_EQ(now.tableFilterPosition, std::nullopt);
  EXPECT_EQ(now.askGuestCount, d.askGuestCount);
  // Pointers to members let one loop compare the fields with a fresh PosSettings, and the name
  // tells which one failed.
  const std::pair<const char*, double PosSettings::*> sizes[] = {
      {"tableFilterFontSize", &PosSettings::tableFilterFontSize},
      {"tableFilterPaddingH", &PosSettings::tableFilterPaddingH},
      {"tableFilterPaddingV", &PosSettings::tableFilterPaddingV},
      {"tableFilterRadius", &PosSettings::tableFilterRadius},
      {"tableAspectRatio", &PosSettings::tableAspectRatio},
      {"tableNumberSize", &PosSettings::tableNumberSize},
      {"tableBadgeSize", &PosSettings::tableBadgeSize},
      {"tableCapacitySize", &PosSettings::tableCapacitySize},
      {"tableStatusSize", &PosSettings::tableStatusSize},
      {"tableElapsedSize", &PosSettings::tableElapsedSize},
      {"tableCardPadding", &PosSettings::tableCardPadding},
      {"tableCardRadius", &PosSettings::tableCardRadius},
  };
  for (const auto& [name, field] : sizes) EXPECT_EQ(now.*field, d.*field) << name;
  // The colours are written out instead of compared with a fresh record, so a changed default
  // colour would show up here.
  EXPECT_EQ(now.tableFreeBg, 0xFF16A34A);
  EXPECT_EQ(now.tableOccupiedBg, 0xFFDC2626);
  EXPECT_EQ(now.tableReservedBg, 0xFF2563EB);
  EXPECT_EQ(now.tableTextColor, 0xFFFFFFFF);
  EXPECT_EQ(now.cartWidth, 512);  // not the table look
  EXPECT_TRUE(highlighted("columns-auto"));
  EXPECT_EQ(value("tableGap"), QString::number(qRound(hallGridGapFor(1366))));
}

TEST_F(PanelTest, AnImportAskedForReplacesTheWholeRecord) {
  PosSettings file;
  file.tableCardRadius = 40;
  file.cartWidth = 333;
  file.tableColumns = 6;
  // The path that the fake file dialog will hand back; it has to be set before the import is
  // confirmed.
  till.dialogs->chosenPath =
      writeFile("exported.json", PosSettingsIo::encode(file, core::DateTime::local(2025, 3, 5)));

  // No: nothing is opened.
  tap("import");
  answerImport(false);
  EXPECT_TRUE(test_support::waitUntil([&] { return till.navigator->top()->content() == shown; }));
  // The question comes before the file dialog, so a refusal means that no file was ever asked for.
  EXPECT_TRUE(till.dialogs->openings().empty());

  tap("import");
  answerImport(true);
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_EQ(till.barText(), QStringLiteral("Sozlamalar muvaffaqiyatli import qilindi"));
  EXPECT_EQ(till.barColor(), QColor::fromRgba(kGreen));
  // Comparing the full text covers the fields this test did not set as well: the file replaces the
  // record and is not merged into it.
  EXPECT_EQ(till.stored().toJsonText(), file.toJsonText());
  // The panel shows it once the holder has published it.
  EXPECT_TRUE(
      test_support::waitUntil([&] { return value("tableCardRadius") == QStringLiteral("40"); }));
  EXPECT_EQ(slider("tableCardRadius")->value(), 32);
  EXPECT_TRUE(highlighted("columns-6"));
}

TEST_F(PanelTest, AFileThatCannotBeImportedChangesNothingAndSaysWhy) {
  PosSettings wrongType;
  QByteArray typed = PosSettingsIo::encode(wrongType, core::DateTime::local(2025, 3, 5));
  // The replacement counts on the exact text that encode() writes, with its space and decimal. If
  // that changed, nothing would be replaced and the file would import without an error.
  typed.replace("\"tableNumberSize\": 30.0", "\"tableNumberSize\": \"big\"");
  struct Case {
    const char* name;
    std::optional<QByteArray> bytes;  // none: the file is missing
    const char* bar;
  };
  // The first two fail as invalid files, the last two as import errors. Only the start of the
  // message is compared, as the rest may be the parser's own words.
  const std::vector<Case> cases{
      {"not json", QByteArray("hello"), "Fayl yaroqsiz: "},
      {"not a settings file", QByteArray(R"({"settings": {}})"),
       "Fayl yaroqsiz: Bu Ravelt POS sozlamalari fayli emas"},
      {"a key of the wrong type", typed, "Import xatosi: "},
      {"unreadable", std::nullopt, "Import xatosi: cannot read the chosen file"},
  };
  // Not the default 30, so a failed import that fell back to defaults would be noticed too.
  till.change([](PosSettings& c) { c.tableNumberSize = 41; });
  const std::string before = till.stored().toJsonText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    till.dialogs->chosenPath =
        c.bytes ? writeFile("bad.json", *c.bytes)
                : QString::fromStdString((till.dir.path() / "missing.json").string());
    tap("import");
    answerImport(true);
    ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
    EXPECT_TRUE(till.barText().startsWith(QString::fromUtf8(c.bar)))
        << till.barText().toStdString();
    EXPECT_EQ(till.barColor(), QColor::fromRgba(kRed));
    EXPECT_EQ(till.stored().toJsonText(), before);
    // The old bar has to be gone before the next case, or the wait for a message would end at once
    // with this one.
    till.bars().hideCurrent();
    ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));
  }
  EXPECT_EQ(value("tableNumberSize"), QStringLiteral("41"));
}

TEST_F(PanelTest, AnImportEndingAfterThePanelClosedShowsNothing) {
  PosSettings file;
  file.tableNumberSize = 13;
  till.dialogs->chosenPath =
      writeFile("late.json", PosSettingsIo::encode(file, core::DateTime::local(2025, 3, 5)));
  tap("import");
  ASSERT_TRUE(test_support::waitUntil([&] {
    return till.navigator->findChild<QAbstractButton*>(QStringLiteral("confirm-dialog-confirm")) !=
           nullptr;
  }));
  // Takes the panel away from under the open question, which stays on top and can still be
  // answered.
  till.navigator->removeRoute(Route::of(shown));
  answerImport(true);
  // Once the question has gone too, the page is the top route.
  EXPECT_TRUE(test_support::waitUntil([&] { return till.panelClosed(); }));
  QCoreApplication::processEvents();
  // Even after a yes, no file dialog opens for a panel that is gone. The number stays at its
  // default 30 and does not become the file's 13.
  EXPECT_TRUE(till.dialogs->openings().empty());
  EXPECT_EQ(till.stored().tableNumberSize, 30);
  EXPECT_TRUE(till.barText().isEmpty());
}

TEST_F(PanelTest, AnExportNamesWhereItWroteOrWhyItCouldNot) {
  // A value other than the default, so that reading it back proves the file holds the current
  // settings.
  till.change([](PosSettings& c) { c.tableNumberSize = 36; });
  const QString path = QString::fromStdString((till.dir.path() / "out.json").string());
  till.dialogs->chosenPath = path;
  tap("export");
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_EQ(till.barText(), QStringLiteral("Saqlandi: ") + path);
  EXPECT_EQ(till.barColor(), QColor::fromRgba(kGreen));
  QFile written(path);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  // Read back through the import's own decoder, so the file is one that can be imported again.
  EXPECT_EQ(PosSettingsIo::decode(written.readAll()).tableNumberSize, 36);
  till.bars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));

  // The folder does not exist, so the file cannot be created and the write fails.
  till.dialogs->chosenPath =
      QString::fromStdString((till.dir.path() / "no-such-folder" / "out.json").string());
  tap("export");
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.barText().isEmpty(); }));
  EXPECT_TRUE(till.barText().startsWith(QStringLiteral("Eksport xatosi: cannot write ")));
  EXPECT_EQ(till.barColor(), QColor::fromRgba(kRed));
  till.bars().hideCurrent();
  ASSERT_TRUE(test_support::waitUntil([&] { return till.barText().isEmpty(); }));

  // Cancelled: nothing to say.
  till.dialogs->chosenPath = std::nullopt;
  tap("export");
  QCoreApplication::processEvents();
  EXPECT_TRUE(till.barText().isEmpty());
  // One opening for each of the three exports: the written, the failed and the cancelled one. The
  // last shows that the silence came from the cancel and not from a tap that did nothing.
  EXPECT_EQ(till.dialogs->openings().size(), 3u);
}

TEST_F(PanelTest, Pictures) {
  EXPECT_FALSE(test_support::saveScreenshot(*till.window, "floor_table_settings").empty());
  auto* list = find(QStringLiteral("table-settings-list"));
  // The scroll bar is reached through the base class that scrolling widgets share; null would mean
  // the list is of another kind.
  auto* scroll = qobject_cast<QAbstractScrollArea*>(list);
  ASSERT_NE(scroll, nullptr);
  // The colour rows are further down the list than the first picture reaches, so it is scrolled to
  // its end.
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  // Lets the scrolled list settle before it is drawn.
  QCoreApplication::processEvents();
  EXPECT_FALSE(test_support::saveScreenshot(*till.window, "floor_table_settings_colours").empty());
}

}  // namespace
}  // namespace cashier
