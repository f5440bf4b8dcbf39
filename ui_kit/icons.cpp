#include "ui_kit/icons.h"

#include <QPainter>

namespace ui_kit {

QString iconLigature(Icon icon) {
  switch (icon) {
    case Icon::backspace:
      return QStringLiteral("backspace");
    case Icon::check:
      return QStringLiteral("check");
    case Icon::pointOfSale:
      return QStringLiteral("point_of_sale");
  }
  return {};
}

QFont iconFont(qreal pixelSize) {
  QFont font(QStringLiteral("Material Icons"));
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  return font;
}

void paintIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color,
               qreal pixelSize) {
  painter.save();
  painter.setFont(iconFont(pixelSize));
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, iconLigature(icon));
  painter.restore();
}

}  // namespace ui_kit
