/*
 * Draws a rounded box from two stored colours and a radius; changing the colours only stores them
 * and asks for a repaint.
 */
#include "cashier/features/pos/presentation/panels/outlined_box.h"

#include <QPainter>
#include <utility>

namespace cashier {

OutlinedBox::OutlinedBox(qreal radius, QWidget* parent) : OutlinedBox({}, {}, radius, parent) {}

OutlinedBox::OutlinedBox(QColor fill, QColor border, qreal radius, QWidget* parent)
    : QWidget(parent), m_fill(std::move(fill)), m_border(std::move(border)), m_radius(radius) {}

void OutlinedBox::setBoxColors(QColor fill, QColor border) {
  m_fill = std::move(fill);
  m_border = std::move(border);
  update();
}

void OutlinedBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(m_border);
  painter.setBrush(m_fill);
  // Half a pixel in, the border keeps inside the widget: 100 wide is stroked from 0.5 to 99.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

}  // namespace cashier
