/*
 * Maps each menu icon to the ligature name by which the icon font draws it, and paints an icon of
 * either table as centred text.
 */
#include "ui_kit/menu_icons.h"

#include <QPainter>

namespace ui_kit {

QString menuIconLigature(MenuIcon icon) {
  switch (icon) {
    case MenuIcon::lunchDining:
      return QStringLiteral("lunch_dining");
    case MenuIcon::fastfood:
      return QStringLiteral("fastfood");
    case MenuIcon::cake:
      return QStringLiteral("cake");
    case MenuIcon::setMeal:
      return QStringLiteral("set_meal");
    case MenuIcon::localPizza:
      return QStringLiteral("local_pizza");
    case MenuIcon::eco:
      return QStringLiteral("eco");
    case MenuIcon::inventory:
      return QStringLiteral("inventory_2");
    case MenuIcon::searchOff:
      return QStringLiteral("search_off");
  }
  // A value outside the enum yields an empty ligature, for which no glyph is drawn.
  return {};
}

void paintIcon(QPainter& painter, const QRectF& box, const AnyIcon& icon, const QColor& color,
               qreal pixelSize) {
  // Saving and restoring leaves the caller's own font and pen in place.
  painter.save();
  painter.setFont(iconFont(pixelSize));
  painter.setPen(color);
  painter.drawText(box, Qt::AlignCenter, icon.ligature);
  painter.restore();
}

}  // namespace ui_kit
