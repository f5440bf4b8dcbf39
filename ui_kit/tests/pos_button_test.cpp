/*
 * Drives the button through its options, with real mouse events, and judges it by the callbacks
 * that ran and by the pixels it painted. Looks are compared as grabbed images, either with an
 * earlier picture of the same button or with a newly made one, and single pixels are read where an
 * exact colour is expected. Tests of timing count paint events between the mouse event and the
 * next round of the event loop. Colours are searched for in areas kept clear of the border, so
 * that a red border cannot pass for a red icon or label.
 */
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <QGridLayout>
#include <QImage>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "test_support/paint_count.h"
#include "test_support/screenshot.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"

namespace ui_kit {
namespace {

TEST(PosButton, WhileLoadingIgnoresClicksAndShowsItsSpinnerInsteadOfTheIcon) {
  int pressed = 0;
  QWidget window;
  auto* button = new PosButton({.label = QStringLiteral("Pay"),
                                .onPressed = [&] { ++pressed; },
                                .icon = Icon::check,
                                .loading = true},
                               &window);
  button->resize(200, 56);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The spinner is looked up while loading and the pointer is used again after loading ends, so
  // the button has to hide it and not delete it.
  auto* spinner = button->findChild<Spinner*>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_TRUE(spinner->isSpinning());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(pressed, 0);

  // Ending the loading state is enough to make the button clickable again, with the action it was
  // given at the start.
  button->setLoading(false);
  EXPECT_FALSE(spinner->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(pressed, 1);

  // The copy is taken after setLoading(false) and must carry that state. If it still said loading,
  // setOptions would turn loading on again and the last click of this test would run nothing.
  auto options = button->options();
  options.onPressed = nullptr;
  button->setOptions(options);
  // A button with an empty action has to swallow the click; the count stays at 1 from the click
  // before.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(pressed, 1);

  // The same look with another action runs that one.
  int other = 0;
  options.onPressed = [&] { ++other; };
  button->setOptions(options);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(other, 1);
}

TEST(PosButton, APressPaintsItsPressedLookWithTheNextFrameAndNotAtOnce) {
  QWidget window;
  AppTheme::light().applyTo(&window);
  window.setAutoFillBackground(true);
  auto* button = new PosButton({.label = QStringLiteral("Pay"), .onPressed = [] {}}, &window);
  button->setGeometry(10, 10, 200, 56);
  window.resize(220, 76);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Without this the first paints of the window could fall into the count below.
  QCoreApplication::processEvents();
  // The reference picture is taken before the filters are installed, because a grab sends a paint
  // event of its own.
  const QImage released = button->grab().toImage();
  test_support::PaintCount count;
  window.installEventFilter(&count);
  button->installEventFilter(&count);
  // A change elsewhere in the window waits for the frame too.
  window.update();

  QTest::mousePress(button, Qt::LeftButton);
  // Nothing may be painted inside the mouse event itself, although both the press and the window's
  // update have asked for it by now.
  EXPECT_EQ(count.paints, 0);
  EXPECT_TRUE(button->isDown());
  QCoreApplication::processEvents();
  EXPECT_GT(count.paints, 0);
  // Compared after the count was checked, since this grab would raise it.
  EXPECT_NE(button->grab().toImage(), released) << "the pressed look";

  QTest::mouseRelease(button, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(button->grab().toImage(), released);
}

TEST(PosButton, ATapRunsItsActionAtTheReleaseAndPaintsWhatItLeftWithTheNextFrame) {
  QWidget window;
  AppTheme::light().applyTo(&window);
  window.setAutoFillBackground(true);
  int taps = 0;
  // Declared ahead of its construction because the action captures it by reference; it is assigned
  // long before the first click can run the action.
  PosButton* button = nullptr;
  // The action turns its own button to loading, as the screens' do.
  button = new PosButton({.label = QStringLiteral("Pay"),
                          .onPressed =
                              [&] {
                                ++taps;
                                // The action must find updates enabled, otherwise the change it
                                // makes on the next line might not get its repaint.
                                EXPECT_TRUE(button->updatesEnabled());
                                button->setLoading(true);
                              }},
                         &window);
  button->setGeometry(10, 10, 200, 56);
  window.resize(220, 76);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCoreApplication::processEvents();
  const QImage released = button->grab().toImage();
  // The pressed look is painted before counting starts, so the paints counted later belong to the
  // release and to what the action did.
  QTest::mousePress(button, Qt::LeftButton);
  QCoreApplication::processEvents();
  test_support::PaintCount count;
  window.installEventFilter(&count);
  button->installEventFilter(&count);
  window.update();

  QTest::mouseRelease(button, Qt::LeftButton);
  // The action has run by the time mouseRelease returns, without a turn of the event loop, while
  // the painting has not.
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(count.paints, 0);
  EXPECT_TRUE(button->updatesEnabled());
  QCoreApplication::processEvents();
  EXPECT_GT(count.paints, 0);
  const QImage loading = button->grab().toImage();
  EXPECT_NE(loading, released) << "the loading look";

  // A second tap while loading runs nothing and leaves the button painting.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(button->updatesEnabled());
}

// Whether some pixel of the area is mostly red: the strokes of glyphs are
// thin and blend with what is behind them.
bool showsRed(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      // Each of green and blue must lie more than 120 below red. The red used here, 220, 38, 38,
      // is 182 above both; mixed half and half with the page colour 248, 250, 252 it is only about
      // 90 above. A pixel therefore counts from roughly two thirds coverage on.
      const QRgb p = image.pixel(x, y);
      if (qRed(p) - qGreen(p) > 120 && qRed(p) - qBlue(p) > 120) return true;
    }
  }
  return false;
}

TEST(PosButton, AnOutlinedButtonGivenOnlyAColourDrawsBorderLabelAndIconInIt) {
  const QRgb red = 0xFFDC2626;
  QWidget window;
  window.setStyleSheet(QString());
  window.setPalette(AppTheme::light().palette());
  window.setAutoFillBackground(true);
  auto* button = new PosButton({.label = QStringLiteral("Cancel"),
                                .onPressed = [] {},
                                .icon = Icon::check,
                                .color = QColor::fromRgba(red),
                                .outlined = true,
                                .fontSize = 20},
                               &window);
  button->resize(220, 60);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage image = button->grab().toImage();
  // Both points are in the middle of an edge, left at half of 60 and top at half of 220, where
  // rounded corners cannot reach. Equality asks for a border that covers its outermost pixel
  // fully.
  EXPECT_EQ(image.pixel(0, 30), red) << "border";
  EXPECT_EQ(image.pixel(110, 0), red) << "border";
  // The icon is searched in columns 50 to 79 and the label in 90 to 199, so neither can be
  // mistaken for the other or for the border.
  EXPECT_TRUE(showsRed(image, QRect(50, 15, 30, 30))) << "icon";
  EXPECT_TRUE(showsRed(image, QRect(90, 15, 110, 30))) << "label";
  // Row 10 lies between the top border and the content; the window's own colour has to show there.
  EXPECT_EQ(image.pixel(110, 30 - 20), 0xFFF8FAFCu) << "no fill";
}

// A button of an icon alone, narrower than its padding or as wide as it asks,
// shows the icon whole and in its middle.
TEST(PosButton, AnIconAloneIsCentredWhateverTheButtonsWidth) {
  const QRgb red = 0xFFDC2626;
  for (const int width : {34, 60, 120}) {
    SCOPED_TRACE(width);
    QWidget window;
    window.setPalette(AppTheme::light().palette());
    window.setAutoFillBackground(true);
    auto* button = new PosButton(
        {.onPressed = [] {}, .icon = Icon::add, .color = QColor::fromRgba(red), .outlined = true},
        &window);
    button->resize(width, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = button->grab().toImage();
    // The icon's strokes, inside the border.
    int left = width;
    int right = -1;
    // Four pixels are left out on each side, or the red border would be taken for the icon's
    // outermost columns.
    for (int y = 4; y < 36; ++y) {
      for (int x = 4; x < width - 4; ++x) {
        if (!showsRed(image, QRect(x, y, 1, 1))) continue;
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    ASSERT_LE(left, right) << "no icon";
    // Columns run from 0 to width - 1, so the middle of a button 34 wide is 16.5, and an icon in
    // columns 8 to 25 would match it exactly. One pixel of tolerance allows for rounding.
    EXPECT_NEAR((left + right) / 2.0, (width - 1) / 2.0, 1.0);
  }
}

TEST(PosButton, WithoutAnActionDrawsTheDisabledColoursItWasGiven) {
  const QRgb fill = 0xFFF9FAFB;
  const QRgb red = 0xFFDC2626;
  QWidget window;
  // No action is given and nothing else disables the button, so the missing action alone must turn
  // it off and select the disabled colours.
  auto* button = new PosButton({.label = QStringLiteral("Rescan"),
                                .icon = Icon::refresh,
                                .disabledColor = QColor::fromRgba(fill),
                                .disabledForegroundColor = QColor::fromRgba(red)},
                               &window);
  button->resize(220, 56);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(button->isEnabled());
  const QImage image = button->grab().toImage();
  // Row 4 is inside the fill and above the label and icon, so the plain fill colour must be there
  // unblended.
  EXPECT_EQ(image.pixel(110, 4), fill);
  EXPECT_TRUE(showsRed(image, QRect(40, 10, 150, 36)));
}

// The label's width, cut form and shaping are kept between paints: a button
// given a new label, icon, font or width must look as one made with it.
TEST(PosButton, PaintsWhatItWasLastGivenAsABrandNewButtonWould) {
  const auto look = [](const QString& label, Icon icon, qreal fontSize, int width,
                       PosButton* reused) {
    // With a button to reuse, the options go through setOptions; without one, the fresh button
    // built from the same options is measured and painted. Both take the same path from the resize
    // on, so a difference can only come from what the reused one kept.
    const PosButton::Options options{
        .label = label, .onPressed = [] {}, .icon = icon, .fontSize = fontSize};
    PosButton fresh(options);
    PosButton* button = reused != nullptr ? reused : &fresh;
    if (reused != nullptr) reused->setOptions(options);
    button->resize(width, 56);
    return std::pair(button->sizeHint(), button->grab().toImage());
  };
  // This button is painted once before the steps, so that it has something kept that could go
  // stale.
  PosButton reused({.label = QStringLiteral("Save"), .onPressed = [] {}, .icon = Icon::check});
  reused.resize(200, 56);
  (void)reused.grab();
  // From the second step on, each step changes one thing against the step before: the icon, the
  // font size, the width, then the label. A kept value that misses its change shows up at that
  // step.
  const struct {
    QString label;
    Icon icon;
    qreal fontSize;
    int width;
  } steps[] = {
      {QStringLiteral("Saved"), Icon::check, 16, 200},
      {QStringLiteral("Saved"), Icon::add, 16, 200},
      {QStringLiteral("Saved"), Icon::add, 20, 200},
      {QStringLiteral("Saved"), Icon::add, 20, 90},
      {QStringLiteral("Pay"), Icon::add, 20, 90},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label.toStdString() + " " + std::to_string(step.width));
    EXPECT_EQ(look(step.label, step.icon, step.fontSize, step.width, &reused),
              look(step.label, step.icon, step.fontSize, step.width, nullptr));
  }
}

TEST(PosButton, ALabelMeasuredInOneFontTakesTheWidthOfAnotherFontItIsShownIn) {
  const QString label = QStringLiteral("Pay the bill");
  // None of these touches the family or the size of the font, so a width remembered by those two
  // alone would be wrongly reused.
  const struct {
    const char* name;
    std::function<void(QFont&)> change;
  } cases[] = {
      {"letter spacing", [](QFont& f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 4); }},
      {"word spacing", [](QFont& f) { f.setWordSpacing(24); }},
      {"stretch", [](QFont& f) { f.setStretch(QFont::UltraExpanded); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A plain button measures the label first, in the font all buttons share.
    PosButton plain({.label = label, .onPressed = [] {}});
    // The plain font has to be measured first, as the test is about a width already remembered for
    // this label.
    const int plainWidth = plain.sizeHint().width();
    QFont font = plain.font();
    c.change(font);
    PosButton other({.label = label, .onPressed = [] {}});
    other.setFont(font);
    EXPECT_GT(other.sizeHint().width(), plainWidth);
    // The opposite order: this button has already answered with the plain width and must measure
    // again after its font changes.
    plain.setFont(font);
    EXPECT_EQ(plain.sizeHint(), other.sizeHint()) << "measured before its font changed";
  }
}

TEST(PosButton, Screenshot) {
  QWidget window;
  AppTheme::light().applyTo(&window);
  window.setAutoFillBackground(true);
  auto* grid = new QGridLayout(&window);
  const auto add = [&](int row, int column, PosButton::Options options) {
    grid->addWidget(new PosButton(std::move(options)), row, column);
  };
  const auto noop = [] {};
  const QColor red = QColor::fromRgba(0xFFEF4444);
  const QString labels[2] = {QStringLiteral("Pay"), QStringLiteral("Тўлаш")};
  // One row for each script, with the same states in the same columns: plain, with icon, loading
  // and disabled, then four outlined ones.
  for (int row = 0; row < 2; ++row) {
    const QString& label = labels[row];
    add(row, 0, {.label = label, .onPressed = noop});
    add(row, 1, {.label = label, .onPressed = noop, .icon = Icon::pointOfSale});
    add(row, 2, {.label = label, .onPressed = noop, .loading = true});
    add(row, 3, {.label = label});
    add(row, 4, {.label = label, .onPressed = noop, .color = red, .outlined = true});
    add(row, 5, {.label = label, .onPressed = noop, .icon = Icon::check, .outlined = true});
    add(row, 6, {.label = label, .onPressed = noop, .loading = true, .outlined = true});
    add(row, 7, {.label = label, .outlined = true});
  }
  // Spans the eight columns under both rows. Its infinite minimum width has to be brought down to
  // what the grid can give.
  grid->addWidget(new PosButton({.label = QStringLiteral("A label far too long for its button"),
                                 .onPressed = noop,
                                 .minWidth = std::numeric_limits<qreal>::infinity()}),
                  2, 0, 1, 8);
  window.resize(1100, 220);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(test_support::saveScreenshot(window, "pos_button_states").empty());
}

}  // namespace
}  // namespace ui_kit
