#include "ui_kit/elided_label.h"

#include <QFontMetrics>
#include <QPainter>

namespace ui_kit {

ElidedLabel::ElidedLabel(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
  if (text == m_text) return;
  m_text = text;
  updateGeometry();
  update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
  m_alignment = alignment;
  update();
}

QString ElidedLabel::shownText() const {
  const QFontMetrics fm = fontMetrics();
  // The ellipsis is measured in fractions: a text exactly as wide as its
  // room would otherwise be cut by rounding.
  if (fm.horizontalAdvance(m_text) <= width()) return m_text;
  return fm.elidedText(m_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const {
  const QFontMetrics fm = fontMetrics();
  return {fm.horizontalAdvance(m_text), fm.height()};
}

QSize ElidedLabel::minimumSizeHint() const {
  return {0, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(foregroundRole()));
  p.drawText(rect(), static_cast<int>(m_alignment), shownText());
}

}  // namespace ui_kit
