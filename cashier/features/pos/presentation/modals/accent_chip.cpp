/*
 * Blends a chip's ground and border from two animated levels, hover and choice. The pointer events
 * set the hover target, the choice starts from the constructor's flag, and a subclass calls
 * `paintGround` from its own paint event before its content shows on top.
 */
#include "cashier/features/pos/presentation/modals/accent_chip.h"

#include <algorithm>

#include <QEnterEvent>
#include <QPainter>

#include "cashier/features/pos/presentation/modals/modal_parts.h"

namespace cashier {

AccentChip::AccentChip(QColor accent, bool chosen, int height, const ui_kit::AppColorTokens& colors,
                       const char* hoverName, const char* choiceName, QWidget* parent)
    : QAbstractButton(parent),
      m_colors(colors),
      m_hover(*this, false, hoverName),
      m_choice(*this, chosen, choiceName),
      m_accent(accent) {
  setFixedHeight(height);
  setCursor(Qt::PointingHandCursor);
}

void AccentChip::paintGround(QPainter& painter, qreal radius) const {
  painter.setRenderHint(QPainter::Antialiasing);
  const double chosen = m_choice.level();
  // Hover fades out as the choice fades in: full hover at a choice of 0.25 counts as 0.75, and a
  // fully chosen chip shows none.
  const double hover = m_hover.level() * (1.0 - chosen);
  QColor fill = mixColor(m_colors.surface, m_accent, chosen);
  fill = mixColor(fill, mixColor(m_colors.surface, m_accent, 0.08), hover);
  painter.setPen(QPen(mixColor(m_colors.border, m_accent, std::max(chosen, hover)), 1));
  painter.setBrush(fill);
  // Moved in by half the pen's width, so the one-pixel border is not cut at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(box, radius, radius);
}

void AccentChip::enterEvent(QEnterEvent* event) {
  m_hover.set(true);
  QAbstractButton::enterEvent(event);
}

void AccentChip::leaveEvent(QEvent* event) {
  m_hover.set(false);
  QAbstractButton::leaveEvent(event);
}

}  // namespace cashier
