/*
 * Takes a modal's fill and border colours from the tokens and paints them as two rounded
 * rectangles, the fill first and the stroke around it.
 */
#include "ui_kit/modal_card.h"

#include <QPainter>
#include <QPen>

#include "ui_kit/app_color_tokens.h"

namespace ui_kit {

ModalCardDecoration modalCardDecoration(const AppColorTokens& tokens) {
  return {tokens.surface, tokens.border, 1};
}

void paintModalCard(QPainter& painter, const QRectF& box, const ModalCardDecoration& decoration,
                    qreal radius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal width = decoration.borderWidth;
  const QRectF card = box.adjusted(width, width, -width, -width);
  painter.setPen(Qt::NoPen);
  painter.setBrush(decoration.background);
  painter.drawRoundedRect(card, radius, radius);
  if (width > 0) {
    // Centred on a line half the width outside the card, so it covers none of it.
    const qreal half = width / 2;
    painter.setPen(QPen(decoration.border, width));
    painter.setBrush(Qt::NoBrush);
    // The larger radius keeps both curves concentric: with radius 12 and width 2 the stroke's
    // centre line turns at 13, its inner edge at 12.
    painter.drawRoundedRect(box.adjusted(half, half, -half, -half), radius + half, radius + half);
  }
  painter.restore();
}

}  // namespace ui_kit
