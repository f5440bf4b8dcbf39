/*
 * Paints one table as a compact card, with no child widgets for its pieces. `setInputs` replaces
 * the data and derives the palette from the status colour; hover, press and release feed three
 * animations whose values `paintEvent` reads. `top` lays out the title and the pills below it, for
 * painting and for `part` alike, while the footer, capacity and waiter rows are placed during
 * painting. Painting order matters: the footer is drawn first and then clipped away, so the upper
 * content can't run into it.
 */
#include "cashier/features/floor_plan/presentation/mobile_table_card.h"

#include <algorithm>
#include <utility>

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "cashier/features/floor_plan/presentation/painted_part.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/hall_tones.h"
#include "ui_kit/soft_shadow.h"

namespace cashier {

namespace {

constexpr int kHoverMs = 180;
constexpr int kSurfaceMs = 200;
constexpr int kRippleMs = 350;
constexpr qreal kHoverScale = 1.02;

QColor atLightness(double hue, double saturation, double lightness, double alpha) {
  return QColor::fromHslF(static_cast<float>(hue), static_cast<float>(saturation),
                          static_cast<float>(lightness), static_cast<float>(alpha));
}

// A rounded label on one line, measured before it is painted.
struct Pill {
  // Holds the box, the elided text, the colours and the font, which is what `part` hands out; the
  // fields after it serve only to place the icon and the text inside the box.
  PaintedPart part;
  std::optional<ui_kit::Icon> icon;
  double padH = 0;
  double iconSize = 0;
  double gap = 0;
};

Pill measurePill(const QFont& base, QPointF at, double maxWidth, double size, const QColor& fill,
                 const QColor& ink, const QString& text, std::optional<ui_kit::Icon> icon) {
  Pill pill{.part = {},
            .icon = icon,
            .padH = size * 0.6,
            .iconSize = icon ? size + 1 : 0,
            .gap = icon ? 4.0 : 0.0};
  const QFont font = partFont(base, size, 600);
  const QFontMetricsF metrics(font);
  const double height = size * 1.9;
  // When padding and icon alone exceed the width, the room is 0 rather than negative.
  const double textRoom = std::max(0.0, maxWidth - 2 * pill.padH - pill.iconSize - pill.gap);
  pill.part.text = metrics.elidedText(text, Qt::ElideRight, textRoom);
  // The extra 1 is slack beyond the measured advance, so that the text isn't laid out in exactly
  // its own width.
  const double width = std::min(maxWidth, metrics.horizontalAdvance(pill.part.text) +
                                              2 * pill.padH + pill.iconSize + pill.gap + 1);
  pill.part.rect = QRectF(at, QSizeF(width, height));
  pill.part.color = ink;
  pill.part.fill = fill;
  pill.part.pixelSize = font.pixelSize();
  pill.part.weight = 600;
  return pill;
}

void paintPill(QPainter& p, const QFont& base, const Pill& pill) {
  const QRectF& box = pill.part.rect;
  QPainterPath shape;
  shape.addRoundedRect(box, 6, 6);
  p.fillPath(shape, pill.part.fill);
  double x = box.left() + pill.padH;
  if (pill.icon) {
    ui_kit::paintIcon(p,
                      QRectF(x, box.center().y() - pill.iconSize / 2, pill.iconSize, pill.iconSize),
                      *pill.icon, pill.part.color, pill.iconSize);
    x += pill.iconSize + pill.gap;
  }
  // The font is rebuilt from the size and weight kept in the part, so it matches the one the text
  // was measured with.
  p.setFont(partFont(base, pill.part.pixelSize, pill.part.weight));
  p.setPen(pill.part.color);
  p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
             pill.part.text);
}

// The card's box inside its cell, with room for the lift and the growth.
QRectF cardBox(const QRect& cell) {
  // The hover growth has to fit in this inset: a card 200 wide grows to 204 at 1.02, which is 2 on
  // each side.
  const double inset = 4;
  return QRectF(cell).adjusted(inset, inset, -inset, -inset);
}

}  // namespace

// Keeps the status colour's hue and alpha and replaces its lightness, so a status gets a dark
// title, a pale pill and a mid-tone border from one value. The low 32 bits are read as alpha, red,
// green, blue.
TableCardPalette paletteFrom(int64_t argb) {
  const auto value = static_cast<uint32_t>(argb);
  const QColor colour = QColor::fromRgba(value);
  const double alpha = colour.alphaF();
  float h = 0;
  float sat = 0;
  float l = 0;
  colour.getHslF(&h, &sat, &l);
  // Qt reports a hue of -1 for colours without one, such as greys; 0 is used then.
  const double hue = h < 0 ? 0 : h;
  // Holds the tints between dull and glaring: a saturation of 0.2 becomes 0.35, and 1.0 becomes
  // 0.85.
  const double saturation = std::clamp(static_cast<double>(sat), 0.35, 0.85);
  return {.border = atLightness(hue, saturation, 0.78, alpha),
          .title = atLightness(hue, saturation, 0.35, alpha),
          .pillBackground = atLightness(hue, saturation, 0.92, alpha),
          .pillText = atLightness(hue, saturation, 0.32, alpha),
          .footer = atLightness(hue, saturation, 0.42, alpha),
          .footerLine = atLightness(hue, saturation, 0.90, alpha)};
}

QString tableCapacityText(const core::RestaurantTable& table, bool showGuests) {
  if (!showGuests) return QString::number(table.capacity);
  // An unset guest count reads as zero, so a table for four shows "0/4".
  return QStringLiteral("%1/%2").arg(table.currentGuests.value_or(0)).arg(table.capacity);
}

MobileTableCard::MobileTableCard(Inputs inputs, QWidget* parent)
    : QWidget(parent),
      m_inputs(std::move(inputs)),
      m_palette(paletteFrom(m_inputs.statusColor)),
      m_scaleAnimation(new QVariantAnimation(this)),
      m_surfaceAnimation(new QVariantAnimation(this)) {
  // Makes Qt send the hover events that `event` listens for.
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  m_scaleAnimation->setDuration(kHoverMs);
  connect(m_scaleAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    m_scale = v.toReal();
    update();
  });
  m_surfaceAnimation->setDuration(kSurfaceMs);
  connect(m_surfaceAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    m_lift = v.toReal();
    update();
  });
}

MobileTableCard::~MobileTableCard() = default;

void MobileTableCard::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  // The palette is derived from the status colour, so it has to be renewed with the inputs. Hover
  // and ripple state are left alone, and a running animation goes on.
  m_palette = paletteFrom(m_inputs.statusColor);
  update();
}

bool MobileTableCard::event(QEvent* event) {
  if (event->type() == QEvent::HoverEnter) setHovered(true);
  if (event->type() == QEvent::HoverLeave) setHovered(false);
  return QWidget::event(event);
}

void MobileTableCard::enterEvent(QEnterEvent* event) {
  setHovered(true);
  QWidget::enterEvent(event);
}

void MobileTableCard::leaveEvent(QEvent* event) {
  setHovered(false);
  QWidget::leaveEvent(event);
}

void MobileTableCard::setHovered(bool hovered) {
  // Hover and enter events can both report the same move of the pointer; ignoring the repeat keeps
  // the animations from being restarted.
  if (hovered == m_hovered) return;
  m_hovered = hovered;
  for (auto [animation, end] : {std::pair{m_scaleAnimation, hovered ? kHoverScale : 1.0},
                                std::pair{m_surfaceAnimation, hovered ? 1.0 : 0.0}}) {
    animation->stop();
    // Starts from the value now on screen, so a pointer that leaves while the card is at 1.01
    // shrinks it from there without a jump.
    animation->setStartValue(animation == m_scaleAnimation ? m_scale : m_lift);
    animation->setEndValue(end);
    animation->start();
  }
}

void MobileTableCard::mousePressEvent(QMouseEvent* event) {
  // Other buttons go to the base class, which ignores them so that a parent can handle them.
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_pressed = true;
  m_rippleAt = event->position();
  // Made on the first press and kept; a later press stops it and runs it again from the new point.
  if (m_ripple == nullptr) {
    m_ripple = new QVariantAnimation(this);
    m_ripple->setDuration(kRippleMs);
    m_ripple->setStartValue(0.0);
    m_ripple->setEndValue(1.0);
    connect(m_ripple, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      m_rippleProgress = v.toReal();
      update();
    });
    connect(m_ripple, &QVariantAnimation::finished, this, [this] {
      m_rippleProgress = 0;
      update();
    });
  }
  m_ripple->stop();
  m_ripple->start();
}

void MobileTableCard::mouseReleaseEvent(QMouseEvent* event) {
  const bool tapped = m_pressed && rect().contains(event->position().toPoint());
  m_pressed = false;
  // Called last, since the handler may replace the inputs or otherwise change the card.
  if (tapped && m_inputs.onTap) m_inputs.onTap();
}

struct MobileTableCard::Top {
  // An empty pill is one that `top` did not place: the room has no label, there is no note, or the
  // card is narrow and its status goes elsewhere.
  QRectF title;
  double titleLine = 0;
  double titleRoom = 0;
  double statusWidth = 0;
  std::optional<Pill> status;
  std::optional<Pill> room;
  std::optional<Pill> note;
  /// Where the capacity row starts.
  double y = 0;
};

// Lays the card out from the top down, with `y` as the running edge. A cell of 248 by 168 gives a
// card of 240 by 160, an inner width of 212, a status column of 100.8 and so 105.2 for the title.
MobileTableCard::Top MobileTableCard::top() const {
  Top t;
  const QRectF card = cardBox(rect());
  const double H = card.height();
  const double W = card.width();
  const bool narrow = W < 200;
  const double spacing = H < 150 ? 10 : 14;
  const double pillSize = H < 150 ? 11 : 12.5;
  const QRectF inner = card.adjusted(spacing, spacing, -spacing, -spacing);
  const QString title = QString::fromStdString(m_inputs.table.displayName());
  const double base = H > 200 ? 32 : H > 150 ? 28 : 24;
  const QFontMetricsF titleMetrics(
      partFont(font(), core::tableTitleFontSize(m_inputs.table.displayName(), base), 800));
  t.titleLine = titleMetrics.height();
  t.statusWidth = W * (narrow ? 0.60 : 0.42);
  t.titleRoom = narrow ? inner.width() : inner.width() - t.statusWidth - 6;
  // Two lines are the most a title may claim; the wrapped height is measured below and capped to
  // this box, so a longer name can't push the other rows further down.
  const QRectF titleBox(inner.left(), inner.top(), std::max(0.0, t.titleRoom),
                        titleMetrics.height() * 2);
  const QRectF drawn = titleMetrics.boundingRect(titleBox, Qt::TextWordWrap | Qt::AlignLeft, title);
  t.title = QRectF(titleBox.topLeft(),
                   QSizeF(titleBox.width(), std::min(drawn.height(), titleBox.height())));
  t.y = t.title.bottom() + 6;
  // On a narrow card the title takes the full width, so the status stays empty here and
  // `paintEvent` measures it for the capacity row.
  if (!narrow) {
    t.status = measurePill(font(), QPointF(inner.right() - t.statusWidth, inner.top()),
                           t.statusWidth, pillSize, m_palette.pillBackground, m_palette.pillText,
                           m_inputs.statusLabel, std::nullopt);
  }
  if (!m_inputs.roomLabel.isEmpty()) {
    t.room = measurePill(font(), QPointF(inner.left(), t.y), inner.width(), pillSize,
                         m_palette.pillBackground, m_palette.pillText, m_inputs.roomLabel,
                         narrow ? std::nullopt : std::optional(ui_kit::Icon::apartment));
    // A pill moves the rows below it only when it is shown. At size 12.5 it is 23.75 high, so they
    // move by 27.75.
    t.y += t.room->part.rect.height() + 4;
  }
  if (m_inputs.note) {
    // The reservation state picks the colour and icon: red for a blocked table in use, the status
    // tint for a reserved free one, amber for the rest.
    const auto [fill, icon] = m_inputs.reservationState == ReservationTableState::blockedOccupied
                                  ? std::pair{ui_kit::HallTones::red(), ui_kit::Icon::block}
                              : m_inputs.reservationState == ReservationTableState::reservedFree
                                  ? std::pair{m_palette.border, ui_kit::Icon::eventSeat}
                                  : std::pair{ui_kit::HallTones::amber(), ui_kit::Icon::schedule};
    t.note =
        measurePill(font(), QPointF(inner.left(), t.y), inner.width(), pillSize, fill,
                    ui_kit::HallTones::white(), QString::fromStdString(m_inputs.note->text), icon);
    t.y += t.note->part.rect.height() + 4;
  }
  return t;
}

std::optional<PaintedPart> MobileTableCard::part(QStringView key) const {
  const Top t = top();
  const std::pair<QStringView, const std::optional<Pill>*> pills[] = {
      {u"table-card-status-pill", &t.status},
      {u"table-card-room-pill", &t.room},
      {u"table-card-reservation-pill", &t.note},
  };
  for (const auto& [name, pill] : pills) {
    // A known key whose pill isn't shown gives the same empty answer as an unknown key. The box is
    // in unscaled coordinates, without the hover growth.
    if (name == key) return *pill ? std::optional((*pill)->part) : std::nullopt;
  }
  return std::nullopt;
}

void MobileTableCard::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = cardBox(rect());
  const QPointF centre = card.center();
  // Moving the centre to the origin before scaling and back afterwards makes the card grow evenly
  // on all sides.
  p.translate(centre);
  p.scale(m_scale, m_scale);
  p.translate(-centre);
  const double radius = m_inputs.radius;
  QPainterPath shape;
  shape.addRoundedRect(card, radius, radius);
  if (m_lift > 0) {
    // The values follow the lift: 6, 3 and 128 at full hover, 3, 1.5 and 64 halfway.
    ui_kit::paintSoftShadow(p, shape, 6 * m_lift, 3 * m_lift, qRound(0.5 * 255 * m_lift));
  }
  p.fillPath(shape, tokens.surface);
  p.save();
  // Holds the ripple and all content inside the rounded corners until the matching restore.
  p.setClipPath(shape);
  if (m_rippleProgress > 0) {
    QColor ink = m_palette.border;
    ink.setAlphaF(0.35 * (1 - m_rippleProgress));
    // The card's diagonal is at least as long as the way from a point inside to any corner, so the
    // circle covers the card by the end, just as its ink has faded out.
    const double reach = std::hypot(card.width(), card.height()) * m_rippleProgress;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(m_rippleAt, reach, reach);
  }

  const double H = card.height();
  const double W = card.width();
  // These thresholds, and the title's base size below, repeat those in `top`; they have to change
  // together, or the title and pills no longer fit the rows painted here.
  const bool compact = H < 150;
  const bool narrow = W < 200;
  const double spacing = compact ? 10 : 14;
  const double pillSize = compact ? 11 : 12.5;
  const QRectF inner = card.adjusted(spacing, spacing, -spacing, -spacing);

  // Footer first: it claims the bottom.
  const QFont footerFont = partFont(font(), pillSize, 700);
  const double footerHeight = QFontMetricsF(footerFont).height() + spacing;
  // With a font height of 16 and a spacing of 14, the footer claims 30: the text box takes the
  // lower 23 and the line lies 7 above it.
  const QRectF footer(inner.left(), inner.bottom() - footerHeight + spacing / 2, inner.width(),
                      footerHeight - spacing / 2);
  p.fillRect(QRectF(card.left(), footer.top() - spacing / 2, card.width(), 1),
             m_palette.footerLine);
  const ui_kit::Icon footerIcon =
      m_inputs.displayStatus == core::TableStatus::reserved   ? ui_kit::Icon::event
      : m_inputs.displayStatus == core::TableStatus::occupied ? ui_kit::Icon::restaurantMenu
                                                              : ui_kit::Icon::people;
  const double iconSize = pillSize + 3;
  ui_kit::paintIcon(p,
                    QRectF(footer.left(), footer.center().y() - iconSize / 2, iconSize, iconSize),
                    footerIcon, m_palette.footer, iconSize);
  p.setFont(footerFont);
  p.setPen(m_palette.footer);
  // Leaves room for the icon on the left and the arrow on the right, so that a long label is
  // elided before it reaches the arrow.
  const QRectF footerText = footer.adjusted(iconSize + 6, 0, -iconSize - 2, 0);
  p.drawText(footerText, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetricsF(footerFont)
                 .elidedText(m_inputs.footerLabel, Qt::ElideRight, footerText.width()));
  ui_kit::paintIcon(
      p, QRectF(footer.right() - iconSize, footer.center().y() - iconSize / 2, iconSize, iconSize),
      ui_kit::Icon::arrowForward, m_palette.footer, iconSize);
  // From here on, nothing can paint below the separator, so on a short card the lower rows are cut
  // off there instead of covering the footer.
  p.setClipRect(
      QRectF(card.left(), card.top(), card.width(), footer.top() - spacing / 2 - card.top()),
      Qt::IntersectClip);

  // Title, the status pill beside it (or on the capacity row when narrow), the
  // bill badge, the room and reservation pills.
  const Top t = top();
  const QString title = QString::fromStdString(m_inputs.table.displayName());
  const double base = H > 200 ? 32 : H > 150 ? 28 : 24;
  const QFont titleFont =
      partFont(font(), core::tableTitleFontSize(m_inputs.table.displayName(), base), 800);
  p.setFont(titleFont);
  p.setPen(m_palette.title);
  p.drawText(t.title, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, title);
  double y = t.y;
  // A single bill gets no badge, nor does a table whose own status isn't occupied, whatever its
  // bill count.
  if (m_inputs.table.status == core::TableStatus::occupied && m_inputs.billCount >= 2) {
    const double d = 18;
    // Sits 6 after the title's one-line width but stays inside the title's room: with 105.2 to
    // use, a title 40 wide puts it at 46, and one 120 wide at 87.2.
    const double x = inner.left() + std::min(t.titleRoom - d,
                                             QFontMetricsF(titleFont).horizontalAdvance(title) + 6);
    const QRectF badge(x, inner.top() + (t.titleLine - d) / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(ui_kit::HallTones::green());
    p.drawEllipse(badge);
    p.setFont(partFont(font(), 10, 700));
    p.setPen(ui_kit::HallTones::white());
    p.drawText(badge, Qt::AlignCenter, QString::number(m_inputs.billCount));
  }
  for (const std::optional<Pill>* pill : {&t.status, &t.room, &t.note}) {
    if (*pill) paintPill(p, font(), **pill);
  }
  // Capacity.
  const QFont rowFont = partFont(font(), pillSize, 600);
  const double rowHeight = QFontMetricsF(rowFont).height() + 4;
  ui_kit::paintIcon(p, QRectF(inner.left(), y + (rowHeight - iconSize) / 2, iconSize, iconSize),
                    ui_kit::Icon::peopleOutline, tokens.textSecondary, iconSize);
  p.setFont(rowFont);
  p.setPen(tokens.textSecondary);
  p.drawText(QRectF(inner.left() + iconSize + 4, y, inner.width() / 2, rowHeight),
             Qt::AlignVCenter | Qt::AlignLeft, m_inputs.capacityText);
  if (narrow) {
    // Never more than half the row, which the capacity text shares: a card 180 wide with a spacing
    // of 14 allows 108 by share but only 76 by half, so 76 is used.
    const double width = std::min(t.statusWidth, inner.width() / 2);
    paintPill(p, font(),
              measurePill(font(), QPointF(inner.right() - width, y), width, pillSize,
                          m_palette.pillBackground, m_palette.pillText, m_inputs.statusLabel,
                          std::nullopt));
  }
  y += rowHeight + 2;
  // Waiter and busy time.
  const QString waiter = QString::fromStdString(m_inputs.table.waiterName.value_or("")).trimmed();
  // A waiter name that is unset or only spaces counts as none; the row is painted as soon as
  // either the name or the elapsed time is there.
  if (!waiter.isEmpty() || m_inputs.elapsedLabel) {
    double x = inner.left();
    if (!waiter.isEmpty()) {
      const double d = rowHeight - 2;
      const QRectF dot(x, y + 1, d, d);
      p.setPen(Qt::NoPen);
      p.setBrush(m_palette.pillBackground);
      p.drawEllipse(dot);
      p.setFont(partFont(font(), pillSize - 2, 700));
      p.setPen(m_palette.pillText);
      // The disc holds the name's first letter, and the text beside it stops at the first space.
      // The name was trimmed, so that first word can't be empty.
      p.drawText(dot, Qt::AlignCenter, waiter.left(1).toUpper());
      x += d + 4;
      p.setFont(rowFont);
      p.setPen(tokens.textPrimary);
      p.drawText(QRectF(x, y, inner.width() / 2, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                 waiter.section(QLatin1Char(' '), 0, 0));
    }
    if (m_inputs.elapsedLabel) {
      p.setFont(rowFont);
      // Measured so that the time can be set against the right edge, with the clock icon placed 3
      // to its left.
      const double w = QFontMetricsF(rowFont).horizontalAdvance(*m_inputs.elapsedLabel) + 1;
      p.setPen(tokens.textSecondary);
      p.drawText(QRectF(inner.right() - w, y, w, rowHeight), Qt::AlignVCenter | Qt::AlignRight,
                 *m_inputs.elapsedLabel);
      ui_kit::paintIcon(p,
                        QRectF(inner.right() - w - iconSize - 3, y + (rowHeight - iconSize) / 2,
                               iconSize, iconSize),
                        ui_kit::Icon::schedule, tokens.textSecondary, iconSize);
    }
  }
  // Ends the clip before the border is drawn: its line, 2 wide, is centred on the outline, and the
  // outer half would be cut off. The hover scale was set before the save, so it still applies.
  p.restore();
  QColor border = m_palette.border;
  if (m_hovered) border.setAlphaF(0.85);
  p.setPen(QPen(border, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
}

}  // namespace cashier
