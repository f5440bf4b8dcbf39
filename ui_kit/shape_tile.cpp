#include "ui_kit/shape_tile.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui_kit/veil.h"

namespace ui_kit {

namespace {

bool sameRect(const QRectF& a, const QRectF& b) {
  return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

// Whether laying a tile gives the pixels of the painter's own fill.
bool tileable(const QPainter& painter) {
  if (!blendsImagesInPlace(painter)) return false;
  // Under a clip of several rectangles the engine blends an image through
  // its spans again.
  return !painter.hasClipping() || painter.clipRegion().rectCount() <= 1;
}

// The pictures shared by tiles of one key, the last used first: enough for
// the looks of a screen, and a bound on the memory when shapes move.
constexpr size_t kKeptPictures = 48;
constexpr qsizetype kKeptBytes = 4 * 1024 * 1024;

thread_local int picturesMadeHere = 0;

}  // namespace

int ShapeTile::picturesMade() {
  return picturesMadeHere;
}

bool ShapeTile::Key::operator==(const Key& other) const {
  return kind == other.kind && sameRect(rect, other.rect) && radius == other.radius &&
         path == other.path && pen == other.pen && color == other.color &&
         antialiased == other.antialiased && subPixel.x() == other.subPixel.x() &&
         subPixel.y() == other.subPixel.y();
}

void ShapeTile::draw(QPainter& painter, const Key& key) {
  if (key.kind == Kind::RoundedRect) {
    painter.drawRoundedRect(key.rect, key.radius, key.radius);
  } else {
    painter.fillPath(key.path, key.color);
  }
}

void ShapeTile::drawRoundedRect(QPainter& painter, const QRectF& rect, qreal radius) {
  const QPen& pen = painter.pen();
  const QBrush& brush = painter.brush();
  const bool stroked = pen.style() != Qt::NoPen;
  const bool filled = brush.style() != Qt::NoBrush;
  const Qt::BrushStyle solid = stroked ? pen.brush().style() : brush.style();
  // A pen of one pixel or less is drawn by the engine's line stroker, which
  // blends some pixels of a curve twice: no single tile gives its pixels.
  const bool strokeFilled =
      !stroked || (pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.widthF() > 1);
  if (stroked == filled || solid != Qt::SolidPattern || !strokeFilled || !tileable(painter)) {
    painter.drawRoundedRect(rect, radius, radius);
    return;
  }
  Key key;
  key.kind = Kind::RoundedRect;
  key.rect = rect;
  key.radius = radius;
  key.pen = stroked ? pen : QPen(Qt::NoPen);
  key.color = stroked ? QColor() : brush.color();
  paint(painter, std::move(key));
}

void ShapeTile::fillPath(QPainter& painter, const QPainterPath& path, const QColor& color) {
  if (!tileable(painter)) {
    painter.fillPath(path, color);
    return;
  }
  Key key;
  key.kind = Kind::Path;
  key.path = path;
  key.color = color;
  paint(painter, std::move(key));
}

ShapeTile::Picture ShapeTile::make(Key key) {
  const QRectF bounds = key.kind == Kind::RoundedRect ? key.rect : key.path.controlPointRect();
  // Room for the pen's half, a miter and the antialiased edge.
  const qreal margin =
      (key.pen.style() == Qt::NoPen ? 0 : std::max<qreal>(1, key.pen.widthF())) + 2;
  const QRect area =
      bounds.translated(key.subPixel).adjusted(-margin, -margin, margin, margin).toAlignedRect();
  QImage tile(area.size(), QImage::Format_ARGB32_Premultiplied);
  tile.fill(Qt::transparent);
  QPainter fill(&tile);
  fill.setRenderHint(QPainter::Antialiasing, key.antialiased);
  fill.translate(key.subPixel.x() - area.x(), key.subPixel.y() - area.y());
  fill.setPen(key.pen);
  fill.setBrush(key.pen.style() == Qt::NoPen ? QBrush(key.color) : QBrush(Qt::NoBrush));
  draw(fill, key);
  fill.end();
  ++picturesMadeHere;
  return Picture{std::move(key), std::move(tile), area.topLeft()};
}

void ShapeTile::paint(QPainter& painter, Key key) {
  const QTransform device = painter.deviceTransform();
  const QPointF whole(std::floor(device.dx()), std::floor(device.dy()));
  key.subPixel = QPointF(device.dx() - whole.x(), device.dy() - whole.y());
  key.antialiased = painter.testRenderHint(QPainter::Antialiasing);
  if (m_tile.isNull() || !(key == m_key)) {
    thread_local std::vector<Picture> kept;
    auto found = std::find_if(kept.begin(), kept.end(),
                              [&](const Picture& picture) { return picture.key == key; });
    if (found == kept.end()) {
      kept.insert(kept.begin(), make(std::move(key)));
      // The newest stays whatever its size; the least used go past either bound.
      qsizetype bytes = 0;
      size_t keep = 0;
      while (keep < kept.size() && keep < kKeptPictures &&
             (keep == 0 || bytes + kept[keep].tile.sizeInBytes() <= kKeptBytes)) {
        bytes += kept[keep].tile.sizeInBytes();
        ++keep;
      }
      kept.resize(keep);
    } else {
      std::rotate(kept.begin(), found, found + 1);
    }
    m_key = kept.front().key;
    m_tile = kept.front().tile;
    m_origin = kept.front().origin;
    ++m_made;
  }
  // The tile in device pixels from here: the painter's offset loses its
  // fraction, which the tile holds.
  const QPoint offset(static_cast<int>(whole.x()), static_cast<int>(whole.y()));
  const QRect laid(m_origin + offset, m_tile.size());
  QRegion parts(laid);
  // Under a paint of several rectangles each is laid under a clip of its own,
  // so that the engine's clip stays one rectangle.
  const QRegion system = painter.paintEngine()->systemClip();
  if (system.rectCount() > 1) parts &= system;
  for (const QRect& part : parts) {
    painter.save();
    painter.translate(-m_key.subPixel);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRect(part.translated(-offset), Qt::IntersectClip);
    painter.drawImage(m_origin, m_tile);
    painter.restore();
  }
}

}  // namespace ui_kit
