#include "ui_kit/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

namespace ui_kit {

namespace {
// Steps of a turn, which lasts a second.
constexpr int kSteps = 16;
}  // namespace

Spinner::Spinner(qreal strokeWidth, QWidget* parent)
    : QWidget(parent),
      m_strokeWidth(strokeWidth),
      m_color(Qt::white),
      m_turn(new QVariantAnimation(this)) {
  m_turn->setStartValue(0.0);
  m_turn->setEndValue(1.0);
  m_turn->setDuration(1000);
  m_turn->setLoopCount(-1);
  // A turn in a few steps: every frame repaints whatever lies over the
  // spinner too, a dialog and its backdrop among them.
  connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    const int step = static_cast<int>(value.toDouble() * kSteps) % kSteps;
    if (step == m_step) return;
    m_step = step;
    update();
  });
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Spinner::setColor(const QColor& color) {
  m_color = color;
  update();
}

bool Spinner::isSpinning() const {
  return m_turn->state() == QAbstractAnimation::Running;
}

void Spinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(m_color, m_strokeWidth);
  pen.setCapStyle(Qt::SquareCap);
  p.setPen(pen);
  const qreal inset = m_strokeWidth / 2;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  const int start = -m_step * 360 * 16 / kSteps + 90 * 16;
  p.drawArc(box, start, 270 * 16);
}

void Spinner::showEvent(QShowEvent*) {
  m_turn->start();
}

void Spinner::hideEvent(QHideEvent*) {
  m_turn->stop();
}

}  // namespace ui_kit
