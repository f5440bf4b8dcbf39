/*
 * Draws and drives the small controls of the table look panel: a slider, a switch, a flat button
 * and a colour swatch. They paint themselves and look up the theme's colours at each paint. In the
 * slider a press or drag is turned into a value by valueAt(), and a real change of value reaches
 * the owner through onMoved. A value that comes from the stored settings goes in through
 * showValue() instead, which keeps onMoved quiet, so showing a record does not write it back.
 */
#include "cashier/features/floor_plan/presentation/table_settings_controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QWheelEvent>

#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/hall_tones.h"

namespace cashier::tableSettingsParts {

PanelSlider::PanelSlider(int minimum, int maximum, bool hueStrip, qreal scale)
    : QSlider(Qt::Horizontal), m_hueStrip(hueStrip), m_scale(scale) {
  setRange(minimum, maximum);
  setPageStep(1);
  setFixedHeight(qRound(32 * scale));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  // valueChanged fires only when the value differs, so a tap on the present position, or a drag
  // within one step, does not call onMoved.
  connect(this, &QSlider::valueChanged, this, [this](int value) {
    if (onMoved) onMoved(value);
  });
}

void PanelSlider::showValue(int value) {
  // Without the blocker a stored 13.6, shown as 14, would come back through onMoved and be saved
  // as 14.
  const QSignalBlocker quiet(this);
  setValue(value);
  update();
}

void PanelSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QSlider::mousePressEvent(event);
  // Marks the start of a drag; the move and release handlers look at this flag and leave the event
  // to QSlider when it is not set.
  setSliderDown(true);
  setValue(valueAt(event->position().x()));
  event->accept();
}

void PanelSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!isSliderDown()) return QSlider::mouseMoveEvent(event);
  setValue(valueAt(event->position().x()));
  event->accept();
}

void PanelSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (!isSliderDown()) return QSlider::mouseReleaseEvent(event);
  setSliderDown(false);
  event->accept();
}

void PanelSlider::wheelEvent(QWheelEvent* event) {
  event->ignore();
}

void PanelSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ui_kit::AppColorTokens tokens = ui_kit::AppColors::of(this);
  const qreal thumb = thumbRadius();
  const qreal mid = height() / 2.0;
  // The track is inset by the thumb's radius at both ends, so the thumb stays inside the widget.
  // At scale 1 and width 220 it runs from 10 to 210, and a value halfway puts the thumb at 110.
  const QRectF track(thumb, mid - 3 * m_scale, std::max<qreal>(0, width() - 2 * thumb),
                     6 * m_scale);
  const qreal x = thumb + track.width() * fraction();
  p.setPen(Qt::NoPen);
  QColor thumbColor = ui_kit::HallTones::green();
  if (m_hueStrip) {
    QLinearGradient strip(track.topLeft(), track.topRight());
    // Seven stops a sixth apart. The remainder gives the last stop hue 0 again, so the strip ends
    // in the red it began with.
    for (int i = 0; i <= 6; ++i) strip.setColorAt(i / 6.0, QColor::fromHsvF(i % 6 / 6.0, 1, 1));
    p.setBrush(strip);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    thumbColor = QColor::fromHsvF(std::fmod(value(), 360) / 360.0, 1, 1);
  } else {
    p.setBrush(tokens.surfaceMuted);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    p.setBrush(thumbColor);
    p.drawRoundedRect(QRectF(track.left(), track.top(), x - track.left(), track.height()),
                      track.height() / 2, track.height() / 2);
  }
  p.setPen(QPen(tokens.surface, 2 * m_scale));
  p.setBrush(thumbColor);
  // The ellipse is one scaled unit smaller than the thumb's radius, and half of the two-unit
  // outline lies outside it: 9 + 1 = 10 at scale 1.
  p.drawEllipse(QPointF(x, mid), thumb - m_scale, thumb - m_scale);
}

qreal PanelSlider::fraction() const {
  // A range of a single value would divide by zero, so its thumb stands at the start.
  return maximum() == minimum() ? 0 : double(value() - minimum()) / (maximum() - minimum());
}

int PanelSlider::valueAt(qreal x) const {
  // The inverse of the thumb's place in paintEvent. With width 220 and a range of 8 to 24, x = 60
  // gives 50 / 200 = 0.25 and so 8 + 4 = 12. Points beyond the track take the nearest end, and the
  // minimum of 1 keeps a very narrow slider from dividing by zero.
  const qreal room = std::max<qreal>(1, width() - 2 * thumbRadius());
  const qreal at = std::clamp((x - thumbRadius()) / room, 0.0, 1.0);
  return minimum() + qRound(at * (maximum() - minimum()));
}

PanelSwitch::PanelSwitch(qreal scale) : m_scale(scale) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

QSize PanelSwitch::sizeHint() const {
  return QSize(qRound(44 * m_scale), qRound(26 * m_scale));
}

void PanelSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ui_kit::AppColorTokens tokens = ui_kit::AppColors::of(this);
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  p.setPen(Qt::NoPen);
  p.setBrush(isChecked() ? ui_kit::HallTones::green() : tokens.borderStrong);
  p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  // At scale 1 the 44 by 26 switch has a track 24 high, so the knob's radius is 12 - 3 = 9, and
  // its centre stands at x 13 when off and 31 when on.
  const qreal knob = track.height() / 2 - 3 * m_scale;
  const qreal x =
      isChecked() ? track.right() - track.height() / 2 : track.left() + track.height() / 2;
  p.setBrush(tokens.surface);
  p.drawEllipse(QPointF(x, track.center().y()), knob, knob);
}

FlatButton::FlatButton(std::optional<ui_kit::Icon> icon, QString text, std::optional<QColor> color,
                       qreal scale)
    : m_icon(icon), m_color(std::move(color)), m_scale(scale) {
  setText(std::move(text));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  // Has Qt repaint the button when the pointer enters or leaves, which the hover tint in
  // paintEvent depends on.
  setAttribute(Qt::WA_Hover);
}

QSize FlatButton::sizeHint() const {
  const int side = qRound(40 * m_scale);
  // With an icon the button is a square and its text is not drawn. A text button adds 24 scaled
  // units to the text's width, 12 at each side of the centred text.
  if (m_icon) return QSize(side, side);
  return QSize(qRound(QFontMetricsF(labelFont()).horizontalAdvance(text()) + 24 * m_scale), side);
}

void FlatButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor color = m_color.value_or(ui_kit::AppColors::of(this).textSecondary);
  if (underMouse() || isDown()) {
    QColor hover = color;
    hover.setAlpha(isDown() ? 0x30 : 0x18);
    p.setPen(Qt::NoPen);
    p.setBrush(hover);
    p.drawRoundedRect(QRectF(rect()), 8 * m_scale, 8 * m_scale);
  }
  if (m_icon) {
    ui_kit::paintIcon(p, QRectF(rect()), *m_icon, color, 22 * m_scale, m_shaped);
    return;
  }
  p.setFont(labelFont());
  p.setPen(color);
  m_shaped.draw(p, QRectF(rect()), Qt::AlignCenter, text());
}

// Shared by sizeHint and paintEvent, so the width is measured in the font that is drawn.
QFont FlatButton::labelFont() const {
  return partFont(font(), 15 * m_scale, 700);
}

Swatch::Swatch(qreal scale) {
  setFixedSize(qRound(20 * scale), qRound(20 * scale));
}

void Swatch::setColor(const QColor& color) {
  if (color == m_color) return;
  m_color = color;
  update();
}

void Swatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ui_kit::AppColors::of(this).borderStrong, 1));
  p.setBrush(m_color);
  // The half-pixel inset centres the one-pixel outline on the edge pixels, so it is neither cut
  // off nor blurred along the straight sides.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

}  // namespace cashier::tableSettingsParts
