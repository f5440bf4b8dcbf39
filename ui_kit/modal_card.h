#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace ui_kit {

struct AppColorTokens;

/// The card behind every POS modal: its fill and its hairline border.
struct ModalCardDecoration {
  QColor background;
  QColor border;
  qreal borderWidth = 1;
};

[[nodiscard]] ModalCardDecoration modalCardDecoration(const AppColorTokens& tokens);

/// Paints `decoration` in `box`: the card inset by the border's width with
/// corners of `radius`, its border around it, outside the card's edge.
void paintModalCard(QPainter& painter, const QRectF& box, const ModalCardDecoration& decoration,
                    qreal radius);

}  // namespace ui_kit
