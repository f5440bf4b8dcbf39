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
  const qreal inset = decoration.borderWidth / 2;
  const QRectF card = box.adjusted(inset, inset, -inset, -inset);
  painter.setPen(QPen(decoration.border, decoration.borderWidth));
  painter.setBrush(decoration.background);
  painter.drawRoundedRect(card, radius, radius);
  painter.restore();
}

}  // namespace ui_kit
