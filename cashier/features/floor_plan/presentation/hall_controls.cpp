/*
 * Paints the hall's filter buttons, side filter rows and statistic chips by hand on top of
 * QAbstractButton. The constructors hand the tap action to connectTap, and the button's own text
 * holds the label. Sizes and fonts are read from the settings at each call, so sizeHint and
 * paintEvent have to work with the same measures for the content to fit. StatChip also animates
 * m_activeness between 0 and 1, and its painting blends glow and border from that value.
 */
#include "cashier/features/floor_plan/presentation/hall_controls.h"

#include <algorithm>
#include <utility>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/hall_tones.h"
#include "ui_kit/soft_shadow.h"

namespace cashier {

namespace {

// In milliseconds, for a full change as well as for one that starts halfway.
constexpr int kChangeMs = 140;

// Scales with the settings but stays at 44 or more, so that a small scale still leaves a row that
// a finger can hit.
double rowHeight(const QWidget* w) {
  return std::max(s(w, 64), 44.0);
}

void connectTap(QAbstractButton* button, std::function<void()> onTap) {
  // Calling an empty std::function throws, so without an action nothing is connected.
  if (!onTap) return;
  // The button is also the context object, so the connection ends with it.
  QObject::connect(button, &QAbstractButton::clicked, button, [tap = std::move(onTap)] { tap(); });
}

}  // namespace

FilterBtn::FilterBtn(QString label, bool active, std::function<void()> onTap,
                     std::optional<ui_kit::Icon> icon, QWidget* parent)
    : QAbstractButton(parent), m_active(active), m_icon(icon) {
  setText(std::move(label));
  setCursor(Qt::PointingHandCursor);
  // A tap on the filter leaves the keyboard focus where it is.
  setFocusPolicy(Qt::NoFocus);
  connectTap(this, std::move(onTap));
}

void FilterBtn::setState(QString label, bool active) {
  // Nothing changed means no new layout and no repaint. The label is compared here before it is
  // moved below.
  if (label == text() && active == m_active) return;
  m_active = active;
  setText(std::move(label));
  // The width depends on the label, so the layout has to ask for the size again.
  updateGeometry();
  update();
}

// Used for both measuring and painting; a different font in either place would make the width
// wrong.
QFont FilterBtn::labelFont() const {
  const PosSettings& settings = ps(this);
  return partFont(font(), settings.tableFilterFontSize * settings.globalScale, 600);
}

QSize FilterBtn::sizeHint() const {
  const PosSettings& settings = ps(this);
  const double g = settings.globalScale;
  const QFontMetricsF metrics(labelFont());
  double width = metrics.horizontalAdvance(text()) + 2 * settings.tableFilterPaddingH * g;
  // Room for the icon and its gap, the same sum as in paintEvent: a font size of 14 at scale 1
  // adds 16 + 6 = 22.
  if (m_icon) width += (settings.tableFilterFontSize + 2) * g + 6 * g;
  return {qRound(std::max(96.0, width)), qRound(rowHeight(this))};
}

void FilterBtn::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  const PosSettings& settings = ps(this);
  const double g = settings.globalScale;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Painting is clipped to the widget, so the box stays inside it, with more space at the bottom,
  // to leave room for the shadow.
  const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -4);
  const double radius = settings.tableFilterRadius * g;
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  QColor content;
  if (m_active) {
    ui_kit::paintSoftShadow(p, shape, 6, 2, 60);
    // In the dark theme the active button swaps text and background colours; otherwise it uses the
    // hall's fixed tones. The content colour below has to follow the same choice to stay readable.
    const QColor fill = tokens.brightness == ui_kit::Brightness::dark
                            ? tokens.textPrimary
                            : ui_kit::HallTones::activeFilter();
    p.fillPath(shape, fill);
    content = tokens.brightness == ui_kit::Brightness::dark ? tokens.background
                                                            : ui_kit::HallTones::white();
  } else {
    p.fillPath(shape, tokens.surface);
    p.setPen(QPen(tokens.border, 1));
    p.drawPath(shape);
    content = tokens.textSecondary;
  }
  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  const double iconSize = (settings.tableFilterFontSize + 2) * g;
  const double textWidth = metrics.horizontalAdvance(text());
  // Centres icon, gap and text as one group. With the centre at 60, a text of 50 and an icon of 16
  // with a gap of 6, the group is 72 wide and starts at 24, the text at 46.
  double x = box.center().x() - (textWidth + (m_icon ? iconSize + 6 * g : 0)) / 2;
  if (m_icon) {
    ui_kit::paintIcon(p, QRectF(x, box.center().y() - iconSize / 2, iconSize, iconSize), *m_icon,
                      content, iconSize);
    x += iconSize + 6 * g;
  }
  p.setFont(font);
  p.setPen(content);
  p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
             metrics.elidedText(text(), Qt::ElideRight, box.right() - x));
}

SideFilterItem::SideFilterItem(QString label, std::optional<int64_t> count, int64_t depth,
                               bool active, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), m_count(count), m_depth(depth), m_active(active) {
  setText(std::move(label));
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  connectTap(this, std::move(onTap));
}

QSize SideFilterItem::sizeHint() const {
  const PosSettings& settings = ps(this);
  // The row height is the lower limit; a large font or padding from the settings makes the row
  // taller.
  const double height =
      std::max(rowHeight(this), settings.tableFilterFontSize * 2 +
                                    2 * settings.tableFilterPaddingV * settings.globalScale);
  return {qRound(s(this, 168)), qRound(height)};
}

void SideFilterItem::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  const PosSettings& settings = ps(this);
  const QColor green = ui_kit::HallTones::green();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Drawn first, so that the tint and the 3 px bar on the left edge lie under the text.
  if (m_active) {
    QColor soft = green;
    soft.setAlphaF(0.10);
    p.fillRect(rect(), soft);
    p.fillRect(QRectF(0, 0, 3, height()), green);
  }
  // Each level moves the name 14 px to the right: depth 0 starts at 12, depth 1 at 26, depth 2 at
  // 40.
  const double left = static_cast<double>(m_depth) * 14 + 12;
  const double size = settings.tableFilterFontSize * settings.globalScale;
  const QFont font = partFont(this->font(), size, m_active ? 700 : 500);
  const QFontMetricsF metrics(font);
  QString countText;
  // A count of zero is shown as "(0)"; only a missing count leaves the brackets out.
  if (m_count) countText = QStringLiteral(" (%1)").arg(*m_count);
  const QFont countFont = partFont(this->font(), size - 1, 500);
  const double countWidth = QFontMetricsF(countFont).horizontalAdvance(countText);
  // The count and a right margin of 10 px are set aside first, so a long name is shortened and the
  // count stays whole. At a width of 168, depth 0 and a count 30 wide, the name gets 116. Deep
  // levels stop at 0 instead of going negative.
  const double room = std::max(0.0, width() - left - 10 - countWidth);
  const QString name = metrics.elidedText(text(), Qt::ElideRight, room);
  p.setFont(font);
  p.setPen(m_active ? green : tokens.textPrimary);
  // Measured after shortening, so the count follows right behind the visible name.
  const double nameWidth = metrics.horizontalAdvance(name);
  p.drawText(QRectF(left, 0, nameWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, name);
  if (!countText.isEmpty()) {
    p.setFont(countFont);
    p.setPen(m_active ? green : tokens.textSecondary);
    p.drawText(QRectF(left + nameWidth, 0, countWidth + 1, height()),
               Qt::AlignVCenter | Qt::AlignLeft, countText);
  }
}

// Starts in its final state, with no animation for the first look. The initial activeness is read
// from m_look, since the parameter has been moved from.
StatChip::StatChip(Look look, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent),
      m_look(std::move(look)),
      m_activeness(m_look.active ? 1 : 0),
      m_change(new QVariantAnimation(this)) {
  setText(m_look.label);
  setFocusPolicy(Qt::NoFocus);
  // A chip without an action is for display only. The test has to come before onTap is moved into
  // connectTap.
  setEnabled(static_cast<bool>(onTap));
  if (onTap) setCursor(Qt::PointingHandCursor);
  connectTap(this, std::move(onTap));
  m_change->setDuration(kChangeMs);
  // Each step of the animation stores the new value and repaints; paintEvent itself never advances
  // it.
  connect(m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_activeness = value.toReal();
    update();
  });
}

void StatChip::setLook(Look look) {
  // Kept before the look is replaced, as it is the only trace of the former state.
  const bool was = m_look.active;
  m_look = std::move(look);
  setText(m_look.label);
  if (was != m_look.active) {
    m_change->stop();
    // Starts from the value now on screen. A chip switched off at 0.4 fades from 0.4 to 0 and does
    // not jump to 1 first.
    m_change->setStartValue(m_activeness);
    m_change->setEndValue(m_look.active ? 1.0 : 0.0);
    m_change->start();
  }
  // Also needed without an animation, for a new value, label or colour.
  update();
}

QSize StatChip::sizeHint() const {
  if (m_look.compact) return {qRound(s(this, 64)), qRound(s(this, 52))};
  return {qRound(s(this, 150)), qRound(s(this, 68))};
}

// A compact chip may be squeezed from 64 down to 48 wide, before scaling; a full one keeps its
// whole size.
QSize StatChip::minimumSizeHint() const {
  return m_look.compact ? QSize(qRound(s(this, 48)), qRound(s(this, 52))) : sizeHint();
}

void StatChip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal t = m_activeness;
  const double margin = 4;
  const QRectF box = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
  const double radius = s(this, 12);
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  if (t > 0) {
    // The accent at 18 % as a soft glow under the active chip.
    ui_kit::paintSoftShadow(p, shape, 8, 2, qRound(0.18 * 255 * t));
  }
  p.fillPath(shape, m_look.background);
  // Grows with the activeness from 1.5 to 2.5, so 1.9 at 0.4.
  const double borderWidth = 1.5 + (2.5 - 1.5) * t;
  QColor border = m_look.border;
  if (t > 0) {
    // Blends each channel on its own from the plain border towards the accent, which it reaches at
    // 1.
    border = QColor::fromRgbF(border.redF() + (m_look.accent.redF() - border.redF()) * t,
                              border.greenF() + (m_look.accent.greenF() - border.greenF()) * t,
                              border.blueF() + (m_look.accent.blueF() - border.blueF()) * t);
  }
  p.setPen(QPen(border, borderWidth));
  p.drawPath(shape);

  const auto tokens = ui_kit::AppColors::of(this);
  const QColor valueColor = m_look.valueColor.value_or(m_look.accent);
  const double pad = m_look.compact ? s(this, 6) : s(this, 12);
  // The vertical padding is 0.6 of the horizontal one: 12 at the sides gives 7.2 above and below.
  const QRectF inner = box.adjusted(pad, pad * 0.6, -pad, -pad * 0.6);
  // The small form puts icon and label on one line with the value below, and returns before the
  // full layout is painted.
  if (m_look.compact) {
    const double iconSize = s(this, 13);
    ui_kit::paintIcon(p, QRectF(inner.left(), inner.top(), iconSize, iconSize), m_look.icon,
                      m_look.accent, iconSize);
    const QFont labelFont = partFont(font(), s(this, 10), 600);
    p.setFont(labelFont);
    p.setPen(tokens.textSecondary);
    // Starts 3 px after the icon and takes the rest of the line, which also sets where a long
    // label is shortened.
    const QRectF labelBox(inner.left() + iconSize + 3, inner.top(), inner.width() - iconSize - 3,
                          iconSize);
    p.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(labelFont).elidedText(m_look.label, Qt::ElideRight, labelBox.width()));
    p.setFont(partFont(font(), s(this, 17), 800));
    p.setPen(valueColor);
    p.drawText(
        QRectF(inner.left(), inner.top() + iconSize, inner.width(), inner.height() - iconSize),
        Qt::AlignVCenter | Qt::AlignLeft, m_look.value);
    return;
  }
  const double iconBox = s(this, 34);
  // The icon's square sits at the right edge, centred in height; the text gets what remains to its
  // left.
  const QRectF iconRect(inner.right() - iconBox, inner.center().y() - iconBox / 2, iconBox,
                        iconBox);
  QPainterPath iconShape;
  iconShape.addRoundedRect(iconRect, s(this, 8), s(this, 8));
  p.fillPath(iconShape, ui_kit::HallTones::white());
  ui_kit::paintIcon(p, iconRect, m_look.icon, m_look.accent, s(this, 20));
  const double textWidth = inner.width() - iconBox - s(this, 6);
  const QFont labelFont = partFont(font(), s(this, 12), 600);
  p.setFont(labelFont);
  p.setPen(tokens.textSecondary);
  // The label rests on the bottom of the upper half and the value hangs from the top of the lower
  // half, so the two meet at the middle at any height.
  p.drawText(QRectF(inner.left(), inner.top(), textWidth, inner.height() / 2),
             Qt::AlignBottom | Qt::AlignLeft,
             QFontMetricsF(labelFont).elidedText(m_look.label, Qt::ElideRight, textWidth));
  p.setFont(partFont(font(), s(this, 22), 800));
  p.setPen(valueColor);
  p.drawText(QRectF(inner.left(), inner.center().y(), textWidth, inner.height() / 2),
             Qt::AlignTop | Qt::AlignLeft, m_look.value);
}

}  // namespace cashier
