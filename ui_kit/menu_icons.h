#pragma once

#include <QString>

#include "ui_kit/icons.h"

class QColor;
class QPainter;
class QRectF;

namespace ui_kit {

/// The menu's icons of the same font that `Icon` has no name for: the
/// categories' foods, the stock mark and the empty search.
enum class MenuIcon { lunchDining, fastfood, cake, setMeal, localPizza, eco, inventory, searchOff };

[[nodiscard]] QString menuIconLigature(MenuIcon icon);

/// An icon of either table, as the menu's icon keys choose one.
struct AnyIcon {
  QString ligature;

  AnyIcon(Icon icon) : ligature(iconLigature(icon)) {}  // NOLINT(google-explicit-constructor)
  AnyIcon(MenuIcon icon)
      : ligature(menuIconLigature(icon)) {}  // NOLINT(google-explicit-constructor)
  bool operator==(const AnyIcon&) const = default;
};

/// Draws `icon` centred in `box`.
void paintIcon(QPainter& painter, const QRectF& box, const AnyIcon& icon, const QColor& color,
               qreal pixelSize);

}  // namespace ui_kit
