/*
 * Turns an optional width into either a fixed size or a stretch policy, then fills whatever
 * rectangle the layout gave with one rounded shape.
 */
#include "ui_kit/skeleton_box.h"

#include <QPainter>

#include "ui_kit/menu_tones.h"

namespace ui_kit {

SkeletonBox::SkeletonBox(std::optional<qreal> width, qreal height, qreal radius, QWidget* parent)
    : QWidget(parent), m_width(width), m_height(qMax<qreal>(0, height)), m_radius(radius) {
  if (m_width) {
    setFixedWidth(qMax(0, qRound(*m_width)));
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  // A negative height was clamped to zero in the initialiser list, so this and sizeHint agree.
  setFixedHeight(qRound(m_height));
}

QSize SkeletonBox::sizeHint() const {
  return {m_width ? qRound(*m_width) : 0, qRound(m_height)};
}

void SkeletonBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(MenuTones::skeleton());
  p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

}  // namespace ui_kit
