/*
 * Checks the numeric keypad from its arithmetic up to its painted keys. The height calculation is
 * tested alone with a table of numbers, and the same numbers are then looked for in the geometry
 * of a shown pad. Further on, keys are clicked and the callbacks they run are recorded in order,
 * and a press is followed from the mouse event to the next frame by counting paint events. Tests
 * that look at a shown window wait for its exposure first, since geometry and painting mean
 * nothing before it.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "test_support/paint_count.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/numpad.h"

namespace ui_kit {
namespace {

struct FitCase {
  // An empty available means no bound on the height; key and gap are the expected results, not
  // inputs.
  const char* name;
  qreal keyHeight;
  std::optional<qreal> available;
  qreal key;
  qreal gap;
};

TEST(Numpad, FitsItsKeysAndGapsIntoTheHeightItIsGiven) {
  const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
  const qreal inf = std::numeric_limits<qreal>::infinity();
  // Four rows of 52 and three gaps of 10 make a natural height of 4 * 52 + 3 * 10 = 238. Given
  // 200, both are scaled by 200 / 238, to about 43.7 and 8.4. With keys of zero height the gaps
  // alone need 30, so 15 halves them to 5.
  const std::vector<FitCase> cases{
      {"shrinks into 200", 52, 200, 52 * 200 / 238.0, 10 * 200 / 238.0},
      {"keeps its size in 300", 52, 300, 52, 10},
      {"keeps its size unbounded", 52, std::nullopt, 52, 10},
      {"an infinite height is unbounded", 52, inf, 52, 10},
      {"exactly its natural height", 52, 238, 52, 10},
      {"no height at all", 52, 0, 0, 0},
      {"a negative height", 52, -40, 0, 0},
      {"key height zero", 0, 15, 0, 5},
      {"negative key height", -20, std::nullopt, 0, 10},
      {"key height not a number", nan, 100, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const NumpadMetrics m = fitNumpad(c.keyHeight, c.available);
    EXPECT_NEAR(m.keyHeight, c.key, 1e-9);
    EXPECT_NEAR(m.gap, c.gap, 1e-9);
    // The height must be the sum of the fitted parts and not the height on offer: 238 when 300 is
    // available, 0 when -40 is.
    EXPECT_NEAR(m.height, 4 * c.key + 3 * c.gap, 1e-9);
    EXPECT_GE(m.height, 0);
  }
  EXPECT_NEAR(fitNumpad(52, 200).keyHeight, 43.7, 0.05);
  EXPECT_NEAR(fitNumpad(52, 200).gap, 8.4, 0.05);
}

TEST(Numpad, LaysItsKeysOutInTheHeightOfItsWidget) {
  Numpad pad({.keyHeight = 52});
  EXPECT_EQ(pad.sizeHint().height(), 238);
  pad.resize(300, 200);
  pad.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad));
  auto* seven = pad.findChild<QAbstractButton*>(QStringLiteral("numpad-key-7"));
  ASSERT_NE(seven, nullptr);
  EXPECT_NEAR(seven->height(), 43.7, 1.0);
  // The 7 is in the third row, so two keys and two gaps lie above it: 2 * 52.1 = 104.2. The
  // tolerance of 1 leaves room for whole pixels.
  EXPECT_NEAR(seven->y(), 2 * (43.7 + 8.4), 1.0);
  // The gap between columns stays at 10 while the rows shrink: 100 - 10 is 90, and taking off the
  // shrunk 8.4 would give 91.6, outside the tolerance.
  EXPECT_NEAR(seven->width(), 100 - 10, 1.0);

  // Spare height is left over instead of stretching the keys: they return to 52 and their rows
  // start 62 apart from the top.
  pad.resize(300, 400);
  EXPECT_EQ(seven->height(), 52);
  EXPECT_EQ(seven->y(), 2 * 62);
}

struct BottomLeftCase {
  const char* name;
  bool allowDecimal;
  bool showDoubleZero;
  const char* label;
  const char* typed;  // nullptr: the key clears
};

TEST(Numpad, ChoosesTheBottomLeftKeyAndCallsTheActionOfEveryKey) {
  const std::vector<BottomLeftCase> cases{
      {"decimal wins over double zero", true, true, ".", "."},
      {"decimal", true, false, ".", "."},
      {"double zero", false, true, "00", "00"},
      {"neither: clear", false, false, "C", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> calls;
    Numpad pad({
        .onDigit = [&](const QString& d) { calls.push_back(d.toStdString()); },
        .onBackspace = [&] { calls.emplace_back("backspace"); },
        .onClear = [&] { calls.emplace_back("clear"); },
        .showDoubleZero = c.showDoubleZero,
        .allowDecimal = c.allowDecimal,
        .keyHeight = 52,
    });
    pad.resize(300, 238);
    const auto keys = pad.findChildren<QAbstractButton*>();
    // The index 9 below and the click order both rest on the keys being found row by row, so a
    // wrong count has to stop the test here.
    ASSERT_EQ(keys.size(), 12);
    EXPECT_EQ(keys[9]->text(), QString::fromUtf8(c.label));
    for (auto* key : keys) QTest::mouseClick(key, Qt::LeftButton);
    const std::vector<std::string> expected{
        "1", "2", "3", "4", "5", "6", "7", "8", "9", c.typed ? c.typed : "clear", "0", "backspace"};
    EXPECT_EQ(calls, expected);
  }
}

TEST(Numpad, APressPaintsTheKeysPressedLookWithTheNextFrameAndNotAtOnce) {
  QWidget window;
  AppTheme::light().applyTo(&window);
  window.setAutoFillBackground(true);
  auto* pad = new Numpad({.onDigit = [](const QString&) {}, .keyHeight = 52}, &window);
  pad->setGeometry(0, 0, 300, 238);
  window.resize(300, 238);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Paints still pending from showing the window are worked off here, or they would be counted as
  // the press's.
  QCoreApplication::processEvents();
  auto* seven = pad->findChild<QAbstractButton*>(QStringLiteral("numpad-key-7"));
  ASSERT_NE(seven, nullptr);
  // Grabbing paints the key as well, so it is done before the filters start to count.
  const QImage released = seven->grab().toImage();
  test_support::PaintCount count;
  window.installEventFilter(&count);
  seven->installEventFilter(&count);
  // A change elsewhere in the window waits for the frame too.
  window.update();

  QTest::mousePress(seven, Qt::LeftButton);
  // The mouse event is delivered inside mousePress, so a key repainting itself directly would
  // already have been counted; a scheduled update waits for processEvents.
  EXPECT_EQ(count.paints, 0);
  EXPECT_TRUE(seven->isDown());
  QCoreApplication::processEvents();
  EXPECT_GT(count.paints, 0);
  EXPECT_NE(seven->grab().toImage(), released) << "the pressed look";

  QTest::mouseRelease(seven, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(seven->grab().toImage(), released);
}

TEST(Numpad, Screenshot) {
  QWidget window;
  AppTheme::light().applyTo(&window);
  window.setAutoFillBackground(true);
  auto* row = new QHBoxLayout(&window);
  // From left to right the pads show C, 00 and the decimal point at the bottom left.
  row->addWidget(new Numpad({.keyHeight = 56}));
  row->addWidget(new Numpad({.showDoubleZero = true, .keyHeight = 56}));
  row->addWidget(new Numpad({.allowDecimal = true, .keyHeight = 56}));
  window.resize(960, 280);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(test_support::saveScreenshot(window, "numpad_bottom_left_keys").empty());
}

}  // namespace
}  // namespace ui_kit
