/*
 * Turns an order into a painted tile in two separate steps. orderCardFace reads the order and the
 * caller's labels and settles the texts, colours and chips; paintOrderCard then only measures and
 * draws that face, so a hover or press needs no new one. Painting goes in layers: shadow, white
 * surface, contents, press ink, and last the border with its status stripe. Heading, chips and
 * customer lines run down from the top while the total row is held to the bottom edge, so the
 * rectangle has to be tall enough for both.
 */
#include "cashier/features/orders_overview/presentation/order_card.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "cashier/core/widgets/order_badges.h"
#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "core/utils/refund_proration.h"
#include "ui_kit/orders_overview_tones.h"

namespace cashier {

namespace {

using Tones = ui_kit::OrdersOverviewTones;

// The card's own palette: the surface is white whatever the theme, as the
// status colours it carries are.
constexpr double kRadius = 10;
// The strength at full hover, about 0.1, is split evenly over the rings in paintOrderCard, so one
// ring carries about 0.013.
constexpr double kShadowAlpha = 26.0 / 255.0;
constexpr double kShadowOffset = 6;
// Half of this, 8 pixels, is how far the outermost ring reaches past the card; with the offset the
// shadow ends 14 pixels below it.
constexpr double kShadowBlur = 16;

QString text(const std::string& value) {
  return QString::fromStdString(value);
}

// An absent value and one of blanks alone both come back empty, so callers need a single test for
// "nothing to show".
std::string trimmed(const std::optional<std::string>& value) {
  return value ? QString::fromStdString(*value).trimmed().toStdString() : std::string();
}

QFont sized(const QFont& base, double px, int weight) {
  QFont font = base;
  // A font's pixel size has to be above zero, so a tiny scale is held at 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// Draws one line of text cut with an ellipsis; the width it took.
double drawLine(QPainter& p, const QRectF& box, const QString& value, const QFont& font,
                const QColor& color, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  const QFontMetricsF metrics(font);
  const QString shown = metrics.elidedText(value, Qt::ElideRight, box.width());
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, align | Qt::TextSingleLine, shown);
  return std::min(box.width(), metrics.horizontalAdvance(shown));
}

}  // namespace

// Mixes the same four fields that the defaulted operator== compares, so equal borders hash alike.
// A field added to the struct belongs here too, or borders differing only in it will collide.
std::size_t OrderCardBorder::hash() const {
  std::size_t seed = 0;
  const auto combine = [&seed](std::size_t value) {
    // The shifted seed feeds the earlier fields back in, so swapping accent and borderColor gives
    // a different sequence of steps.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  };
  combine(std::hash<QRgb>()(accent.rgba()));
  combine(std::hash<QRgb>()(borderColor.rgba()));
  combine(std::hash<double>()(width));
  combine(std::hash<double>()(radius));
  return seed;
}

QPainterPath OrderCardBorder::outerPath(const QRectF& rect) const {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

QPainterPath OrderCardBorder::innerPath(const QRectF& rect) const {
  // The inner corner shrinks by the outline: radius 10 and width 1 give 9, width 12 gives 0. The
  // upper bound is itself kept at zero or more because std::clamp needs its limits in order.
  const double inner = std::clamp(radius - width, 0.0, std::max(radius, 0.0));
  QPainterPath path;
  path.addRoundedRect(rect.adjusted(width, width, -width, -width), inner, inner);
  return path;
}

void OrderCardBorder::paint(QPainter& painter, const QRectF& rect) const {
  painter.save();
  // A pen is centred on its path, so the path moves in by half the width to keep the stroke inside
  // rect. With width 1 and radius 10 the path is inset 0.5 with corners of 9.5, and the stroke's
  // outer edge matches outerPath.
  const double half = width / 2;
  QPen pen(borderColor, width);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const double corner = std::max(0.0, radius - half);
  painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), corner, corner);
  // The clip bends the straight stripe round the left corners. It comes after the outline, which
  // it would otherwise trim, and intersects so that a clip set by the caller still holds;
  // restore() removes it.
  painter.setClipPath(outerPath(rect), Qt::IntersectClip);
  // Drawn over the outline, so the left edge shows the accent and not the border colour.
  painter.fillRect(QRectF(rect.left(), rect.top(), kStripe, rect.height()), accent);
  painter.restore();
}

OrderCardBorder OrderCardBorder::scale(double t) const {
  return {accent, borderColor, width * t, radius * t};
}

QString orderCardNumber(const core::Order& order) {
  const std::string number = trimmed(order.orderNumber);
  // A number of blanks alone counts as missing and falls through to the id.
  if (!number.empty()) return QStringLiteral("#") + text(number);
  // An id shorter than six characters is used whole, since substr stops at the end.
  return QStringLiteral("#") + text(order.id.substr(0, 6));
}

QString orderCardTime(const core::Order& order) {
  const core::CivilTime civil = order.createdAt.civil();
  // Both parts are padded to two digits, so 9 hours 5 minutes reads "09:05".
  return QStringLiteral("%1:%2")
      .arg(civil.hour, 2, 10, QLatin1Char('0'))
      .arg(civil.minute, 2, 10, QLatin1Char('0'));
}

QString orderCardDishSummary(const core::List<core::OrderItem>& items,
                             const std::unordered_set<std::string>& returnedIds) {
  if (items.empty()) return {};
  QStringList parts;
  const std::size_t shown = std::min<std::size_t>(items.size(), 3);
  for (std::size_t i = 0; i < shown; ++i) {
    const core::OrderItem& item = items[i];
    // Weighed goods show their weight; a missing or zero weight falls back to the count, so two
    // soups read "2× Soup".
    const std::string amount = item.weight && *item.weight > 0
                                   ? core::formatMoneyNumber(*item.weight)
                                   : std::to_string(item.quantity) + "×";
    // The trim also removes the joining space left behind when the product has no name.
    std::string part =
        QString::fromStdString(amount + " " + item.productName).trimmed().toStdString();
    // The strike is put into the text itself because the parts end up in one plain string, where a
    // font setting would strike all of them.
    if (returnedIds.contains(item.id)) part = core::strikeThroughText(part);
    parts << text(part);
  }
  // Counts the remaining lines and not their quantities: five lines give three parts and "+2".
  if (items.size() > 3) parts << QStringLiteral("+%1").arg(items.size() - 3);
  return parts.join(QStringLiteral(" · "));
}

// Yields nothing for the till's own orders, the same test that decides on the tall tile. Otherwise
// up to three lines follow in fixed order: contact, address, dishes.
std::vector<OrderCardMeta> orderCardCustomerLines(const core::Order& order) {
  if (!OrderCard::needsRemoteExtent(order)) return {};
  QStringList contactParts;
  for (const auto& part : {order.customerName, order.customerPhone}) {
    const std::string value = trimmed(part);
    if (!value.empty()) contactParts << text(value);
  }
  const QString contact = contactParts.join(QStringLiteral(" · "));
  const QString address = text(trimmed(order.customerAddress));
  const std::unordered_set<std::string> returned(order.fullyReturnedItemIds.begin(),
                                                 order.fullyReturnedItemIds.end());
  const QString summary = orderCardDishSummary(order.items, returned);
  std::vector<OrderCardMeta> lines;
  if (contact.isEmpty() && address.isEmpty() && summary.isEmpty()) return lines;
  if (!contact.isEmpty()) lines.push_back({contact, 1, true, 8});
  // The first line present carries the larger gap to the chips, and a line that follows another
  // gets 2. Without a contact the address therefore takes 8; the dishes take 10 when they stand
  // alone.
  if (!address.isEmpty()) lines.push_back({address, 2, false, contact.isEmpty() ? 8.0 : 2.0});
  if (!summary.isEmpty()) lines.push_back({summary, 2, false, lines.empty() ? 10.0 : 2.0});
  return lines;
}

// The order in which chips are added is their priority: paintOrderCard stops at the first one that
// finds no room, so the later ones are lost first.
OrderCardFace orderCardFace(const AppLocalizations& l10n, const OrderCard& card) {
  const core::Order& order = card.order;
  OrderCardFace face;
  face.number = orderCardNumber(order);
  face.time = orderCardTime(order);
  // Kitchen progress is shown only while the order is neither completed nor cancelled, and then
  // only once something has been fired.
  const bool open =
      order.status != core::OrderStatus::completed && order.status != core::OrderStatus::cancelled;
  if (open) {
    const OrderKitchenProgress progress = OrderKitchenProgress::fromItems(order.items);
    if (progress.anythingFired()) {
      const KitchenProgressColors colors = kitchenProgressColors(progress);
      face.chips.push_back({kitchenProgressText(l10n, progress, true), colors.ground, colors.ink, 2,
                            QStringLiteral("kitchen")});
    }
  }
  if (const auto platform = aggregatorBadgeLook(l10n, order.source)) {
    face.chips.push_back({platform->text, platform->background, platform->foreground, 0,
                          QStringLiteral("platform")});
  }
  if (const auto fiscal = fiscalBadgeLook(l10n, card.fiscalState)) {
    face.chips.push_back(
        {fiscal->text, fiscal->background, fiscal->foreground, 0, QStringLiteral("fiscal")});
  }
  if (card.tableLabel) {
    face.chips.push_back({*card.tableLabel, QColor::fromRgba(Tones::kPage),
                          QColor::fromRgba(Tones::kDark), 1, QStringLiteral("table")});
  }
  face.chips.push_back({card.typeLabel, QColor::fromRgba(Tones::kPage),
                        QColor::fromRgba(Tones::kLightSlate), 1, QStringLiteral("type")});
  face.customerLines = orderCardCustomerLines(order);
  face.statusLabel = card.statusLabel;
  face.accent = card.accent;
  face.statusBackground = card.statusBackground;
  // A total of 1000 with 300 refunded shows 700 above a struck 1000. The net is floored at zero,
  // and an unset grossTotal tells the painter to leave out the second amount.
  if (order.refundedAmount > 0) {
    face.total = text(core::formatMoneyNumber(std::max(order.total - order.refundedAmount, 0.0)));
    face.grossTotal = text(core::formatMoneyNumber(order.total));
  } else {
    face.total = text(core::formatMoneyNumber(order.total));
  }
  return face;
}

// The scale applies to fonts, paddings and gaps, while the corner radii, the stripe and the shadow
// keep their size.
void paintOrderCard(QPainter& p, const QRectF& card, const OrderCardFace& face, const QFont& font,
                    const OrderCardPaint& look) {
  const double k = look.scale;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  if (look.hover > 0) {
    // A soft shadow as rings of falling strength over the blur's reach.
    p.setPen(Qt::NoPen);
    const int rings = 8;
    for (int i = rings; i >= 1; --i) {
      // Runs from 8 pixels for the outermost ring down to 1 for the innermost. The rings overlap,
      // so the shade builds up towards the card. The product starts from a double, so dividing by
      // rings loses no fraction.
      const double spread = kShadowBlur / 2 * i / rings;
      QColor shade(0, 0, 0);
      shade.setAlphaF(static_cast<float>(kShadowAlpha * look.hover / rings));
      p.setBrush(shade);
      // The radius grows with the spread, which keeps the ring corners concentric with the card's.
      p.drawRoundedRect(
          card.translated(0, kShadowOffset).adjusted(-spread, -spread, spread, spread),
          kRadius + spread, kRadius + spread);
    }
  }
  // The opaque surface hides the part of the rings under the card, so it has to follow them.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(Tones::kWhite));
  p.drawRoundedRect(card, kRadius, kRadius);

  // The stripe's width is added unscaled on the left: at scale 1 the contents start 18 pixels in
  // and end 14 before the right edge.
  const QRectF body = card.adjusted(14 * k + OrderCardBorder::kStripe, 12 * k, -14 * k, -12 * k);
  double y = body.top();
  // Heading: the number takes the width the time leaves.
  const QFont numberFont = sized(font, 16 * k, 800);
  const QFont timeFont = sized(font, 13 * k, 600);
  const double headH = QFontMetricsF(numberFont).height();
  // The extra pixel keeps rounding from making drawLine cut a text that just fits.
  const double timeW = QFontMetricsF(timeFont).horizontalAdvance(face.time) + 1;
  drawLine(p, QRectF(body.left(), y, std::max(0.0, body.width() - timeW - 8 * k), headH),
           face.number, numberFont, QColor::fromRgba(Tones::kDark));
  drawLine(p, QRectF(body.right() - timeW, y, timeW, headH), face.time, timeFont,
           QColor::fromRgba(Tones::kGrey), Qt::AlignRight | Qt::AlignVCenter);
  y += headH + 8 * k;

  // Labels.
  const QFont chipFont = sized(font, 12 * k, 700);
  const QFontMetricsF chipMetrics(chipFont);
  const double chipH = chipMetrics.height() + 6 * k;
  double x = body.left();
  for (const OrderCardChip& chip : face.chips) {
    const double room = body.right() - x;
    // 16 units are the chip's own side padding, so with no more than that left no text could show.
    // This chip and those after it are dropped.
    if (room <= 16 * k) break;
    const double width = std::min(room, chipMetrics.horizontalAdvance(chip.text) + 16 * k + 1);
    const QRectF box(x, y, width, chipH);
    p.setPen(Qt::NoPen);
    p.setBrush(chip.background);
    p.drawRoundedRect(box, 6, 6);
    drawLine(p, box.adjusted(8 * k, 0, -8 * k, 0), chip.text, chipFont, chip.foreground);
    x += width + 6 * k;
  }
  y += chipH;

  // Customer lines.
  for (const OrderCardMeta& meta : face.customerLines) {
    // Each line takes the height of its full maxLines even when the text is shorter: at scale 1 a
    // two-line address always moves y by 31.2 plus its gap.
    y += meta.gapAbove * k;
    const QFont metaFont = sized(font, 12 * k, meta.bold ? 700 : 500);
    const double lineH = 12 * k * 1.3;
    const QRectF box(body.left(), y, body.width(), lineH * meta.maxLines);
    p.setFont(metaFont);
    p.setPen(QColor::fromRgba(meta.bold ? Tones::kDark : Tones::kGrey));
    // Only single lines get an ellipsis; the longer ones are left whole to wrap inside their box.
    const QString shown = meta.maxLines == 1 ? QFontMetricsF(metaFont).elidedText(
                                                   meta.text, Qt::ElideRight, box.width())
                                             : meta.text;
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
    y += box.height();
  }

  // Bottom row, held to the bottom edge.
  const QFont totalFont = sized(font, 16 * k, 800);
  const QFont grossFont = sized(font, 11 * k, 600);
  const QFont pillFont = sized(font, 12 * k, 800);
  const double totalH = QFontMetricsF(totalFont).height();
  const double grossH = face.grossTotal.isEmpty() ? 0 : QFontMetricsF(grossFont).height();
  const double pillH = QFontMetricsF(pillFont).height() + 8 * k;
  // The row is as tall as the higher of the pill and the stacked amounts, and its top is measured
  // back from the bottom edge.
  const double rowH = std::max(pillH, totalH + grossH);
  const double rowTop = body.bottom() - rowH;
  p.fillRect(QRectF(body.left(), rowTop - 8 * k - 1, body.width(), 1),
             QColor::fromRgba(Tones::kLine));
  // The amounts may take at most half the width. The pill gets what remains after an 8-unit gap,
  // so a long status is cut before it reaches the total.
  const double totalW = std::min(
      body.width() / 2, std::max(QFontMetricsF(totalFont).horizontalAdvance(face.total),
                                 QFontMetricsF(grossFont).horizontalAdvance(face.grossTotal)) +
                            2);
  const double pillRoom = std::max(0.0, body.width() - totalW - 8 * k);
  const double pillW =
      std::min(pillRoom, QFontMetricsF(pillFont).horizontalAdvance(face.statusLabel) + 16 * k + 1);
  const QRectF pill(body.left(), rowTop + (rowH - pillH) / 2, pillW, pillH);
  p.setPen(Qt::NoPen);
  p.setBrush(face.statusBackground);
  p.drawRoundedRect(pill, 6, 6);
  drawLine(p, pill.adjusted(8 * k, 0, -8 * k, 0), face.statusLabel, pillFont, face.accent);
  // The two amounts are centred as one block; without a refund grossH is 0 and the total is
  // centred alone.
  const QRectF totals(body.right() - totalW, rowTop + (rowH - totalH - grossH) / 2, totalW, totalH);
  drawLine(p, totals, face.total, totalFont, QColor::fromRgba(Tones::kDark),
           Qt::AlignRight | Qt::AlignVCenter);
  if (!face.grossTotal.isEmpty()) {
    QFont struck = grossFont;
    struck.setStrikeOut(true);
    drawLine(p, QRectF(totals.left(), totals.bottom(), totalW, grossH), face.grossTotal, struck,
             QColor::fromRgba(Tones::kGrey), Qt::AlignRight | Qt::AlignVCenter);
  }

  if (look.ink > 0) {
    // A default border has radius 10, equal to kRadius, so the ink stops at the card's rounded
    // corners. The two values have to change together.
    p.setClipPath(OrderCardBorder{}.outerPath(card), Qt::IntersectClip);
    QColor ink(0, 0, 0);
    ink.setAlphaF(static_cast<float>(0.08 * look.ink));
    p.fillRect(card, ink);
    p.setClipping(false);
  }
  // Painted after the ink so that a press does not darken the stripe or the outline.
  OrderCardBorder{.accent = face.accent}.paint(p, card);
  p.restore();
}

}  // namespace cashier
