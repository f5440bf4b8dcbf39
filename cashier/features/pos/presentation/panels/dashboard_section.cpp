/*
 * Draws the cards of the dashboard: a coloured header over a column of tappable rows. A section
 * takes over the rows it is given, stacks them without gaps and then hands each one a slot with
 * its height and whether it is the last, which decides if the row's bottom corners are rounded. A
 * row paints its own background, hover tint, label and right-hand text, and lets
 * DashboardRowBorder draw the line around it. Hovering runs an animation whose level feeds the
 * next paint, and a tap runs the action in the row's data.
 */
#include "cashier/features/pos/presentation/panels/dashboard_section.h"

#include <QEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <functional>

#include "cashier/core/ui/scaled_size.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/dashboard_colors.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace {

// Corner radii of a card, in device pixels whatever the settings scale.
constexpr double kCornerRadius = 10;
// Length of every fade, including one that is reversed halfway and has less distance to cover.
constexpr int kHoverMs = 200;

// Folds one more hash into `seed`. The result depends on the order of the calls, so a border of
// width 1 and radius 10 does not simply mix to the same value as one of width 10 and radius 1.
size_t combine(size_t seed, size_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2));
}

// A rectangle whose two bottom corners are rounded by `radius`.
QPainterPath bottomRounded(const QRectF& rect, double radius) {
  QPainterPath path;
  // The radius can't pass half the shorter side, or the two arcs would overlap: a radius of 10 on
  // a 300 by 12 rectangle becomes 6.
  const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
  path.moveTo(rect.topLeft());
  path.lineTo(rect.topRight());
  if (r <= 0) {
    path.lineTo(rect.bottomRight());
    path.lineTo(rect.bottomLeft());
  } else {
    path.lineTo(rect.right(), rect.bottom() - r);
    // Qt counts angles counter-clockwise from three o'clock, so a negative sweep turns clockwise:
    // from the right side (0) down to the bottom edge. The second arc goes on from the bottom
    // (270) to the left side, and closing the path draws that side.
    path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(rect.left() + r, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * r, 2 * r, 2 * r), 270, -90);
  }
  path.closeSubpath();
  return path;
}

}  // namespace

DashboardRowBorder::DashboardRowBorder(double width, double bottomRadius)
    : m_width(width), m_bottomRadius(bottomRadius) {}

QColor DashboardRowBorder::color() const {
  return ui_kit::DashboardColors::rowBorder();
}

QMarginsF DashboardRowBorder::insets() const {
  return {m_width, 0, m_width, m_width};
}

// Width and radius shrink or grow together; at 0 the width is 0 too, and paint() then draws
// nothing.
DashboardRowBorder DashboardRowBorder::scaled(double t) const {
  return {m_width * t, m_bottomRadius * t};
}

QPainterPath DashboardRowBorder::outerPath(const QRectF& rect) const {
  return bottomRounded(rect, m_bottomRadius);
}

// The radius loses the width as well, so both curves share a centre: width 1 and radius 10 give 9.
// A line wider than the radius leaves square inner corners.
QPainterPath DashboardRowBorder::innerPath(const QRectF& rect) const {
  return bottomRounded(rect.marginsRemoved(insets()), std::max(0.0, m_bottomRadius - m_width));
}

QPainterPath DashboardRowBorder::strokePath(const QRectF& rect) const {
  // A pen paints half its width on each side of the path, so the path runs half a width inside the
  // rectangle. With width 1 the left line sits at 0.5 and covers 0 to 1. The top is not moved in,
  // as no line runs there.
  const double half = m_width / 2;
  const double left = rect.left() + half;
  const double right = rect.right() - half;
  const double bottom = rect.bottom() - half;
  const double r = std::clamp(m_bottomRadius, 0.0, std::min(right - left, bottom - rect.top()) / 2);
  QPainterPath path;
  path.moveTo(left, rect.top());
  if (r > 0) {
    path.lineTo(left, bottom - r);
    // Here the path goes down the left side first, against the direction of bottomRounded(), so
    // the sweeps are positive: 180 to 270, then 270 to 360.
    path.arcTo(QRectF(left, bottom - 2 * r, 2 * r, 2 * r), 180, 90);
    path.lineTo(right - r, bottom);
    path.arcTo(QRectF(right - 2 * r, bottom - 2 * r, 2 * r, 2 * r), 270, 90);
  } else {
    path.lineTo(left, bottom);
    path.lineTo(right, bottom);
  }
  path.lineTo(right, rect.top());
  return path;
}

void DashboardRowBorder::paint(QPainter& painter, const QRectF& rect) const {
  // Qt draws a pen of width 0 as a one-pixel line, so having no border must end here.
  if (m_width <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(color(), m_width);
  // Qt's default square cap would lengthen both open ends by half the width, past the row's top
  // edge. The miter join keeps the corners sharp when the radius is 0.
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(strokePath(rect));
  painter.restore();
}

bool DashboardRowBorder::operator==(const DashboardRowBorder& other) const {
  return m_width == other.m_width && m_bottomRadius == other.m_bottomRadius;
}

size_t DashboardRowBorder::hash() const {
  size_t seed = std::hash<unsigned>{}(color().rgba());
  seed = combine(seed, std::hash<double>{}(m_width));
  return combine(seed, std::hash<double>{}(m_bottomRadius));
}

DashboardRow::DashboardRow(Data data, QWidget* parent)
    : QWidget(parent), m_data(std::move(data)), m_hoverAnimation(new QVariantAnimation(this)) {
  setObjectName(m_data.key);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Until a card calls setSlot(), the row takes its height from the default slot.
  setFixedHeight(qRound(scaledSize(this, m_slot.rowHeight)));
  m_hoverAnimation->setDuration(kHoverMs);
  connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_hoverLevel = value.toDouble();
    update();
  });
}

// Setting an equal slot costs nothing and isn't counted. In a card with the default row height of
// 96, only the last row changes, since the other rows' slots equal the default; in a card with 84,
// each row does.
void DashboardRow::setSlot(const DashboardRowSlot& slot) {
  if (slot == m_slot) return;
  m_slot = slot;
  ++m_slotChanges;
  setFixedHeight(qRound(scaledSize(this, slot.rowHeight)));
  update();
}

// A count wins over a text. The test is whether a count is present, so a count of 0 still shows as
// "0".
QString DashboardRow::rightText() const {
  if (m_data.count) return QString::number(*m_data.count);
  return m_data.value.value_or(QString());
}

QColor DashboardRow::rightColor() const {
  if (m_data.valueColor) return *m_data.valueColor;
  const auto tokens = ui_kit::AppColors::of(const_cast<DashboardRow*>(this));
  return m_data.count ? tokens.textPrimary : ui_kit::DashboardColors::slate();
}

QSize DashboardRow::sizeHint() const {
  return {qRound(scaledSize(this, 200)), qRound(scaledSize(this, m_slot.rowHeight))};
}

void DashboardRow::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  const QRectF box = rect();
  // Only the card's last row is rounded; the rows above it must meet the next one with square
  // corners.
  const double radius = m_slot.isLast ? kCornerRadius : 0;
  const DashboardRowBorder border(1, radius);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Keeps the background and the tint out of the rounded corners.
  painter.setClipPath(border.outerPath(box));
  painter.fillRect(box, m_data.background.value_or(tokens.surface));
  if (m_hoverLevel > 0) {
    QColor tint = ui_kit::DashboardColors::green();
    // The tint follows the animation: 0.04 opaque halfway through the fade, 0.08 at its end.
    tint.setAlphaF(0.08 * m_hoverLevel);
    painter.fillRect(box, tint);
  }

  const double pad = scaledSize(this, 20);
  QFont font = this->font();
  font.setPixelSize(qRound(scaledSize(this, 20)));
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(tokens.textPrimary);
  const QString right = rightText();
  QFont valueFont = font;
  // The till's font draws every digit at one width: the counts line up.
  valueFont.setBold(true);
  // Room kept for the value plus a gap. At scale 1, in a row 400 wide with a value 30 wide, the
  // label may run from 20 to 330 and the value starts at 350.
  const double rightWidth =
      right.isEmpty() ? 0 : QFontMetricsF(valueFont).horizontalAdvance(right) + pad;
  const QRectF labelBox = box.adjusted(pad, 0, -pad - rightWidth, 0);
  painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(m_data.label, Qt::ElideRight, labelBox.width()));
  if (!right.isEmpty()) {
    painter.setFont(valueFont);
    painter.setPen(rightColor());
    painter.drawText(box.adjusted(pad, 0, -pad, 0), Qt::AlignRight | Qt::AlignVCenter, right);
  }
  // The border is stroked without the clip, which would otherwise trim its curve at the corners.
  painter.setClipping(false);
  border.paint(painter, box);
}

// Acts on release, so a press can be called off by moving out of the row before letting go.
void DashboardRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // The action may rebuild the dashboard and with it this row.
  const auto action = m_data.onTap;
  if (action) action();
}

void DashboardRow::enterEvent(QEnterEvent*) {
  hover(true);
}

void DashboardRow::leaveEvent(QEvent*) {
  hover(false);
}

// Starts from the current level rather than from 0 or 1, so a pointer that leaves at 0.6 fades
// from 0.6 to 0 without a jump.
void DashboardRow::hover(bool on) {
  if (m_hovered == on) return;
  m_hovered = on;
  m_hoverAnimation->stop();
  m_hoverAnimation->setStartValue(m_hoverLevel);
  m_hoverAnimation->setEndValue(on ? 1.0 : 0.0);
  m_hoverAnimation->start();
}

// Adding the rows to the layout makes them children of the section, which then deletes them with
// itself. They are kept as QPointers, so a row deleted elsewhere reads as null instead of
// dangling.
DashboardSection::DashboardSection(Data data, std::vector<DashboardRow*> rows, QWidget* parent)
    : QWidget(parent), m_data(std::move(data)), m_column(new QVBoxLayout(this)) {
  setObjectName(m_data.key);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);
  if (m_data.headerContent != nullptr) {
    m_header = m_data.headerContent;
  } else {
    auto* title = new QLabel(m_data.title);
    title->setObjectName(m_data.key + QStringLiteral("-title"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPixelSize(qRound(scaledSize(this, 20)));
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, scaledSize(this, 2));
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, ui_kit::PosModalTones::onAccent());
    title->setPalette(palette);
    m_header = title;
  }
  m_header->setParent(this);
  m_header->setFixedHeight(headerHeight());
  m_column->addWidget(m_header);
  for (DashboardRow* row : rows) {
    m_rows.emplace_back(row);
    m_column->addWidget(row);
  }
  // Must come after the loop: which row is last is known only once all are in the list.
  placeRows();
}

int DashboardSection::headerHeight() const {
  return qRound(scaledSize(this, m_data.headerHeight));
}

void DashboardSection::placeRows() {
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (m_rows[i]) m_rows[i]->setSlot({m_data.rowHeight, i + 1 == m_rows.size()});
  }
}

void DashboardSection::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF header(0, 0, width(), headerHeight());
  QPainterPath path;
  // The rounded shape reaches one radius below the header and is then cut at its edge, which
  // leaves only the top corners round. A header 60 high is drawn as a shape of 70 cut at 60.
  path.addRoundedRect(header.adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
  QPainterPath cut;
  cut.addRect(header);
  painter.fillPath(path.intersected(cut), m_data.color);
}

}  // namespace cashier

#include "moc_dashboard_section.cpp"
