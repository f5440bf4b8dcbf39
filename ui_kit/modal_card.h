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

/// Paints `decoration` as a card filling `box` with corners of `radius`.
void paintModalCard(QPainter& painter, const QRectF& box, const ModalCardDecoration& decoration,
                    qreal radius);

}  // namespace ui_kit
