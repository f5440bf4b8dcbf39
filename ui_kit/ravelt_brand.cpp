#include "ui_kit/ravelt_brand.h"

#include <QPainter>
#include <QSvgRenderer>

namespace ui_kit {

namespace {

QSvgRenderer* loadImage(const QString& path, QObject* owner) {
  auto* image = new QSvgRenderer(path, owner);
  image->setAspectRatioMode(Qt::IgnoreAspectRatio);
  return image;
}

}  // namespace

RaveltMark::RaveltMark(qreal size, QWidget* parent)
    : QWidget(parent), m_image(loadImage(QStringLiteral(":/assets/logo/ravelt-icon.svg"), this)) {
  const int edge = qMax(0, qRound(size));
  setFixedSize(edge, edge);
}

void RaveltMark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  m_image->render(&p, QRectF(rect()));
}

RaveltWordmark::RaveltWordmark(qreal height, RaveltWordmarkVariant variant, QWidget* parent)
    : QWidget(parent), m_image(loadImage(imagePath(variant), this)) {
  const qreal h = qMax<qreal>(0, height);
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
  m_image->render(&p, QRectF(rect()));
}

}  // namespace ui_kit
