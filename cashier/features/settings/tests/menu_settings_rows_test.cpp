// The menu settings panel's tabs: which rows each shows on which window, each
// kind of row writing its key, the pin list of the header's quick actions,
// the colour rows' reals, and the pictures of every tab on either side.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/settings/presentation/menu_settings_rows.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/menu_settings_till.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using Pins = std::vector<std::string>;

// Builds the expected row names; they are compared as lists, so order counts as well as presence.
QStringList keys(std::initializer_list<const char*> list) {
  QStringList made;
  for (const char* key : list) made.push_back(QString::fromUtf8(key));
  return made;
}

// Unlike a fixture that opens the panel in SetUp, this one leaves it to open(), which each test
// calls first with the window size it needs. Rows are then read by object name, worked through
// real mouse events, and checked against the till's stored or published record.
class MenuRowsTest : public ::testing::Test {
 protected:
  void open(int width = 1366, int height = 768) {
    till.show(width, height);
    shown = till.openPanel();
    // An ASSERT macro returns from the function it stands in, so helpers that use one have to
    // return void.
    ASSERT_NE(shown, nullptr);
  }

  // The keys of tab `index`'s rows, in order.
  QStringList rowsOf(int index) {
    // The page is found by its number whether or not its tab is the current one, so tests can read
    // the rows of a tab they have not opened.
    auto* page = till.find<QScrollArea>(QStringLiteral("menu-settings-page-%1").arg(index));
    QStringList keys;
    QLayout* column = page->widget()->layout();
    for (int i = 0; i < column->count(); ++i) {
      // Layout items that hold no widget, such as spacing, give null here and are left out.
      if (QWidget* row = column->itemAt(i)->widget()) keys.push_back(row->objectName());
    }
    return keys;
  }

  void tab(int index) { till.tap(QStringLiteral("menu-settings-tab-%1").arg(index)); }

  // Presses the slider `name` at `fraction` of its track and moves on to the
  // later fractions before letting go, through the window as a mouse does
  // (the pressed widget keeps the mouse while the record changes under it).
  void drag(const QString& name, std::vector<double> fractions, int thumb = 9) {
    auto* slider = till.find(name);
    ASSERT_NE(slider, nullptr);
    QWindow* window = till.window->windowHandle();
    const auto at = [&](double f) {
      // The middle of the thumb travels from `thumb` to width - thumb, not from edge to edge. On a
      // slider 218 wide with a thumb of 9, the fraction 0.5 is 9 + 200 * 0.5 = 109.
      const QPoint local(thumb + qRound((slider->width() - 2 * thumb) * f), slider->height() / 2);
      return slider->mapTo(till.window.get(), local);
    };
    QTest::mousePress(window, Qt::LeftButton, {}, at(fractions.front()));
    // Lets the press take effect, and the record change under it, before the next mouse event is
    // sent.
    QCoreApplication::processEvents();
    // With a single fraction this loop is skipped, and the drag is a press and release on one
    // spot.
    for (size_t i = 1; i < fractions.size(); ++i) {
      QTest::mouseMove(window, at(fractions[i]));
      QCoreApplication::processEvents();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, at(fractions.back()));
    QCoreApplication::processEvents();
  }

  QString text(const QString& name) {
    auto* label = till.find<QLabel>(name);
    return label ? label->text() : QString();
  }

  bool chipSelected(const QString& name) {
    // A selected chip paints white text on green.
    auto* chip = till.find<QAbstractButton>(name);
    const QImage image = chip->grab().toImage();
    // Sampled near the left edge at half height, where the chip shows its fill and not its rounded
    // corners.
    return image.pixelColor(2, image.height() / 2) == QColor::fromRgba(0xFF38A169);
  }

  void waitForPins(const Pins& pins) {
    // Compares the whole list, so a wrong order keeps it waiting just as a missing id does.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return till.published().appBarPinnedActions.items() == pins; }));
  }

  MenuTill till;
  QWidget* shown = nullptr;
};

TEST_F(MenuRowsTest, TheDefaultPinListIsNumberedAndTapsRemoveOrAppend) {
  open();
  tab(3);
  const QStringList rows = rowsOf(3);
  const QStringList expected = keys({"pin-0", "pin-1", "pin-2", "pin-3", "pin-4", "pin-5", "pin-6",
                                     "unpinned-discount", "unpinned-split"});
  ASSERT_GE(rows.size(), expected.size());
  // Only the tail is compared, because the rows above the pins depend on the window's width. The
  // size check before it keeps the start of mid() from going negative.
  EXPECT_EQ(rows.mid(rows.size() - expected.size()), expected);
  for (int i = 0; i < 7; ++i) {
    // Object names count from 0 and the visible numbers from 1, so "pin-0" reads "1.".
    EXPECT_EQ(text(QStringLiteral("pin-%1-number").arg(i)), QStringLiteral("%1.").arg(i + 1));
  }
  EXPECT_EQ(text(QStringLiteral("pin-0-label")), QStringLiteral("Note"));
  // The first entry has nothing above it to swap with and so no up arrow; the second has one.
  EXPECT_EQ(shown->findChild<QWidget*>(QStringLiteral("pinnedUp_note")), nullptr);
  EXPECT_NE(shown->findChild<QWidget*>(QStringLiteral("pinnedUp_cancel_order")), nullptr);
  EXPECT_EQ(shown->findChild<QWidget*>(QStringLiteral("unpinned-split-number")), nullptr);

  // Taking out the fourth entry closes the gap, which leaves six. The discount then goes to the
  // end as pin-6, numbered "7.".
  QTest::mouseClick(till.find(QStringLiteral("pin-3")), Qt::LeftButton);
  waitForPins({"note", "cancel_order", "move_table", "change_waiter", "attach_customer", "print"});
  QTest::mouseClick(till.find(QStringLiteral("unpinned-discount")), Qt::LeftButton);
  waitForPins({"note", "cancel_order", "move_table", "change_waiter", "attach_customer", "print",
               "discount"});
  EXPECT_EQ(text(QStringLiteral("pin-6-number")), QStringLiteral("7."));
  EXPECT_EQ(text(QStringLiteral("pin-6-label")), QStringLiteral("Discount"));
}

// Entries are named and numbered by their place in the stored list, not among the rows shown. In
// {ghost, note} the unknown id has no row, yet note is still pin-1, and its up arrow swaps it with
// the hidden ghost.
TEST_F(MenuRowsTest, TheUpArrowAndTapsCountIdsOutsideTheCatalogueAndDuplicates) {
  open();
  tab(3);
  struct Case {
    const char* name;
    Pins stored;
    const char* tapped;  // an up arrow or an entry
    Pins after;
  };
  const std::vector<Case> cases{
      {"up swaps with the one above",
       {"note", "cancel_order"},
       "pinnedUp_cancel_order",
       {"cancel_order", "note"}},
      {"up passes an unknown id", {"ghost", "note"}, "pinnedUp_note", {"note", "ghost"}},
      {"a tap removes the first of two", {"note", "print", "note"}, "pin-2", {"print", "note"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    till.change([&c](PosSettings& s) { s.appBarPinnedActions = c.stored; });
    if (c.stored.front() == "ghost") {
      // Only note is shown, second in the list.
      EXPECT_EQ(shown->findChild<QWidget*>(QStringLiteral("pin-0")), nullptr);
      EXPECT_EQ(text(QStringLiteral("pin-1-number")), QStringLiteral("2."));
    }
    // Both notes get a row. Removal goes by id and takes the first match, so a tap on pin-2 turns
    // {note, print, note} into {print, note}.
    if (c.stored.size() == 3) {
      EXPECT_EQ(text(QStringLiteral("pin-0-label")), QStringLiteral("Note"));
      EXPECT_EQ(text(QStringLiteral("pin-2-label")), QStringLiteral("Note"));
    }
    QTest::mouseClick(till.find(QString::fromUtf8(c.tapped)), Qt::LeftButton);
    waitForPins(c.after);
  }
  EXPECT_EQ(text(QStringLiteral("pin-0-label")), QStringLiteral("Print"));
}

// The border lies between 1024, which counts as desktop, and 1023, which does not; the test sits
// on both sides of it by one pixel.
TEST_F(MenuRowsTest, TheHeaderRowsAndTheCartImageShowOnlyBelowTheDesktopWidth) {
  const QString note = QString::fromUtf8(
      "Qolgan AppBar sozlamalari planshet va telefonga tegishli. Bu ekranda sarlavha o'lchamlari "
      "dizayndan keladi, tezkor amallar esa \"\u00B7\u00B7\u00B7\" menyusida.");
  const QStringList mobileOnly =
      keys({"appBarTitleSize", "appBarSubtitleSize", "appBarIconSize", "appBarLogoSize",
            "appBarPaddingH", "appBarPaddingV", "appBarActionSizes", "appBarActionTextSize",
            "appBarActionIconSize", "appBarActionHeight", "appBarActionPaddingH"});
  open(1024, 768);
  QStringList appBar = rowsOf(3);
  EXPECT_EQ(
      appBar.mid(0, 4),
      (keys({"globalScale", "appBarDesktopNote", "appBarPinnedHeading", "appBarPinnedNote"})));
  for (const QString& key : mobileOnly) EXPECT_FALSE(appBar.contains(key)) << key.toStdString();
  EXPECT_FALSE(rowsOf(2).contains(QStringLiteral("cartItemImageSize")));
  auto* shownNote = till.find(QStringLiteral("appBarDesktopNote"))->findChild<QLabel*>();
  EXPECT_EQ(shownNote->text(), note);

  till.show(1023, 768);
  // The panel stays open through the resize and its rows change after it. The list read earlier is
  // a copy, so it has to be read again once the new rows are there.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return rowsOf(3).contains(QStringLiteral("appBarTitleSize")); }));
  appBar = rowsOf(3);
  // The header rows take the place right after the first row, where the desktop note stood.
  EXPECT_EQ(appBar.mid(1, mobileOnly.size()), mobileOnly);
  EXPECT_FALSE(appBar.contains(QStringLiteral("appBarDesktopNote")));
  EXPECT_EQ(rowsOf(2).indexOf(QStringLiteral("cartItemImageSize")), 5);
}

TEST_F(MenuRowsTest, TheColumnChipsStoreANumberAndAvtoClearsIt) {
  open();
  till.change([](PosSettings& s) { s.tableColumns = 5; });
  tab(6);
  EXPECT_TRUE(chipSelected(QStringLiteral("tableColumns-chip-5")));
  till.tap(QStringLiteral("tableColumns-chip-none"));
  // An empty tableColumns stands for the automatic choice, so the chip clears the value and stores
  // no special number.
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.stored().tableColumns; }));
  // The chip is waited for separately, since its colour follows the record and may lag behind it.
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return chipSelected(QStringLiteral("tableColumns-chip-none")); }));
  EXPECT_FALSE(chipSelected(QStringLiteral("tableColumns-chip-5")));
  till.tap(QStringLiteral("tableColumns-chip-8"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.stored().tableColumns == 8; }));

  // The product columns offer 1 to 8 and no automatic choice.
  tab(1);
  EXPECT_EQ(shown->findChild<QWidget*>(QStringLiteral("productCrossAxisCount-chip-none")), nullptr);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_NE(shown->findChild<QWidget*>(QStringLiteral("productCrossAxisCount-chip-%1").arg(n)),
              nullptr);
  }
  till.tap(QStringLiteral("productCrossAxisCount-chip-2"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.stored().productCrossAxisCount == 2; }));
}

TEST_F(MenuRowsTest, TheTableGapShowsTheAutomaticGapUntilMovedToAWholeNumber) {
  open(1280, 800);
  tab(6);
  ASSERT_FALSE(till.stored().tableGap);
  // Nothing is stored yet, so the row shows the gap computed for a window 1280 wide.
  EXPECT_EQ(text(QStringLiteral("tableGap-value")), QStringLiteral("11.5"));
  const double at = till.find(QStringLiteral("tableGap-slider"))->property("fraction").toDouble();
  // The slider runs from 4 to 32, a span of 28, so 11.5 stands at about 7.5 / 28 = 0.27 of the
  // track.
  EXPECT_NEAR(at, (hallGridGapFor(1280) - 4) / 28, 1e-9);
  // Half of the track is 4 + 0.5 * 28 = 18, and from here on the stored value replaces the
  // automatic one.
  drag(QStringLiteral("tableGap-slider"), {0.5});
  ASSERT_TRUE(test_support::waitUntil([&] { return till.stored().tableGap.has_value(); }));
  EXPECT_EQ(*till.stored().tableGap, 18);
  EXPECT_EQ(text(QStringLiteral("tableGap-value")), QStringLiteral("18"));
}

TEST_F(MenuRowsTest, SlidersStepAsGivenShowTheStoredValueAndWriteEveryStep) {
  open();
  struct Case {
    const char* key;
    int tab;
    // A pointer to member lets one loop read a different field of the record for each case.
    double PosSettings::*field;
    std::vector<double> fractions;
    double stored;
    const char* shown;
    int steps;
  };
  // The expected values are written as start + step * span / steps because they are compared with
  // ==; a plain 1.4 could differ in the last bit. For globalScale, 0.125 of 32 steps is step 4,
  // and 0.4 + 4 * 0.05 = 0.6.
  const std::vector<Case> cases{
      {"productAspectRatio",
       1,
       &PosSettings::productAspectRatio,
       {0.2, 0.5},
       0.3 + 22 * 2.2 / 44,
       "1.4",
       44},
      {"globalScale", 3, &PosSettings::globalScale, {0.9, 0.125}, 0.4 + 4 * 1.6 / 32, "0.6", 32},
      {"cartWidth", 2, &PosSettings::cartWidth, {0.1, 0.3, 1.0}, 700, "700", 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    tab(c.tab);
    const QString slider = QString::fromUtf8(c.key) + QStringLiteral("-slider");
    EXPECT_EQ(till.find(slider)->property("steps").toInt(), c.steps);
    // The drag passes through other fractions first, for globalScale even backwards from 0.9, so
    // the stored value must follow the last position and not the first press.
    drag(slider, c.fractions);
    ASSERT_TRUE(test_support::waitUntil([&] { return till.stored().*c.field == c.stored; }));
    EXPECT_EQ(text(QString::fromUtf8(c.key) + QStringLiteral("-value")),
              QString::fromUtf8(c.shown));
  }
  // Outside its range the thumb stands at the end, the value as stored.
  till.change([](PosSettings& s) { s.cartWidth = 900; });
  tab(2);
  EXPECT_EQ(text(QStringLiteral("cartWidth-value")), QStringLiteral("900"));
  // The thumb is held at the end of the track while the text beside it still reads 900, so showing
  // the row does not cut the stored value down.
  EXPECT_EQ(till.find(QStringLiteral("cartWidth-slider"))->property("fraction").toDouble(), 1.0);
}

TEST_F(MenuRowsTest, TheSidePositionAddsTheSidebarRowsAndAnotherHidesThemKeepingTheirValues) {
  open();
  // The width is set while its row is still hidden, so that the end of the test can tell a kept
  // value from a default one.
  till.change([](PosSettings& s) { s.categorySidebarWidth = 180; });
  EXPECT_FALSE(rowsOf(0).contains(QStringLiteral("categorySidebarWidth")));
  // The position chips are named by the number of the enum value, hence the cast.
  till.tap(QStringLiteral("categoryPosition-chip-%1").arg(int(CategoryPosition::side)));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return rowsOf(0).contains(QStringLiteral("categorySidebarWidth")); }));
  EXPECT_EQ(rowsOf(0).last(), QStringLiteral("categorySidebarWidth"));
  // The side position also adds two rows to the colours tab, in the middle of the list at places 5
  // and 6.
  EXPECT_EQ(rowsOf(7).mid(5, 2), (keys({"categorySidebarActiveBg", "categorySidebarActiveBar"})));
  till.tap(QStringLiteral("categoryPosition-chip-%1").arg(int(CategoryPosition::top)));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return !rowsOf(0).contains(QStringLiteral("categorySidebarWidth")); }));
  EXPECT_FALSE(rowsOf(7).contains(QStringLiteral("categorySidebarActiveBg")));
  EXPECT_EQ(till.stored().categorySidebarWidth, 180);
  EXPECT_EQ(till.stored().categorySidebarActiveBg, PosSettings().categorySidebarActiveBg);
}

// Each colour is taken apart and put together again, and must come back exactly. An alpha of 0x80
// is 128 of 255 and so slightly more than a half, which is why the table holds 128 / 255.0 and not
// 0.5.
TEST(MenuColorMath, HsvInRealsRoundTripsAndRaisesGreysOnAHueMove) {
  struct Case {
    const char* name;
    int64_t argb;
    double h, s, v, a;
  };
  const std::vector<Case> cases{
      {"red", 0xFFFF0000, 0, 1, 1, 1},
      {"half-transparent blue", 0x800000FF, 240, 1, 1, 128 / 255.0},
      {"grey", 0xFF808080, 0, 0, 128 / 255.0, 1},
      {"black", 0xFF000000, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Hsva hsva = hsvaOf(c.argb);
    EXPECT_NEAR(hsva.h, c.h, 1e-9);
    EXPECT_NEAR(hsva.s, c.s, 1e-9);
    EXPECT_NEAR(hsva.v, c.v, 1e-9);
    EXPECT_NEAR(hsva.a, c.a, 1e-9);
    EXPECT_EQ(argbOf(hsva), c.argb);
  }
  // Black has no saturation or brightness, so a new hue alone would leave it black. The move
  // raises them to 0.8 and 0.9 and keeps the alpha; the full red below keeps its own saturation.
  const Hsva moved = withHue(hsvaOf(0x80000000), 200);
  EXPECT_EQ(moved.s, 0.8);
  EXPECT_EQ(moved.v, 0.9);
  EXPECT_NEAR(moved.a, 128 / 255.0, 1e-9);
  EXPECT_EQ(withHue(hsvaOf(0xFFFF0000), 120).s, 1.0);
  // Out of range parts are limited; halves round away from zero.
  EXPECT_EQ(argbOf({400, 2, 2, 2}), 0xFFFF0000);
  // 0.5 * 255 = 127.5 goes up to 128, which is 0x80; 0.95 * 255 = 242.25 goes down to 242, which
  // is 0xF2.
  EXPECT_EQ(argbOf({0, 0, 0, 0.5}) >> 24, 0x80);
  EXPECT_EQ(argbOf({0, 0, 0, 0.95}) >> 24, 0xF2);
}

TEST_F(MenuRowsTest, AColourRowOnBlackMovesToAVisibleHueAndItsAlphaMovesInTwentieths) {
  open();
  till.change([](PosSettings& s) { s.tableFreeBg = 0x80000000; });
  tab(6);
  // 128 / 255 is 50.2 %, shown as a whole number.
  EXPECT_EQ(text(QStringLiteral("tableFreeBg-alpha-value")), QStringLiteral("50"));
  // The colour bars are dragged with a thumb of 6 in place of the default 9, which keeps the
  // fractions exact at both ends.
  drag(QStringLiteral("tableFreeBg-hue"), {0.5}, 6);
  ASSERT_TRUE(test_support::waitUntil([&] { return till.stored().tableFreeBg != 0x80000000; }));
  const Hsva hued = hsvaOf(till.stored().tableFreeBg);
  // Half of 360 degrees is 180. The tolerance is for the whole pixel the mouse lands on and for
  // the colour being stored in 8 bits per channel.
  EXPECT_NEAR(hued.h, 180, 3);
  EXPECT_NEAR(hued.s, 0.8, 0.01);
  EXPECT_NEAR(hued.v, 0.9, 0.01);
  EXPECT_EQ(till.stored().tableFreeBg >> 24, 0x80);

  const struct {
    // 0.95 is 19 twentieths. The order matters: the alpha starts at 0x80, so with 0.5 first the
    // wait would be met before anything had moved. Ending at 1.0 gives the "100" read after the
    // loop.
    double fraction;
    int64_t alpha;
  } steps[] = {{0.95, 0xF2}, {0.5, 0x80}, {1.0, 0xFF}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.fraction);
    drag(QStringLiteral("tableFreeBg-alpha"), {step.fraction}, 6);
    ASSERT_TRUE(
        test_support::waitUntil([&] { return (till.stored().tableFreeBg >> 24) == step.alpha; }));
  }
  EXPECT_EQ(text(QStringLiteral("tableFreeBg-alpha-value")), QStringLiteral("100"));
  // The hue stayed where it was moved to.
  EXPECT_NEAR(hsvaOf(till.stored().tableFreeBg).h, hued.h, 1);
}

// Saves every tab with the sheet on the right and then on the left, and checks only that each
// picture was saved; nothing is compared with an earlier image.
TEST_F(MenuRowsTest, Pictures) {
  open(1366, 768);
  const char* names[] = {"category", "products", "cart",   "appbar",
                         "buttons",  "dialog",   "tables", "colours"};
  for (int side = 0; side < 2; ++side) {
    // The dock button is pressed once, before the second round, and the sheet must reach the left
    // edge before the first picture of that side.
    if (side == 1) {
      till.tap(QStringLiteral("menu-settings-dock"));
      auto* sheet = till.find(QStringLiteral("menu-settings-sheet"));
      ASSERT_TRUE(test_support::waitUntil([&] { return sheet->x() == 0; }));
    }
    for (int i = 0; i < 8; ++i) {
      tab(i);
      // Running animations are waited out, so no picture catches a half-finished change of tab.
      test_support::waitUntilQuiet(test_support::Animations::awaited);
      const std::string picture =
          std::string("menu_settings_") + names[i] + (side == 0 ? "_right" : "_left");
      EXPECT_FALSE(test_support::saveScreenshot(*till.window, picture).empty());
    }
  }
  // The open panel is resized in place and stays on the fourth tab: 1920 wide shows its desktop
  // rows, and 800 wide, below the border of 1024, the header rows.
  till.show(1920, 1080);
  tab(3);
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_FALSE(test_support::saveScreenshot(*till.window, "menu_settings_appbar_1920").empty());
  till.show(800, 1200);
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_FALSE(test_support::saveScreenshot(*till.window, "menu_settings_appbar_tablet").empty());
}

}  // namespace
}  // namespace cashier
