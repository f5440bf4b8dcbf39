#include "cashier/features/settings/presentation/menu_slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "ui_kit/menu_settings_tones.h"

namespace cashier {

using Tones = ui_kit::MenuSettingsTones;

MenuSlider::MenuSlider(int height, qreal thumbRadius)
    : thumbColor(Tones::accent()), thumbBorder(Tones::surface()), m_thumbRadius(thumbRadius) {
  setOrientation(Qt::Horizontal);
  setFocusPolicy(Qt::NoFocus);
  setFixedHeight(height);
  setMinimumWidth(40);
  setCursor(Qt::PointingHandCursor);
}

void MenuSlider::showValue(double value, double minimum, double maximum, int steps) {
  m_minimum = minimum;
  m_maximum = maximum;
  m_steps = steps;
  m_value = value;
  // Where the thumb stands and in how many steps, for whoever reads it.
  setProperty("fraction", fraction());
  setProperty("steps", steps);
  update();
}

double MenuSlider::fraction() const {
  if (m_maximum <= m_minimum) return 0;
  return (std::clamp(m_value, m_minimum, m_maximum) - m_minimum) / (m_maximum - m_minimum);
}

QRectF MenuSlider::track() const {
  return QRectF(m_thumbRadius, 0, std::max<qreal>(0, width() - 2 * m_thumbRadius), height());
}

void MenuSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_down = true;
  m_lastStep.reset();
  moveTo(event->position().x());
}

void MenuSlider::mouseMoveEvent(QMouseEvent* event) {
  if (m_down) moveTo(event->position().x());
}

void MenuSlider::mouseReleaseEvent(QMouseEvent*) {
  m_down = false;
}

void MenuSlider::wheelEvent(QWheelEvent* event) {
  event->ignore();
}

void MenuSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = track();
  if (paintTrack) paintTrack(p, box, fraction());
  const QPointF centre(box.left() + box.width() * fraction(), height() / 2.0);
  p.setPen(QPen(thumbBorder, 2));
  p.setBrush(thumbColor);
  p.drawEllipse(centre, m_thumbRadius - 1, m_thumbRadius - 1);
  // A thin ring keeps a white thumb seen on white.
  p.setPen(QPen(Tones::border(), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, m_thumbRadius - 0.5, m_thumbRadius - 0.5);
}

void MenuSlider::moveTo(qreal x) {
  const QRectF box = track();
  const double at = box.width() <= 0 ? 0 : std::clamp((x - box.left()) / box.width(), 0.0, 1.0);
  double value = m_minimum + at * (m_maximum - m_minimum);
  if (m_steps > 0) {
    const long step = std::lround(at * m_steps);
    if (m_lastStep == step) return;
    m_lastStep = step;
    value = m_minimum + double(step) * (m_maximum - m_minimum) / m_steps;
  }
  if (onMoved) onMoved(value);
}

MenuSlider::TrackPainter plainTrack(std::function<QColor()> active) {
  return [active = std::move(active)](QPainter& p, const QRectF& box, double fraction) {
    const QRectF bar(box.left(), box.center().y() - 2, box.width(), 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Tones::track());
    p.drawRoundedRect(bar, 2, 2);
    p.setBrush(active());
    p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * fraction, bar.height()), 2, 2);
  };
}

}  // namespace cashier
