/*
 * Builds a blur-like edge from stacked translucent black fills, widest first, so the shadow is
 * darker where more copies overlap.
 */
#include "ui_kit/soft_shadow.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace ui_kit {

void paintSoftShadow(QPainter& painter, const QPainterPath& shape, double blur, double down,
                     int alpha) {
  const int steps = std::max(2, qRound(blur / 3));
  painter.save();
  painter.setPen(Qt::NoPen);
  for (int i = steps; i >= 1; --i) {
    // The stroke straddles the outline, so half its width lies outside: blur 12 gives 4 steps
    // growing by 6, 4.5, 3 and 1.5.
    const qreal grow = blur * i / steps / 2;
    QPainterPathStroker stroker;
    stroker.setWidth(2 * grow);
    stroker.setJoinStyle(Qt::RoundJoin);
    QPainterPath wider = stroker.createStroke(shape).united(shape);
    painter.setBrush(QColor(0, 0, 0, std::max(1, alpha / (steps + 1))));
    painter.drawPath(wider.translated(0, down));
  }
  painter.restore();
}

}  // namespace ui_kit
