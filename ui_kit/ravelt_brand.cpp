/*
 * Paints the brand's square mark and wordmark from SVG resources. Each constructor fixes its
 * widget's size and picks an image path, and both paint events hand that path to one shared
 * helper. The helper keeps its renderers and finished pixmaps in function-local statics, so all
 * widgets share them; they have no lock and rely on Qt painting widgets in the GUI thread.
 */
#include "ui_kit/ravelt_brand.h"

#include <map>
#include <memory>
#include <tuple>

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace ui_kit {

namespace {

// The marks are drawn on every sign-in and lock screen at a handful of sizes:
// each image is read once and drawn once per size, then copied.
void paintBrandImage(QPainter& painter, const QWidget& widget, const QString& path) {
  static std::map<QString, std::unique_ptr<QSvgRenderer>> images;
  static std::map<std::tuple<QString, int, int, qreal>, QPixmap> drawn;
  const qreal ratio = widget.devicePixelRatioF();
  const auto key = std::make_tuple(path, widget.width(), widget.height(), ratio);
  auto found = drawn.find(key);
  if (found == drawn.end()) {
    auto& image = images[path];
    if (!image) {
      image = std::make_unique<QSvgRenderer>(path);
      // Rounding the widget to whole pixels shifts its proportions slightly, so the image is
      // stretched to fill it exactly.
      image->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    QPixmap pixmap((QSizeF(widget.size()) * ratio).toSize());
    // With the ratio set before painting, the render below works in the widget's logical units:
    // 100x24 at 1.5 fills 150x36 device pixels.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter onto(&pixmap);
    image->render(&onto, QRectF(QPointF(0, 0), QSizeF(widget.size())));
    onto.end();
    // Clearing comes before the insert, so the iterator painted from below stays valid.
    if (drawn.size() >= 32) drawn.clear();  // sizes come and go with the window
    found = drawn.emplace(key, pixmap).first;
  }
  painter.drawPixmap(0, 0, found->second);
}

}  // namespace

RaveltMark::RaveltMark(qreal size, QWidget* parent)
    : QWidget(parent), m_path(QStringLiteral(":/assets/logo/ravelt-icon.svg")) {
  const int edge = qMax(0, qRound(size));
  setFixedSize(edge, edge);
}

void RaveltMark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintBrandImage(p, *this, m_path);
}

RaveltWordmark::RaveltWordmark(qreal height, RaveltWordmarkVariant variant, QWidget* parent)
    : QWidget(parent), m_path(imagePath(variant)) {
  const qreal h = qMax<qreal>(0, height);
  // Height 31 gives a width of 128 for green and 125 (125.09 rounded) for the others.
  setFixedSize(qRound(h * aspectRatio(variant)), qRound(h));
}

qreal RaveltWordmark::aspectRatio(RaveltWordmarkVariant variant) {
  return variant == RaveltWordmarkVariant::green ? 128.0 / 31.0 : 11879.0 / 2944.0;
}

QString RaveltWordmark::imagePath(RaveltWordmarkVariant variant) {
  switch (variant) {
    case RaveltWordmarkVariant::gradient:
      return QStringLiteral(":/assets/logo/ravelt-wordmark.svg");
    case RaveltWordmarkVariant::white:
      return QStringLiteral(":/assets/logo/ravelt-wordmark-white.svg");
    case RaveltWordmarkVariant::dark:
      return QStringLiteral(":/assets/logo/ravelt-wordmark-dark.svg");
    case RaveltWordmarkVariant::green:
      return QStringLiteral(":/assets/logo/ravelt-wordmark-green.svg");
  }
  return {};
}

void RaveltWordmark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintBrandImage(p, *this, m_path);
}

}  // namespace ui_kit
