/*
 * Prepares and paints one row of the orders list. orderRowFace turns an order into ready texts,
 * chips and colours, including the threeLine flag that orderRowHeight turns into a height, and
 * paintOrderRow draws the face without looking at the order again. The painter measures the
 * trailing status and total first, because the text column between the icon and that block gets
 * only the width they leave. Both blocks are centred on the row's middle, so their heights are
 * added up before anything in them is drawn.
 */
#include "cashier/features/orders_overview/presentation/order_row.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QTime>

#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"
#include "cashier/features/pos/presentation/panels/kitchen_badges.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "core/utils/money.h"
#include "ui_kit/icons.h"

namespace cashier {

namespace {

using Tones = ui_kit::OrdersListTones;

// The two heights are fixed and do not follow the scale passed to paintOrderRow.
constexpr int kUsualHeight = 72;
constexpr int kThreeLineHeight = 88;
constexpr double kSidePadding = 16;
constexpr double kLeadingSize = 24;
constexpr double kLeadingGap = 16;
constexpr double kMetaIconSize = 14;

QString trimmedText(const std::optional<std::string>& value) {
  return value ? QString::fromStdString(*value).trimmed() : QString();
}

QFont sized(const QFont& base, double px, int weight) {
  QFont font = base;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// One line cut with an ellipsis; the width it took.
double drawLine(QPainter& p, const QRectF& box, const QString& value, const QFont& font,
                const QColor& color, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  const QFontMetricsF metrics(font);
  // The width left for a text can come out negative in a narrow row, so it is floored before
  // eliding.
  const QString shown = metrics.elidedText(value, Qt::ElideRight, std::max(0.0, box.width()));
  p.setFont(font);
  p.setPen(color);
  p.drawText(box, align | Qt::TextSingleLine, shown);
  // Callers use this width to place what follows on the same line.
  return std::min(box.width(), metrics.horizontalAdvance(shown));
}

// A pill with its text; the width it took.
double drawPill(QPainter& p, double left, double centreY, double maxWidth, const QString& value,
                const QFont& font, const QColor& ground, const QColor& ink, double k) {
  const QFontMetricsF metrics(font);
  const double width = std::min(maxWidth, metrics.horizontalAdvance(value) + 16 * k + 1);
  // Room for the padding alone draws nothing and returns 0. At scale 1 that is any maxWidth up to
  // 16, since the text's own width always adds at least one more pixel.
  if (width <= 16 * k) return 0;
  const double height = metrics.height() + 4 * k;
  const QRectF pill(left, centreY - height / 2, width, height);
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  p.drawRoundedRect(pill, 12 * k, 12 * k);
  drawLine(p, pill.adjusted(8 * k, 0, -8 * k, 0), value, font, ink, Qt::AlignCenter);
  return width;
}

// The hour and the minute as the order carries them, in the locale's order.
QString timeOfDay(const core::DateTime& at) {
  const core::CivilTime civil = at.civil();
  QString format = QLocale().timeFormat(QLocale::ShortFormat);
  // Some locales keep seconds in their short format; cutting them leaves just hours and minutes,
  // with the locale's own 12 or 24 hour style.
  format.remove(QStringLiteral(":ss"));
  return QLocale().toString(QTime(civil.hour, civil.minute), format);
}

}  // namespace

QString orderRowNumber(const core::Order& order) {
  // Tested without trimming, unlike orderCardNumber, so a number of blanks is shown as it stands.
  if (order.orderNumber && !order.orderNumber->empty()) {
    return QStringLiteral("#") + QString::fromStdString(*order.orderNumber);
  }
  return QStringLiteral("#") + QString::fromStdString(order.id.substr(0, 6));
}

Tones::Pill orderStatusPill(core::OrderStatus status) {
  switch (status) {
    case core::OrderStatus::completed:
      return Tones::completed();
    case core::OrderStatus::cancelled:
      return Tones::cancelled();
    case core::OrderStatus::paymentWaiting:
      return Tones::paymentWaiting();
    // Every status not named above shares the in-progress look, and so will a newly added one,
    // without a compiler warning because of this default.
    default:
      return Tones::inProgress();
  }
}

OrderRowFace orderRowFace(const AppLocalizations& l10n, const core::Order& order,
                          FiscalBadgeState fiscalState) {
  OrderRowFace face;
  face.number = orderRowNumber(order);
  face.typeLabel = localized(l10n, order.orderType);
  face.dineIn = order.orderType == core::OrderType::dineIn;
  face.time = timeOfDay(order.createdAt);
  // An order source or fiscal state without a look adds no chip. The order of adding is the order
  // on the row, and the last chips are the first to run out of room.
  if (auto look = aggregatorBadgeLook(l10n, order.source)) face.chips.push_back(std::move(*look));
  if (auto look = fiscalBadgeLook(l10n, fiscalState)) face.chips.push_back(std::move(*look));
  const bool closed =
      order.status == core::OrderStatus::completed || order.status == core::OrderStatus::cancelled;
  // The progress is worked out for any order, but its chip appears only while the order is open
  // and something has been fired.
  const OrderKitchenProgress progress = OrderKitchenProgress::fromItems(order.items);
  if (!closed && progress.anythingFired()) {
    const KitchenProgressColors colors = kitchenProgressColors(progress);
    // The colours come before the text here, the reverse of OrderCardChip.
    face.chips.push_back({colors.ground, colors.ink, kitchenProgressText(l10n, progress, false)});
  }
  const QString name = trimmedText(order.customerName);
  // A phone without a name gives no customer line; a name without a phone stands alone, with no
  // separator.
  if (order.orderType == core::OrderType::delivery && !name.isEmpty()) {
    const QString phone = trimmedText(order.customerPhone);
    face.customerLine = phone.isEmpty() ? name : name + QStringLiteral(" · ") + phone;
  }
  // Filled for every order type, and the painter draws it whenever it is not empty; only the
  // threeLine flag below is limited to delivery.
  face.addressLine = trimmedText(order.customerAddress);
  // A takeaway order's address takes the room the usual height leaves.
  face.threeLine = order.orderType == core::OrderType::delivery &&
                   (!face.customerLine.isEmpty() || !face.addressLine.isEmpty());
  face.statusLabel = localized(l10n, order.status);
  face.statusPill = orderStatusPill(order.status);
  // This is the order's full total; refunds are not taken off as they are in orderCardFace.
  face.total = QString::fromStdString(core::formatCurrency(order.total));
  return face;
}

int orderRowHeight(bool threeLine) {
  return threeLine ? kThreeLineHeight : kUsualHeight;
}

// The scale affects the pills, the chips and the small gaps, while the number, type, time and
// total keep fixed font sizes. The caller sets the pen to the main text colour beforehand.
void paintOrderRow(QPainter& p, const QRectF& rect, const OrderRowFace& face, const QFont& font,
                   double k) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Has to be read before the first helper runs, since each of them sets its own pen.
  const QColor ink = p.pen().color();
  const QColor muted = Tones::dineInType();
  const QColor away = Tones::awayFromHall();
  const QRectF body = rect.adjusted(kSidePadding, 0, -kSidePadding, 0);

  const QRectF leading(body.left(), rect.center().y() - kLeadingSize / 2, kLeadingSize,
                       kLeadingSize);
  ui_kit::paintIcon(p, leading,
                    face.dineIn ? ui_kit::Icon::restaurant : ui_kit::Icon::takeoutDining,
                    face.dineIn ? muted : away, kLeadingSize);

  // Trailing: the status pill above the total, both at the end.
  const QFont pillFont = sized(font, 11 * k, 600);
  const QFont totalFont = sized(font, 14, 600);
  const double pillW = QFontMetricsF(pillFont).horizontalAdvance(face.statusLabel) + 16 * k + 1;
  const double totalW = QFontMetricsF(totalFont).horizontalAdvance(face.total) + 1;
  // The trailing block is as wide as the wider of pill and total, but at most half the row, so the
  // number keeps some space.
  const double trailW = std::min(body.width() / 2, std::max(pillW, totalW));
  // Repeats the height drawPill works out for itself; if one changes, the total below the pill
  // shifts out of place.
  const double pillH = QFontMetricsF(pillFont).height() + 4 * k;
  const double totalH = QFontMetricsF(totalFont).height();
  const double trailTop = rect.center().y() - (pillH + 4 * k + totalH) / 2;
  // drawPill places by the left edge, so the width it will end up with is taken off the right edge
  // to make the pill end flush with the total.
  drawPill(p, body.right() - std::min(pillW, trailW), trailTop + pillH / 2, trailW,
           face.statusLabel, pillFont, face.statusPill.background, face.statusPill.text, k);
  drawLine(p, QRectF(body.right() - trailW, trailTop + pillH + 4 * k, trailW, totalH), face.total,
           totalFont, ink, Qt::AlignRight | Qt::AlignVCenter);

  const double left = leading.right() + kLeadingGap;
  const double width = std::max(0.0, body.right() - trailW - 16 - left);
  const QFont numberFont = sized(font, 16, 700);
  const QFont typeFont = sized(font, 14, 600);
  const QFont metaFont = sized(font, 13, 400);
  const QFont chipFont = sized(font, 11 * k, 700);
  const double titleH = QFontMetricsF(numberFont).height();
  // At least the icon's 14 pixels, so an icon is never taller than its line.
  const double metaH = std::max(QFontMetricsF(metaFont).height(), kMetaIconSize);
  const double lineGap = 4 * k;
  // Counts the lines below the title, beginning with the time line that is always there.
  int lines = 1;
  if (!face.customerLine.isEmpty()) ++lines;
  if (!face.addressLine.isEmpty()) ++lines;
  // Adds up the same steps that y takes below. With a title of 20, lines of 16, scale 1 and both
  // extra lines, the block is 20 + 16 + 2 × 20 = 76 high and starts 38 above the middle. A changed
  // step has to be changed here as well.
  double y = rect.center().y() - (titleH + metaH + (lines - 1) * (lineGap + metaH)) / 2;

  // Title: the number, then the type label in what it leaves.
  const double numberW = drawLine(p, QRectF(left, y, width, titleH), face.number, numberFont, ink);
  const double typeLeft = left + numberW + 8 * k;
  drawLine(p, QRectF(typeLeft, y, std::max(0.0, left + width - typeLeft), titleH), face.typeLabel,
           typeFont, face.dineIn ? muted : away);
  y += titleH;

  // The time and the chips, each after a gap; a chip that finds no room is cut.
  double x = left + drawLine(p, QRectF(left, y, width, metaH), face.time, metaFont, muted);
  for (const OrderBadgeLook& chip : face.chips) {
    // The gap is added even when the pill draws nothing, so the room only shrinks: once one chip
    // is left out, the following ones are too.
    x += 8 * k;
    x += drawPill(p, x, y + metaH / 2, std::max(0.0, left + width - x), chip.text, chipFont,
                  chip.background, chip.foreground, k);
  }
  y += metaH;

  // Moves the shared y itself, gap first and line height after, so the calls must be made in the
  // order the lines appear.
  const auto metaLine = [&](ui_kit::Icon icon, const QString& value, const QFont& lineFont) {
    y += lineGap;
    ui_kit::paintIcon(p,
                      QRectF(left, y + (metaH - kMetaIconSize) / 2, kMetaIconSize, kMetaIconSize),
                      icon, away, kMetaIconSize);
    const double textLeft = left + kMetaIconSize + 4 * k;
    drawLine(p, QRectF(textLeft, y, std::max(0.0, left + width - textLeft), metaH), value, lineFont,
             ink);
    y += metaH;
  };
  if (!face.customerLine.isEmpty()) {
    metaLine(ui_kit::Icon::person, face.customerLine, sized(font, 13, 600));
  }
  if (!face.addressLine.isEmpty()) metaLine(ui_kit::Icon::locationOn, face.addressLine, metaFont);
  p.restore();
}

}  // namespace cashier
