#include "ui_kit/veil.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace ui_kit {

namespace {

// Rows of the tile drawn over and over; a few rows the width of the area keep
// the tile in the cache without a call per row.
constexpr int kTileRows = 32;

// `color` as the raster engine's fill turns it into a premultiplied pixel,
// at least `width` wide.
const QImage& tileOf(const QColor& color, int width) {
  thread_local QImage tile;
  thread_local QColor made;
  if (tile.isNull() || tile.width() < width || made != color) {
    tile = QImage(std::max(width, tile.width()), kTileRows, QImage::Format_ARGB32_Premultiplied);
    QPainter fill(&tile);
    fill.setCompositionMode(QPainter::CompositionMode_Source);
    fill.fillRect(tile.rect(), color);
    made = color;
  }
  return tile;
}

}  // namespace

bool blendsImagesInPlace(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine != nullptr && engine->type() == QPaintEngine::Raster &&
         painter.deviceTransform().type() <= QTransform::TxTranslate &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
         painter.opacity() == 1.0;
}

void paintVeil(QPainter& painter, const QRegion& area, const QColor& color) {
  QRegion veiled = area;
  if (painter.hasClipping()) veiled &= painter.clipRegion();
  if (veiled.isEmpty()) return;
  // An opaque or clear colour takes the engine's own fast fill.
  const bool blended = color.alpha() > 0 && color.alpha() < 255 && blendsImagesInPlace(painter);
  painter.save();
  if (!blended) {
    painter.setClipRegion(veiled);
    painter.fillRect(veiled.boundingRect(), color);
    painter.restore();
    return;
  }
  int widest = 0;
  for (const QRect& part : veiled) widest = std::max(widest, part.width());
  const QImage& tile = tileOf(color, widest);
  for (const QRect& part : veiled) {
    // Inside one rectangle of the paint's own clip, the clip stays a rectangle.
    painter.setClipRect(part);
    for (int y = part.top(); y <= part.bottom(); y += kTileRows) {
      const int rows = std::min(kTileRows, part.bottom() + 1 - y);
      painter.drawImage(QPoint(part.left(), y), tile, QRect(0, 0, part.width(), rows));
    }
  }
  painter.restore();
}

}  // namespace ui_kit
