#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace ui_kit {

/// One antialiased fill of a solid colour that a widget paints over and over,
/// kept as the premultiplied tile the engine's own fill makes of it and laid
/// with one image blend on the painting thread. Filled straight into the
/// widget, a shape of more than a few rows has its spans blended in the thread
/// pool, waited for on every paint. A tile filled over transparent holds what
/// the fill adds to each pixel, and its blend gives the very pixels the fill
/// does; that holds for one fill only, so each fill of a paint keeps its own.
/// Whatever the proof does not cover (another engine, a scale or rotation,
/// opacity, another composition mode, a clip that is no rectangle, a brush
/// that is no plain colour) is painted directly. Tiles of one key share one
/// picture, kept for the thread among the last few made: a screen's chips and
/// buttons of one look, and those of the screen made again, make theirs once.
class ShapeTile {
 public:
  /// As `painter.drawRoundedRect(rect, radius, radius)` with the painter's pen
  /// and brush, one of which is none.
  void drawRoundedRect(QPainter& painter, const QRectF& rect, qreal radius);
  /// As `painter.fillPath(path, color)`.
  void fillPath(QPainter& painter, const QPainterPath& path, const QColor& color);

  /// Times this tile took a new picture, made or shared; for tests.
  [[nodiscard]] int made() const { return m_made; }
  /// Pictures made on this thread; for tests.
  [[nodiscard]] static int picturesMade();

 private:
  enum class Kind { RoundedRect, Path };

  struct Key {
    Kind kind = Kind::Path;
    QRectF rect;
    qreal radius = 0;
    QPainterPath path;
    QPen pen;
    QColor color;
    bool antialiased = false;
    // The fractional part of the device offset: the rasterizer's coverage
    // depends on it.
    QPointF subPixel;

    // Exact, unlike the geometry's own fuzzy comparisons: any change of a
    // position may change a pixel.
    bool operator==(const Key& other) const;
  };

  struct Picture {
    Key key;
    QImage tile;
    QPoint origin;
  };

  void paint(QPainter& painter, Key key);
  static void draw(QPainter& painter, const Key& key);
  static Picture make(Key key);

  Key m_key;
  QImage m_tile;
  // Where the tile's first pixel lies relative to the device offset's whole part.
  QPoint m_origin;
  int m_made = 0;
};

}  // namespace ui_kit
