/*
 * Checks that paintVeil() gives the same pixels as an ordinary clipped fillRect(). The first test
 * paints both on copies of one noise image, for several colours, areas and painter states. The
 * second does it inside a widget's paint event, where the region asked for has several rectangles.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui_kit/tests/noise_image.h"
#include "ui_kit/veil.h"

namespace ui_kit {
namespace {

QImage noisy(QImage::Format format, qreal pixelRatio) {
  return testing::noiseImage(QSize(220, 150), format, pixelRatio, 7);
}

struct Case {
  const char* name;
  QImage::Format format;
  qreal pixelRatio;
  QColor color;
  QRegion area;
  // The painter's state before the veil; the plain fill starts from the same.
  std::function<void(QPainter&)> setUp;
};

// A ring around a card: the region breaks into rectangles of different widths, 220 above and below
// the hole, 40 to its left and 60 to its right.
const QRegion kFrame = QRegion(0, 0, 220, 150) - QRegion(40, 30, 120, 80);

TEST(Veil, LaysThePixelsOfAClippedFill) {
  const auto none = [](QPainter&) {};
  // paintVeil() repeats a tile of 32 rows, so 150 rows take four whole tiles and one of 22 rows.
  // The case with a part 10 wide before one 220 wide needs a tile made for the widest part, not
  // the first.
  const std::vector<Case> cases{
      {"dim around a card", QImage::Format_RGB32, 1, QColor(0, 0, 0, 138), kFrame, none},
      {"on a see-through image", QImage::Format_ARGB32_Premultiplied, 1, QColor(15, 23, 42, 97),
       kFrame, none},
      {"taller than a tile", QImage::Format_RGB32, 1, QColor(200, 120, 30, 1),
       QRegion(3, 0, 217, 150), none},
      {"wider parts after narrow ones", QImage::Format_RGB32, 1, QColor(255, 255, 255, 254),
       QRegion(0, 0, 10, 40) + QRegion(0, 60, 220, 90), none},
      {"moved", QImage::Format_RGB32, 1, QColor(30, 60, 90, 128), kFrame,
       [](QPainter& p) { p.translate(-15, 9); }},
      {"inside a clip of its own", QImage::Format_RGB32, 1, QColor(30, 60, 90, 128), kFrame,
       [](QPainter& p) { p.setClipRect(20, 10, 100, 120); }},
      {"at twice the pixels", QImage::Format_RGB32, 2, QColor(0, 0, 0, 138), kFrame, none},
      {"half opaque painter", QImage::Format_RGB32, 1, QColor(0, 0, 0, 138), kFrame,
       [](QPainter& p) { p.setOpacity(0.5); }},
      {"opaque", QImage::Format_RGB32, 1, QColor(12, 34, 56), kFrame, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage veiled = noisy(c.format, c.pixelRatio);
    QImage filled = veiled;
    {
      QPainter p(&veiled);
      c.setUp(p);
      paintVeil(p, c.area, c.color);
    }
    {
      QPainter p(&filled);
      c.setUp(p);
      // Narrows a clip the painter already has, as paintVeil() does; replacing it would fill
      // outside the clip that the set-up made.
      p.setClipRegion(c.area, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
      p.fillRect(c.area.boundingRect(), c.color);
    }
    EXPECT_EQ(veiled, filled);
  }
}

// A widget veiling what its paint asks for, or filling its whole rectangle
// under the paint's own clip.
class Veiled : public QWidget {
 public:
  explicit Veiled(bool veil) : m_veil(veil) { resize(220, 150); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    const QColor color(0, 0, 0, 100);
    if (m_veil) {
      paintVeil(p, event->region(), color);
    } else {
      p.fillRect(rect(), color);
    }
  }

 private:
  bool m_veil;
};

TEST(Veil, InAPaintOfSeveralRectanglesCoversWhatTheFillCovers) {
  const QRegion asked =
      QRegion(10, 5, 180, 40) + QRegion(0, 60, 220, 30) + QRegion(50, 100, 20, 50);
  std::vector<QImage> pictures;
  for (const bool veil : {true, false}) {
    Veiled widget(veil);
    QImage picture = noisy(QImage::Format_RGB32, 1);
    // With no flags the widget's background is not drawn, so the colour blends with the noise.
    widget.render(&picture, QPoint(0, 0), asked, QWidget::RenderFlags());
    pictures.push_back(picture);
  }
  EXPECT_EQ(pictures[0], pictures[1]);
}

}  // namespace
}  // namespace ui_kit
