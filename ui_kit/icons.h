#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace ui_kit {

/// The icons the till draws. They come from the Material Icons font, which
/// draws each one from its ligature name; the names live only here.
enum class Icon { backspace, check, pointOfSale };

[[nodiscard]] QString iconLigature(Icon icon);
[[nodiscard]] QFont iconFont(qreal pixelSize);

/// Draws `icon` centred in `box`.
void paintIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color,
               qreal pixelSize);

}  // namespace ui_kit
