/*
 * A button that draws its own label and an optional count badge, centred together, with the
 * colours swapped when selected. setFace stores what to show, and sizeHint and paintEvent measure
 * it with the same fonts and badgeWidth, so both have to follow the same spacing.
 */
#include "cashier/features/orders_overview/presentation/orders_filter_button.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include "ui_kit/orders_overview_tones.h"

namespace cashier {

namespace {

using Tones = ui_kit::OrdersOverviewTones;

}  // namespace

OrdersFilterButton::OrdersFilterButton(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  // The fixed policy makes a layout use sizeHint as the exact size.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void OrdersFilterButton::setFace(const QString& label, std::optional<int64_t> count, bool selected,
                                 double scale) {
  // Compared before the setters overwrite the old values. Selection is left out because it changes
  // only the painting, for which update() is enough.
  const bool resized =
      label != text() || count.has_value() != m_count.has_value() || scale != m_scale;
  setText(label);
  m_count = count;
  m_selected = selected;
  m_scale = scale;
  if (resized) updateGeometry();
  update();
}

QFont OrdersFilterButton::labelFont() const {
  QFont f = font();
  // The size follows the scale only within limits: 1.5 would give 24 but is held at 20.
  f.setPixelSize(static_cast<int>(std::lround(std::clamp(16 * m_scale, 15.0, 20.0))));
  f.setWeight(QFont::Bold);
  return f;
}

QFont OrdersFilterButton::countFont() const {
  QFont f = font();
  f.setPixelSize(static_cast<int>(std::lround(std::clamp(14 * m_scale, 13.0, 18.0))));
  f.setWeight(QFont::ExtraBold);
  return f;
}

double OrdersFilterButton::badgeWidth() const {
  // Tests for presence and not for the value, so a count of 0 still gets its badge.
  if (!m_count) return 0;
  return std::max(
      30 * m_scale,
      QFontMetricsF(countFont()).horizontalAdvance(QString::number(*m_count)) + 12 * m_scale);
}

QSize OrdersFilterButton::sizeHint() const {
  const double pad = 16 * m_scale;
  double width = QFontMetricsF(labelFont()).horizontalAdvance(text()) + 2 * pad;
  if (m_count) width += 10 * m_scale + badgeWidth();
  // At scale 1 a label 60 wide needs 92 and is raised to 120; with a 30-wide badge and its gap it
  // needs 132 and keeps that.
  width = std::max(width, std::clamp(120 * m_scale, 110.0, 200.0));
  const double height = std::clamp(52 * m_scale, 48.0, 72.0);
  return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void OrdersFilterButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double radius = 14 * m_scale;
  // The margin holds half of the 2-pixel selected outline, and the extra pixel below lets the
  // shadow, shifted down by 2, end at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
  if (m_selected) {
    QColor shadow = QColor::fromRgba(Tones::kGreen);
    shadow.setAlphaF(0.35F);
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawRoundedRect(box.translated(0, 2), radius, radius);
  }
  p.setPen(
      QPen(QColor::fromRgba(m_selected ? Tones::kGreen : Tones::kOutline), m_selected ? 2 : 1));
  p.setBrush(QColor::fromRgba(m_selected ? Tones::kGreen : Tones::kWhite));
  p.drawRoundedRect(box, radius, radius);
  const QFont label = labelFont();
  const double labelW = QFontMetricsF(label).horizontalAdvance(text());
  const double badgeW = badgeWidth();
  // Must match the widths drawn below, or the label and badge sit off centre.
  const double contentW = labelW + (m_count ? 10 * m_scale + badgeW : 0);
  double x = box.center().x() - contentW / 2;
  p.setFont(label);
  p.setPen(QColor::fromRgba(m_selected ? Tones::kWhite : Tones::kDark));
  p.drawText(QRectF(x, box.top(), labelW + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
             text());
  if (!m_count) return;
  x += labelW + 10 * m_scale;
  const double badgeH = std::clamp(28 * m_scale, 26.0, 36.0);
  const QRectF badge(x, box.center().y() - badgeH / 2, badgeW, badgeH);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(m_selected ? Tones::kWhite : Tones::kPage));
  p.drawRoundedRect(badge, 8 * m_scale, 8 * m_scale);
  p.setFont(countFont());
  p.setPen(QColor::fromRgba(m_selected ? Tones::kGreen : Tones::kSlate));
  p.drawText(badge, Qt::AlignCenter, QString::number(*m_count));
}

}  // namespace cashier

#include "moc_orders_filter_button.cpp"
