/*
 * Checks that TillStyle, which draws tall vertical scroll bars in bands of rows, leaves the same
 * pixels as its base style painting the bar in one go. The first test calls both styles directly
 * on two copies of a noise image, over a table of sizes, states and painter set-ups. The second
 * sets a style as the application's, renders a list with a themed bar, and keeps RecordingStyle
 * beneath TillStyle to see that the bar arrives there in bands. Noise behind the bar makes a row
 * blended twice or left out show in the comparison.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui_kit/app_theme.h"
#include "ui_kit/tests/noise_image.h"
#include "ui_kit/till_style.h"

namespace ui_kit {
namespace {

QImage noisy(QSize size, QImage::Format format, qreal pixelRatio) {
  return testing::noiseImage(size, format, pixelRatio, 11);
}

// The first pixel at which two pictures differ, for the failure's message.
std::string firstDifference(const QImage& a, const QImage& b) {
  // Compared first, because the loop reads `b` at the coordinates of `a`, which would be out of
  // range in a smaller picture.
  if (a.size() != b.size() || a.format() != b.format()) return "size or format";
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "at " + std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return "none";
}

// Records how often the style below the till's paints a scroll bar, and the
// device rows the painter could reach each time.
class RecordingStyle : public QProxyStyle {
 public:
  RecordingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    if (control == CC_ScrollBar) {
      // Even a clip the style sets itself stays inside the system clip and
      // the device.
      const QPaintEngine* engine = painter->paintEngine();
      // A band's painter has only the band's rows as its device, so the device height alone
      // already limits the reach there, whatever clip the style sets.
      QRect reach(0, 0, engine->paintDevice()->width(), engine->paintDevice()->height());
      if (!engine->systemClip().isEmpty()) reach &= engine->systemClip().boundingRect();
      reachedRows.push_back(reach.height());
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }

  // Mutable because drawComplexControl() is const and still has to record.
  mutable std::vector<int> reachedRows;
};

enum class Slider { top, middle, end };

// One scroll bar to paint both ways. A row of the table names only what differs from an enabled
// vertical bar on an opaque image with its slider part way along.
struct Case {
  const char* name;
  QSize size;
  Slider slider = Slider::middle;
  Qt::Orientation orientation = Qt::Vertical;
  // Added to an enabled bar's state; State_Enabled here turns it off.
  QStyle::State state = QStyle::State_None;
  QStyle::SubControls active = QStyle::SC_None;
  QImage::Format format = QImage::Format_RGB32;
  qreal pixelRatio = 1;
  // The painter's state before the bar; both paints start from the same.
  std::function<void(QPainter&)> setUp = [](QPainter&) {};
};

QStyleOptionSlider barOption(const Case& c, QPoint at) {
  QStyleOptionSlider option;
  option.rect = QRect(at, c.size);
  option.palette = AppTheme::light().palette();
  option.orientation = c.orientation;
  // Exclusive or, not or: State_MouseOver, absent from the pair, is switched on, while
  // State_Enabled, present in it, is switched off and State_Active stays.
  option.state = (QStyle::State_Enabled | QStyle::State_Active) ^ c.state;
  if (c.orientation == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.subControls = QStyle::SC_All;
  option.activeSubControls = c.active;
  option.minimum = 0;
  option.maximum = 1000;
  option.pageStep = 150;
  option.singleStep = 10;
  const int position = c.slider == Slider::top ? 0 : c.slider == Slider::middle ? 437 : 1000;
  option.sliderPosition = position;
  option.sliderValue = position;
  return option;
}

TEST(TillStyle, PaintsAScrollBarInBandsWithThePixelsOfOnePass) {
  // Bars of up to 64 device rows are passed on whole; 97 rows make bands of 64 and 33, and 300
  // rows at twice the pixels make 600, nine bands of 64 and one of 24. The horizontal bar, the
  // pixel ratio of 1.5, the move by part of a pixel, the scaling, the rotation and the round clip
  // are cases TillStyle does not band, so they check its way back to one pass.
  const std::vector<Case> cases{
      {.name = "shorter than a band", .size = {15, 40}},
      {.name = "one band", .size = {15, 64}},
      {.name = "one row short of the pool", .size = {15, 95}},
      {.name = "one row past the pool", .size = {15, 97}},
      {.name = "a list's bar", .size = {15, 300}},
      {.name = "a tall bar", .size = {15, 1000}},
      {.name = "slider at the top", .size = {15, 300}, .slider = Slider::top},
      {.name = "slider at the end", .size = {15, 300}, .slider = Slider::end},
      {.name = "hovered slider",
       .size = {15, 300},
       .state = QStyle::State_MouseOver,
       .active = QStyle::SC_ScrollBarSlider},
      {.name = "pressed slider",
       .size = {15, 300},
       .state = QStyle::State_Sunken,
       .active = QStyle::SC_ScrollBarSlider},
      {.name = "pressed arrow",
       .size = {15, 300},
       .slider = Slider::end,
       .state = QStyle::State_Sunken,
       .active = QStyle::SC_ScrollBarAddLine},
      {.name = "disabled", .size = {15, 300}, .state = QStyle::State_Enabled},
      {.name = "wide and tall", .size = {40, 500}},
      {.name = "horizontal", .size = {500, 15}, .orientation = Qt::Horizontal},
      {.name = "on a see-through image",
       .size = {15, 300},
       .format = QImage::Format_ARGB32_Premultiplied},
      {.name = "at twice the pixels",
       .size = {15, 300},
       .state = QStyle::State_MouseOver,
       .active = QStyle::SC_ScrollBarSlider,
       .pixelRatio = 2},
      {.name = "at one and a half the pixels", .size = {15, 300}, .pixelRatio = 1.5},
      {.name = "moved", .size = {15, 300}, .setUp = [](QPainter& p) { p.translate(13, -7); }},
      {.name = "moved by part of a pixel",
       .size = {15, 300},
       .setUp = [](QPainter& p) { p.translate(0.5, 0.25); }},
      {.name = "scaled twice", .size = {15, 300}, .setUp = [](QPainter& p) { p.scale(2, 2); }},
      {.name = "rotated", .size = {15, 300}, .setUp = [](QPainter& p) { p.rotate(3); }},
      {.name = "inside a clip of its own",
       .size = {15, 300},
       .setUp = [](QPainter& p) { p.setClipRect(QRect(3, 50, 30, 170)); }},
      {.name = "inside a clip of two parts",
       .size = {15, 1000},
       .setUp =
           [](QPainter& p) {
             // The bar starts at row 5, so the bands from row 133 to row 581 hold no part of this
             // clip and must stay untouched.
             p.setClipRegion(QRegion(0, 20, 40, 100) + QRegion(10, 600, 10, 333));
           }},
      {.name = "moved inside a clip of its own at twice the pixels",
       .size = {15, 300},
       .slider = Slider::end,
       .format = QImage::Format_ARGB32_Premultiplied,
       .pixelRatio = 2,
       .setUp =
           [](QPainter& p) {
             // Set before the move, so the clip keeps its place while the bar shifts by (4, 9). In
             // device rows the bar starts at 28 and the clip at 180, in the middle of the band
             // from 156 to 220.
             p.setClipRect(QRect(0, 90, 40, 130));
             p.translate(4, 9);
           }},
      {.name = "inside a round clip",
       .size = {15, 300},
       .setUp =
           [](QPainter& p) {
             QPainterPath round;
             round.addEllipse(QRectF(0, 20, 30, 260));
             p.setClipPath(round);
           }},
      {.name = "inside a clip turned off",
       .size = {15, 300},
       .setUp =
           [](QPainter& p) {
             p.setClipRect(QRect(3, 50, 30, 170));
             // hasClipping() is false from here on although a clip was set, so the bands must not
             // be cut by it.
             p.setClipping(false);
           }},
      {.name = "half opaque painter",
       .size = {15, 300},
       .setUp = [](QPainter& p) { p.setOpacity(0.5); }},
  };
  TillStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPoint at(7, 5);
    const QStyleOptionSlider option = barOption(c, at);
    // The 20 spare pixels each way leave noise around the bar, where paint outside its rectangle
    // would show. In the case "moved" the bar starts at row 5 - 7 = -2, above the image, and the
    // first band has to begin at row 0.
    QImage banded = noisy(c.size + QSize(20, 20), c.format, c.pixelRatio);
    // Shares the pixels of `banded` until a painter opens on one of them and detaches it, so both
    // paints start from the same noise.
    QImage plain = banded;
    {
      QPainter p(&banded);
      c.setUp(p);
      style.drawComplexControl(QStyle::CC_ScrollBar, &option, &p);
    }
    {
      QPainter p(&plain);
      c.setUp(p);
      // Goes straight to the style TillStyle forwards to, which leaves the banding as the only
      // difference between the two paints.
      style.baseStyle()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p);
    }
    EXPECT_TRUE(banded == plain) << firstDifference(banded, plain);
  }
}

// A screen's list beside its tall scroll bar, under the till's theme.
struct ThemedList {
  ThemedList() {
    AppTheme::light().applyTo(&root);
    root.resize(60, 700);
    bar->setGeometry(31, 3, 15, 690);
    bar->setRange(0, 1000);
    bar->setPageStep(120);
    bar->setValue(380);
    // Has to come before show(), which then readies the list and its bar as for a visible window
    // without putting one on the screen.
    root.setAttribute(Qt::WA_DontShowOnScreen);
    root.show();
  }

  QImage picture(const QRegion& region) {
    QImage image = noisy(root.size(), QImage::Format_RGB32, 1);
    // DrawWindowBackground is left out, as it would cover the noise with the root's background
    // before the bar blends with it.
    root.render(&image, QPoint(0, 0), region, QWidget::DrawChildren);
    return image;
  }

  QWidget root;
  QScrollBar* bar = new QScrollBar(Qt::Vertical, &root);
};

// Paints under `style` as the application's style, then gives the
// application its own style back.
class AppStyle {
 public:
  explicit AppStyle(QStyle* style) : m_kept(QApplication::style()) {
    // Left without the application as its parent, it outlives the swap.
    m_kept->setParent(nullptr);
    QApplication::setStyle(style);
  }
  // The application deletes the style it is leaving, and with it the base style that a proxy
  // holds.
  ~AppStyle() { QApplication::setStyle(m_kept); }
  AppStyle(const AppStyle&) = delete;
  AppStyle& operator=(const AppStyle&) = delete;

 private:
  QStyle* m_kept;
};

TEST(TillStyle, ReachesThemedScrollBarsInBandsWithThePixelsOfOnePass) {
  ASSERT_NE(qobject_cast<TillStyle*>(QApplication::style()), nullptr)
      << "the tests paint with the till's style";
  // The second region asks for nothing between rows 250 and 430 of the list. Two whole bands of
  // the bar, rows 259 to 323 and 323 to 387, fall into that gap and must paint nothing.
  const std::vector<QRegion> regions{
      QRegion(0, 0, 60, 700),
      QRegion(0, 100, 60, 150) + QRegion(35, 430, 5, 77),
  };
  for (const QRegion& region : regions) {
    SCOPED_TRACE(region.boundingRect().height());
    std::vector<QImage> pictures;
    std::vector<int> reached;
    for (const bool banded : {true, false}) {
      auto* recording = new RecordingStyle;
      // Declared before the list, so the list is destroyed first, while the style it paints with
      // still exists.
      const AppStyle swap(banded ? static_cast<QStyle*>(new TillStyle(recording)) : recording);
      ThemedList list;
      pictures.push_back(list.picture(region));
      // Copied out here, since `recording` is deleted along with the swapped style at the end of
      // the loop's body.
      if (banded) reached = recording->reachedRows;
    }
    EXPECT_TRUE(pictures[0] == pictures[1]) << firstDifference(pictures[0], pictures[1]);
    // Without this the comparison above could pass with both pictures painted in one pass.
    ASSERT_GT(reached.size(), 1u) << "the style sheet's style paints the bar itself";
    // The same number as kBandRows in till_style.cpp; a change there has to be made here too.
    for (const int rows : reached) EXPECT_LE(rows, 64);
  }
}

}  // namespace
}  // namespace ui_kit
