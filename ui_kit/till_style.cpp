#include "ui_kit/till_style.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace ui_kit {

namespace {

// Device rows of one band. The engine splits a fill's spans among the pool
// from 96 spans on; a band of 64 rows stays below that with a span per row.
constexpr int kBandRows = 64;

bool whole(qreal v) {
  return v == std::floor(v);
}

// Whether a clip of `path` takes the pixels a clip of its region takes: the
// outline runs along whole pixels only.
bool onPixelEdges(const QPainterPath& path) {
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isCurveTo() || !whole(e.x) || !whole(e.y)) return false;
    if (e.isLineTo()) {
      const QPainterPath::Element from = path.elementAt(i - 1);
      if (e.x != from.x && e.y != from.y) return false;
    }
  }
  return true;
}

// The image that `painter` paints on, when a band of its rows can be painted
// by a painter of its own with the very pixels: the raster engine, whole
// logical pixels on whole device pixels, a clip of pixel rectangles; null
// otherwise.
QImage* bandableImage(const QPainter& painter) {
  QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return nullptr;
  QPaintDevice* device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  // Halves of a device pixel stay exact in the band painter's translation.
  const qreal ratio = painter.device()->devicePixelRatio();
  if (ratio != 1 && ratio != 2) return nullptr;
  const QTransform t = painter.deviceTransform();
  if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio || !whole(t.dx()) ||
      !whole(t.dy())) {
    return nullptr;
  }
  if (painter.hasClipping() && !onPixelEdges(painter.clipPath())) return nullptr;
  return static_cast<QImage*>(device);
}

// Paints `rows` (device rows) of `image` as `painter` would, through a painter
// on those rows alone: whatever the style paints, even after replacing the
// clip, stays inside them.
template <typename Paint>
void paintRows(const QPainter& painter, QImage& image, int top, int bottom, const Paint& paint) {
  // The image's own memory, not a copy: it is the buffer the engine paints.
  QImage band(const_cast<uchar*>(image.constBits()) + qsizetype(top) * image.bytesPerLine(),
              image.width(), bottom - top, image.bytesPerLine(), image.format());
  band.setDevicePixelRatio(painter.device()->devicePixelRatio());
  const QRegion system = painter.paintEngine()->systemClip();
  if (!system.isEmpty()) {
    // An empty system clip would be none at all.
    const QRegion inBand = system & QRect(0, top, image.width(), bottom - top);
    if (inBand.isEmpty()) return;
    band.paintEngine()->setSystemClip(inBand.translated(0, -top));
  }
  QPainter p(&band);
  p.setRenderHints(p.renderHints(), false);
  p.setRenderHints(painter.renderHints());
  p.setCompositionMode(painter.compositionMode());
  p.setOpacity(painter.opacity());
  p.setPen(painter.pen());
  p.setBrush(painter.brush());
  p.setBrushOrigin(painter.brushOrigin());
  p.setFont(painter.font());
  p.setBackground(painter.background());
  p.setBackgroundMode(painter.backgroundMode());
  p.setLayoutDirection(painter.layoutDirection());
  const QTransform t = painter.deviceTransform();
  p.setWorldTransform(QTransform::fromTranslate(t.dx() / t.m11(), (t.dy() - top) / t.m22()));
  if (painter.hasClipping()) p.setClipRegion(painter.clipRegion());
  paint(p);
}

}  // namespace

TillStyle::TillStyle(QStyle* base) : QProxyStyle(base) {}

void TillStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  QImage* image = control == CC_ScrollBar && bar != nullptr && painter != nullptr &&
                          bar->orientation == Qt::Vertical
                      ? bandableImage(*painter)
                      : nullptr;
  const QTransform t = painter != nullptr ? painter->deviceTransform() : QTransform();
  // Device rows of the bar, from the first on.
  const int first = static_cast<int>(t.dy() + t.m22() * option->rect.top());
  const int end = static_cast<int>(t.dy() + t.m22() * (option->rect.bottom() + 1));
  if (image == nullptr || end - first <= kBandRows) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The rows the paint may reach; the outer bands run to them, for what the
  // style paints around its rectangle.
  int reachTop = 0;
  int reachEnd = image->height();
  const QRect system = painter->paintEngine()->systemClip().boundingRect();
  if (!system.isEmpty()) {
    reachTop = std::max(reachTop, system.top());
    reachEnd = std::min(reachEnd, system.bottom() + 1);
  }
  for (int y = first; y < end; y += kBandRows) {
    const int top = std::max(y == first ? reachTop : y, reachTop);
    const int bottom = std::min(y + kBandRows >= end ? reachEnd : y + kBandRows, reachEnd);
    if (top >= bottom) continue;
    paintRows(*painter, *image, top, bottom,
              [&](QPainter& p) { QProxyStyle::drawComplexControl(control, option, &p, widget); });
  }
}

void TillStyle::install() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  QStyle* current = QApplication::style();
  if (qobject_cast<TillStyle*>(current) != nullptr) return;
  // Taken by the proxy, the old style is no longer the application's to delete.
  QApplication::setStyle(new TillStyle(current));
}

}  // namespace ui_kit
