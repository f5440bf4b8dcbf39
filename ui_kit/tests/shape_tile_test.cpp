/*
 * Compares shapes painted through a tile, which keeps a finished picture of the shape, with the
 * same shapes painted directly by the painter. Both go over identical noise and the results must
 * match pixel for pixel, so a different rounding or a wrongly covered area fails. Counters of
 * pictures made tell whether a kept picture was reused, made again or not used at all; without
 * them a tile that painted directly each time would pass. A final test goes through a widget's
 * paint event, where the area to paint consists of several rectangles.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <functional>
#include <vector>

#include "ui_kit/shape_tile.h"
#include "ui_kit/tests/noise_image.h"

namespace ui_kit {
namespace {

// The seed is fixed, so two calls with the same arguments give the same background; the widget
// test at the end depends on it.
QImage noisy(QImage::Format format, qreal pixelRatio = 1) {
  return testing::noiseImage(QSize(260, 200), format, pixelRatio, 11);
}

// Fill and Stroke are the same rounded rectangle call, told apart by the painter's pen and brush;
// Path hands its colour over as an argument.
enum class Op { Fill, Stroke, Path };

struct Shape {
  Op op;
  QRectF rect;
  qreal radius;
  QColor color;
  // Read for Stroke alone.
  qreal penWidth = 2;
};

// The shape painted as the widgets do, through `tile` or, without one, straight.
void paintShape(QPainter& p, const Shape& shape, ShapeTile* tile) {
  if (shape.op == Op::Path) {
    QPainterPath path;
    path.addRoundedRect(shape.rect, shape.radius, shape.radius);
    tile != nullptr ? tile->fillPath(p, path, shape.color) : p.fillPath(path, shape.color);
    return;
  }
  if (shape.op == Op::Stroke) {
    p.setPen(QPen(shape.color, shape.penWidth));
    p.setBrush(Qt::NoBrush);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(shape.color);
  }
  // The tile is given no colour here: it has to take the look from the painter, so pen and brush
  // must be set before this point.
  if (tile != nullptr) {
    tile->drawRoundedRect(p, shape.rect, shape.radius);
  } else {
    p.drawRoundedRect(shape.rect, shape.radius, shape.radius);
  }
}

using Prepare = std::function<void(QPainter&)>;

// The offsets are captured by value because the returned function runs after this call has ended.
// Their fractions decide how the antialiased edges fall on the pixels.
Prepare offset(qreal dx, qreal dy) {
  return [dx, dy](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(dx, dy);
  };
}

// Paints `shape` through `tile` and straight over the same background and
// tells whether the pixels are the same.
::testing::AssertionResult paintsAsTheFill(ShapeTile& tile, QImage::Format format,
                                           const Shape& shape, const Prepare& prepare,
                                           qreal pixelRatio = 1) {
  QImage tiled = noisy(format, pixelRatio);
  // Copied before anything is painted, so both start from the same noise.
  QImage filled = tiled;
  for (auto [image, through] :
       {std::pair{&tiled, &tile}, std::pair{&filled, static_cast<ShapeTile*>(nullptr)}}) {
    // The painter lives for one round of the loop and so has finished with its image before the
    // comparison.
    QPainter p(image);
    prepare(p);
    paintShape(p, shape, through);
  }
  if (tiled == filled) return ::testing::AssertionSuccess();
  // The number of pixels hints at the cause: a few at the edges for rounding, a whole area for
  // something painted twice or left out.
  int differing = 0;
  for (int y = 0; y < tiled.height(); ++y)
    for (int x = 0; x < tiled.width(); ++x) differing += tiled.pixel(x, y) != filled.pixel(x, y);
  return ::testing::AssertionFailure() << differing << " pixels differ";
}

const QColor kGreen(56, 161, 105);
// An alpha of 70 out of 255 lets the background through, so an area blended twice differs from one
// blended once, which an opaque colour would hide.
const QColor kSeeThrough(16, 185, 129, 70);

TEST(ShapeTile, LaysThePixelsOfTheFillItKeeps) {
  struct Case {
    const char* name;
    QImage::Format format;
    Shape shape;
    Prepare prepare;
  };
  const QRectF button(0, 0, 180, 56);
  // Taller than the rows the engine blends on this thread.
  const QRectF tall(0.5, 0, 120, 150);
  // The rectangle's own position adds to the offset: the tall one starts at 0.5, so moved by 20.5
  // its left edge is on the whole pixel 21, while its top at 10.5 cuts a pixel in half.
  const std::vector<Case> cases{
      {"filled button", QImage::Format_RGB32, {Op::Fill, button, 12, kGreen}, offset(20, 30)},
      {"filled, tall, half a pixel off",
       QImage::Format_RGB32,
       {Op::Fill, tall, 12, kGreen},
       offset(20.5, 10.5)},
      {"see-through on a see-through image",
       QImage::Format_ARGB32_Premultiplied,
       {Op::Fill, tall, 20, kSeeThrough},
       offset(30.25, 7.25)},
      {"small radius, a quarter off",
       QImage::Format_ARGB32_Premultiplied,
       {Op::Fill, QRectF(0, 0, 64, 40), 4, kGreen},
       offset(5.25, 100.75)},
      {"stroked",
       QImage::Format_RGB32,
       {Op::Stroke, button.adjusted(1, 1, -1, -1), 12, kGreen},
       offset(10.5, 40.25)},
      {"stroked wide and see-through",
       QImage::Format_ARGB32_Premultiplied,
       {Op::Stroke, tall, 16, kSeeThrough, 3.5},
       offset(60.25, 20.5)},
      {"path",
       QImage::Format_RGB32,
       {Op::Path, QRectF(3.6, 4.2, 150, 110), 18, kGreen},
       offset(40.5, 30.25)},
      {"see-through path",
       QImage::Format_ARGB32_Premultiplied,
       {Op::Path, QRectF(-1, 1, 110, 130), 9, kSeeThrough},
       offset(70, 20)},
      {"inside a clip of the painter's own",
       QImage::Format_RGB32,
       {Op::Fill, tall, 12, kSeeThrough},
       [](QPainter& p) {
         p.setRenderHint(QPainter::Antialiasing);
         p.translate(30.5, 10.25);
         // Set after the move, so the clip is in moved coordinates: it starts at 30.5 + 10.5 = 41
         // across and 10.25 + 20.25 = 30.5 down, and cuts through the shape.
         p.setClipRect(QRectF(10.5, 20.25, 70, 100));
       }},
      {"not antialiased",
       QImage::Format_RGB32,
       {Op::Fill, tall, 12, kSeeThrough},
       [](QPainter& p) { p.translate(20.5, 10.5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeTile tile;
    // Painted again, the kept tile is laid as it is.
    for (int paint = 0; paint < 3; ++paint) {
      EXPECT_TRUE(paintsAsTheFill(tile, c.format, c.shape, c.prepare));
    }
    // Three paints with one picture made: the second and third must have reused it, and none may
    // have gone around the tile.
    EXPECT_EQ(tile.made(), 1);
  }
}

// Tiles of one look share one picture, kept among the last made: a look long
// unused is made again, and one at another offset is its own.
TEST(ShapeTile, TilesOfOneLookShareOnePictureAmongTheLastMade) {
  const Shape chip{Op::Path, QRectF(0, 0, 97, 41), 13, QColor(12, 34, 56)};
  // The counter covers all tiles and may already have been raised by other tests, so only
  // differences from here on are checked.
  const int before = ShapeTile::picturesMade();
  std::vector<ShapeTile> chips(3);
  for (ShapeTile& tile : chips) {
    EXPECT_TRUE(paintsAsTheFill(tile, QImage::Format_RGB32, chip, offset(10.5, 20)));
  }
  EXPECT_EQ(ShapeTile::picturesMade(), before + 1) << "three chips of one look";
  ShapeTile moved;
  EXPECT_TRUE(paintsAsTheFill(moved, QImage::Format_RGB32, chip, offset(10.25, 20)));
  EXPECT_EQ(ShapeTile::picturesMade(), before + 2) << "a quarter off";
  // Widths 98 to 197 are a hundred further looks, which with the chip and its moved form makes 102
  // pictures. The loop has to make more than are kept, or the first chip would still be there at
  // the end; the widest still fits into the image.
  for (int wider = 1; wider <= 100; ++wider) {
    ShapeTile other;
    Shape shape = chip;
    shape.rect.setWidth(chip.rect.width() + wider);
    EXPECT_TRUE(paintsAsTheFill(other, QImage::Format_RGB32, shape, offset(10.5, 20)));
  }
  const int pushedOut = ShapeTile::picturesMade();
  EXPECT_EQ(pushedOut, before + 102);
  // A new tile, since the three in the vector could still hold the picture themselves.
  ShapeTile again;
  EXPECT_TRUE(paintsAsTheFill(again, QImage::Format_RGB32, chip, offset(10.5, 20)));
  EXPECT_EQ(ShapeTile::picturesMade(), pushedOut + 1) << "made again once pushed out";
}

TEST(ShapeTile, MakesItsTileAgainForWhateverChangesThePixels) {
  struct Step {
    const char* name;
    Shape shape;
    qreal dx;
    int made;
  };
  const Shape chip{Op::Fill, QRectF(0, 0, 140, 110), 12, kGreen};
  // Each shape is built from the one before with a single change, so every new picture in the
  // steps has one cause.
  Shape recoloured = chip;
  recoloured.color = kSeeThrough;
  Shape grown = recoloured;
  grown.rect.setWidth(150);
  Shape rounder = grown;
  rounder.radius = 16;
  // All steps share one tile and their order matters, as made is the running total. From 20.5 to
  // 43.5 is 23 whole pixels with the same half left over, so the kept picture still fits; from
  // 20.25 to 20.5 the edges blend differently.
  const std::vector<Step> steps{
      {"a quarter off", chip, 20.25, 1},
      {"half off", chip, 20.5, 2},
      {"half off again", chip, 20.5, 2},
      {"moved by whole pixels", chip, 43.5, 2},
      {"another colour", recoloured, 43.5, 3},
      {"wider", grown, 43.5, 4},
      {"rounder", rounder, 43.5, 5},
      {"stroked", {Op::Stroke, rounder.rect, 16, kSeeThrough}, 43.5, 6},
  };
  ShapeTile tile;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_TRUE(paintsAsTheFill(tile, QImage::Format_RGB32, step.shape, offset(step.dx, 30)));
    EXPECT_EQ(tile.made(), step.made);
  }
}

TEST(ShapeTile, PaintsStraightWhatNoTileWouldGiveExactly) {
  const Shape tall{Op::Fill, QRectF(0.5, 0, 120, 150), 12, kSeeThrough};
  // The extra setting runs after the move, so a clip or rotation applies in the shape's own
  // coordinates. It is captured by value because the result outlives this call.
  const auto antialiased = [](const std::function<void(QPainter&)>& then) -> Prepare {
    return [then](QPainter& p) {
      p.setRenderHint(QPainter::Antialiasing);
      p.translate(20.5, 10);
      then(p);
    };
  };
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(0, 0, 90, 90), 30, 30);
  QLinearGradient gradient(0, 0, 100, 100);
  gradient.setColorAt(0, kGreen);
  gradient.setColorAt(1, kSeeThrough);
  struct Case {
    const char* name;
    Shape shape;
    Prepare prepare;
    qreal pixelRatio = 1;
  };
  const std::vector<Case> cases{
      {"half opaque painter", tall, antialiased([](QPainter& p) { p.setOpacity(0.5); })},
      {"another composition", tall,
       antialiased([](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Plus); })},
      {"rounded clip", tall, antialiased([&](QPainter& p) { p.setClipPath(rounded); })},
      {"rotated", tall, antialiased([](QPainter& p) { p.rotate(10); })},
      {"twice the pixels", tall, antialiased([](QPainter&) {}), 2},
      {"a pixel-wide pen", {Op::Stroke, tall.rect, 12, kGreen, 1}, antialiased([](QPainter&) {})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeTile tile;
    EXPECT_TRUE(paintsAsTheFill(tile, QImage::Format_RGB32, c.shape, c.prepare, c.pixelRatio));
    // Equal pixels alone would not show which way was taken; a count of zero proves that the tile
    // made no picture and left the work to the painter.
    EXPECT_EQ(tile.made(), 0);
  }
  // A brush that is no plain colour.
  QImage tiled = noisy(QImage::Format_RGB32);
  QImage filled = tiled;
  ShapeTile tile;
  for (auto [image, through] :
       {std::pair{&tiled, &tile}, std::pair{&filled, static_cast<ShapeTile*>(nullptr)}}) {
    QPainter p(image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Shape can hold just a plain colour, so the gradient is set by hand and paintShape is not
    // used.
    p.setBrush(gradient);
    through != nullptr ? through->drawRoundedRect(p, tall.rect, 12)
                       : p.drawRoundedRect(tall.rect, 12, 12);
  }
  EXPECT_EQ(tiled, filled);
  EXPECT_EQ(tile.made(), 0);
}

// A widget filling a rounded body through its tile, or straight.
class Body : public QWidget {
 public:
  explicit Body(bool tiled) : m_tiled(tiled) { resize(200, 160); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixels on each side keep the edges blended, and the see-through colour reveals a
    // part covered twice.
    paintShape(p, {Op::Fill, QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 14, kSeeThrough},
               m_tiled ? &m_tile : nullptr);
  }

 private:
  bool m_tiled;
  ShapeTile m_tile;
};

TEST(ShapeTile, InAPaintOfSeveralRectanglesCoversWhatTheFillCovers) {
  // The three rectangles have gaps between them, at rows 45 to 59 and 90 to 99. A tile laid over
  // the whole body instead of these parts would change the noise there.
  const QRegion asked =
      QRegion(10, 5, 150, 40) + QRegion(0, 60, 200, 30) + QRegion(50, 100, 20, 60);
  std::vector<QImage> pictures;
  for (const bool tiled : {true, false}) {
    Body widget(tiled);
    // The same noise in both rounds. The widget of 200 by 160 placed at 37, 21 ends at 237, 181
    // and so fits, and the empty render flags leave out the window background, so the noise stays
    // visible under the body.
    QImage picture = noisy(QImage::Format_RGB32);
    // Away from the picture's corner, where the widget's and the picture's
    // pixels are not the same.
    widget.render(&picture, QPoint(37, 21), asked, QWidget::RenderFlags());
    pictures.push_back(picture);
  }
  EXPECT_EQ(pictures[0], pictures[1]);
}

}  // namespace
}  // namespace ui_kit
