/*
 * Paints a product in one of three layouts, a picture card, a compact card or a text tile, onto a
 * painter the caller supplies. The three cell painters save the painter, draw the frame, then the
 * content from the product and the look, then the order count on top, and restore it. Both cards
 * share a frame that leaves the painter scaled, so all they draw after it grows with the hover,
 * while the tile only changes its border colour. The helpers that draw lines of text measure with
 * the painter's current font, so the font has to be set before they are called.
 */
#include "cashier/features/pos/presentation/panels/product_card_paint.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "cashier/features/pos/presentation/panels/product_card_rules.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/l10n/order_error_text.h"
#include "ui_kit/icons.h"
#include "ui_kit/menu_tones.h"
#include "ui_kit/soft_shadow.h"

namespace cashier {

namespace {

// Keeps the low 32 bits of the stored number and reads them as alpha, red, green, blue, so
// 0x80FF0000 is a half transparent red. Going through fromRgba matters: the plain QColor
// constructor for a QRgb drops the alpha.
QColor argb(int64_t value) {
  return QColor::fromRgba(static_cast<QRgb>(value));
}

// Mixes each channel on its own, alpha included; `t` is not clamped here, so it has to stay within
// 0 and 1. A channel going from 0.2 to 0.6 stands at 0.3 when `t` is 0.25.
QColor blend(const QColor& from, const QColor& to, double t) {
  const auto mix = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
  return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                          mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

QFont sized(QFont font, double pixels, QFont::Weight weight) {
  // Qt takes only whole pixel sizes above zero, hence the rounding and the floor of 1: 12 at a
  // scale of 1.2 is 14.4 and becomes 14.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  font.setWeight(weight);
  return font;
}

// `font` made smaller until `text` fits `width`.
QFont shrunk(QFont font, const QString& text, double width) {
  const double wide = QFontMetricsF(font).horizontalAdvance(text);
  // One proportional step, cut down to a whole pixel: a 20 pixel font whose text measures 150 in a
  // width of 100 becomes 13. A width of zero or less leaves the font alone, and the floor of 6
  // means the text may still be too wide, which is why callers draw it with drawLine, which can
  // cut it.
  if (wide > width && wide > 0 && width > 0) {
    font.setPixelSize(std::max(6, static_cast<int>(font.pixelSize() * width / wide)));
  }
  return font;
}

void drawLine(QPainter& p, const QRectF& box, const QString& text, int align) {
  const QFontMetricsF metrics(p.font());
  // Fixed gaps and the plus circle are taken off a narrow cell's width, which can push it below
  // zero; that counts as no room.
  const double width = std::max(0.0, box.width());
  // Cutting a text that fits costs a text layout for nothing.
  p.drawText(box, align | Qt::TextSingleLine,
             metrics.horizontalAdvance(text) <= width
                 ? text
                 : metrics.elidedText(text, Qt::ElideRight, width));
}

// The lines a wrapped text takes, at most `lines`.
int lineCount(const QFont& font, const QString& text, double width, int lines) {
  // Breaks the text the way paintWrappedText does, so a caller can reserve the height before
  // drawing. A text needing three lines with `lines` at 2 gives 2, and an empty one still gives 1.
  if (QFontMetricsF(font).horizontalAdvance(text) <= width) return 1;
  QTextLayout layout(text, font);
  layout.beginLayout();
  int count = 0;
  while (count < lines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    ++count;
  }
  layout.endLayout();
  return std::max(1, count);
}

QString stockText(const core::Product& product, const CardLook& look) {
  return formatStockQty(product.stock.value_or(0)) + u' ' + look.stockUnit;
}

// A product without a stock figure counts as zero and so as out of stock, as does a negative one.
bool outOfStock(const core::Product& product) {
  return product.stock.value_or(0) <= 0;
}

// The count of the order in a pill at 4 from the top right corner.
void paintCount(QPainter& p, const QRectF& card, int64_t count, const QColor& ground, double side,
                double radius, const CardLook& look) {
  if (count < 1) return;
  p.setFont(sized(look.font, 12 * look.scale, QFont::Bold));
  const QString text = QString::number(count);
  // The pill keeps its width equal to its height until the number needs more: at a side of 24, a
  // number 10 wide stays at 24 and one 20 wide makes it 32. It grows to the left, as its right
  // edge is fixed.
  const double width = std::max(side, QFontMetricsF(p.font()).horizontalAdvance(text) + 12);
  const QRectF pill(card.right() - 4 - width, card.top() + 4, width, side);
  QPainterPath shape;
  shape.addRoundedRect(pill, radius, radius);
  p.fillPath(shape, ground);
  p.setPen(Qt::white);
  p.drawText(pill, Qt::AlignCenter, text);
}

// The stock on a dark or red ground after an inventory icon; `height` 0 takes
// the text's own height, a smaller one shrinks the badge.
QRectF paintStockBadge(QPainter& p, QPointF at, const core::Product& product, const CardLook& look,
                       double height) {
  const double s = look.scale;
  double text = 13 * s;
  // The same ratio of 1.6 links text and badge height both ways: a given height of 16 holds the
  // text to 10 pixels, while without one a 13 pixel text makes a badge 20.8 high.
  if (height > 0) text = std::min(text, height / 1.6);
  const QFont font = sized(look.font, text, QFont::DemiBold);
  const QString label = stockText(product, look);
  const double wide = QFontMetricsF(font).horizontalAdvance(label);
  const double padH = 6 * s;
  const double h = height > 0 ? height : text * 1.6;
  // From left to right: padding, an icon as wide as the text size, a gap of 4, the label and
  // padding again. The icon and label below are placed by the same sums, so a change here has to
  // be made there too.
  const QRectF badge(at.x(), at.y(), padH * 2 + text + 4 * s + wide, h);
  QPainterPath shape;
  shape.addRoundedRect(badge, h / 2, h / 2);
  p.fillPath(shape,
             outOfStock(product) ? ui_kit::MenuTones::stockOut() : ui_kit::MenuTones::stockBadge());
  ui_kit::paintIcon(p, QRectF(badge.left() + padH, badge.top(), text, h), ui_kit::Icon::inventory,
                    Qt::white, text);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(badge.left() + padH + text + 4 * s, badge.top(), wide + 1, h),
             Qt::AlignLeft | Qt::AlignVCenter, label);
  return badge;
}

void paintPlus(QPainter& p, const QRectF& circle, const QColor& color) {
  QPainterPath shape;
  shape.addEllipse(circle);
  // The shadow goes down before the disc, which then covers its middle and leaves only the soft
  // rim.
  ui_kit::paintSoftShadow(p, shape, 2, 1, 40);
  p.fillPath(shape, color);
  ui_kit::paintIcon(p, circle, ui_kit::Icon::add, Qt::white, 0.58 * circle.width());
}

// The card's ground, shadow and size as the hover moves them; the painter is
// left scaled about the card's middle.
QPainterPath paintCardFrame(QPainter& p, const QRectF& card, const CardLook& look) {
  const double grow = 1 + 0.03 * look.hover;
  // Moving to the middle, scaling and moving back keeps the centre in place: a card 200 wide under
  // the pointer becomes 206, 3 more on each side. The caller has to save the painter before this
  // call and restore it afterwards, or later cells are drawn scaled as well.
  p.translate(card.center());
  p.scale(grow, grow);
  p.translate(-card.center());
  const double radius = look.settings.productCardRadius * look.scale;
  QPainterPath shape;
  shape.addRoundedRect(card, radius, radius);
  // Runs from 1 at rest to 8 under the pointer, which takes the three shadow values from 1.5, 0.5
  // and 28 to 12, 4 and 56.
  const double elevation = 1 + 7 * look.hover;
  ui_kit::paintSoftShadow(p, shape, elevation * 1.5, elevation * 0.5,
                          static_cast<int>(24 + 4 * elevation));
  // The settings colours may carry transparency, so the theme's surface goes underneath; without
  // it the shadow would show through the card.
  p.fillPath(shape, look.colors.surface);
  p.fillPath(shape, blend(argb(look.settings.productCardBg), argb(look.settings.productHoverBg),
                          look.hover));
  if (look.pressed) p.fillPath(shape, ui_kit::MenuTones::pressed());
  return shape;
}

}  // namespace

double paintWrappedText(QPainter& p, const QRectF& box, const QString& text, int lines) {
  const QFontMetricsF metrics(p.font());
  // Most names fit on one line: no layout to make for them.
  if (metrics.horizontalAdvance(text) <= box.width()) {
    // Drawing at a point places the baseline there, so the ascent is added to make the text start
    // at the top of the box.
    p.drawText(QPointF(box.left(), box.top() + metrics.ascent()), text);
    return metrics.height();
  }
  QTextLayout layout(text, p.font());
  layout.beginLayout();
  double y = box.top();
  for (int i = 0; i < lines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(box.width());
    const bool last = i == lines - 1;
    QString shown = text.mid(line.textStart(), line.textLength());
    // When text is left over after the last allowed line, that line is drawn from its own start to
    // the end of the whole text and cut with an ellipsis; eliding only the wrapped piece would
    // find that it fits and show no sign of the missing rest.
    if (last && line.textStart() + line.textLength() < text.size()) {
      shown = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width());
    }
    // A wrapped line keeps the space it was broken at, so the ends are trimmed before drawing.
    p.drawText(QPointF(box.left(), y + metrics.ascent()), shown.trimmed());
    y += metrics.height();
  }
  layout.endLayout();
  return y - box.top();
}

void paintMenuTile(QPainter& p, const QRectF& tile, double radius, const QColor& ground,
                   const QColor& border, double hover, bool pressed) {
  // The border as the ring between two fills: a stroked outline costs the
  // raster engine several times as much, and a tile repaints with every count.
  QPainterPath outer;
  outer.addRoundedRect(tile, radius, radius);
  QPainterPath inner;
  // The inner corner radius is one less than the outer, 7 inside 8, so the ring stays one pixel
  // wide around the corners; the floor at 0 covers radii below 1.
  inner.addRoundedRect(tile.adjusted(1, 1, -1, -1), std::max(0.0, radius - 1),
                       std::max(0.0, radius - 1));
  p.fillPath(outer, blend(border, ui_kit::MenuTones::accent(), hover));
  // The first fill covers the whole tile in the border colour, so `ground` has to be opaque or
  // that colour shows through it.
  p.fillPath(inner, ground);
  if (pressed) p.fillPath(inner, ui_kit::MenuTones::pressed());
}

// paintPictureCard splits the card with this too, so a picture prepared for this size matches the
// area it is drawn in: a card of 200 by 250 gives 200 by 150.
QSizeF pictureAreaOf(const QSizeF& card) {
  return {card.width(), card.height() * 0.6};
}

void paintPlaceholder(QPainter& p, const QRectF& area, const std::string& name, const QFont& font) {
  // The name picks the palette, so it does not depend on the product's place in the grid. The
  // index is used as it comes, so placeholderPaletteIndex must stay within the list.
  const ui_kit::PlaceholderPalette& palette =
      ui_kit::MenuTones::placeholders()[static_cast<size_t>(placeholderPaletteIndex(name))];
  const PlaceholderMetrics m = placeholderMetrics(area.width());
  p.save();
  // Intersecting keeps the clip already set, here the card's rounded shape; replacing it would
  // square the card's top corners. The clip itself is needed because the soft circles reach past
  // the area.
  p.setClipRect(area, Qt::IntersectClip);
  QLinearGradient ground(area.topLeft(), area.bottomRight());
  ground.setColorAt(0, palette.gradientStart);
  ground.setColorAt(1, palette.gradientEnd);
  p.fillRect(area, ground);
  QColor soft = palette.accent;
  soft.setAlphaF(0.12F);
  p.setPen(Qt::NoPen);
  p.setBrush(soft);
  const double r = 0.28 * m.width;
  p.drawEllipse(QPointF(area.right() - 0.08 * m.width, area.top() + 0.08 * m.width), r, r);
  p.drawEllipse(QPointF(area.left() + 0.06 * m.width, area.bottom() - 0.04 * m.width), r * 0.8,
                r * 0.8);
  const double stack = m.circle + m.iconGap + m.icon;
  // Centres the circle and the icon below it as one stack. With a circle of 40, a gap of 6 and an
  // icon of 14, the stack is 60 and the circle's middle sits 10 above the centre, so the stack
  // runs from 30 above to 30 below.
  const QPointF middle(area.center().x(), area.center().y() - stack / 2 + m.circle / 2);
  QColor halo = palette.accent;
  halo.setAlphaF(0.18F);
  p.setBrush(halo);
  // Two pixels larger and two lower than the white disc drawn over it, so the halo meets the disc
  // at the top and shows 4 pixels at the bottom.
  p.drawEllipse(middle + QPointF(0, 2), m.circle / 2 + 2, m.circle / 2 + 2);
  p.setBrush(Qt::white);
  p.drawEllipse(middle, m.circle / 2, m.circle / 2);
  p.setFont(sized(font, m.letter, QFont::ExtraBold));
  p.setPen(palette.letter);
  p.drawText(QRectF(middle.x() - m.circle / 2, middle.y() - m.circle / 2, m.circle, m.circle),
             Qt::AlignCenter, placeholderLetter(name));
  QColor faint = palette.letter;
  faint.setAlphaF(0.5F);
  ui_kit::paintIcon(
      p, QRectF(middle.x() - m.icon / 2, middle.y() + m.circle / 2 + m.iconGap, m.icon, m.icon),
      ui_kit::Icon::restaurantMenu, faint, m.icon);
  p.restore();
}

void paintPictureCard(QPainter& p, const QRectF& card, const core::Product& product,
                      const CardLook& look) {
  p.save();
  const QPainterPath shape = paintCardFrame(p, card, look);
  const QSizeF pictureSize = pictureAreaOf(card.size());
  const QRectF picture(card.topLeft(), pictureSize);
  // A second save, so the clip to the card's shape can be dropped after the picture while the
  // hover scale stays for the rest of the card.
  p.save();
  p.setClipPath(shape, Qt::IntersectClip);
  p.fillRect(picture, ui_kit::MenuTones::pictureGround());
  // While the picture fades in, the placeholder lies under it; at full opacity the placeholder is
  // skipped.
  if (look.picture == nullptr || look.pictureOpacity < 1) {
    paintPlaceholder(p, picture, product.name, look.font);
  }
  if (look.picture != nullptr) {
    const QImage& image = *look.picture;
    // Cover the area: the middle of the picture, cut to the area's shape.
    const double factor =
        std::max(picture.width() / image.width(), picture.height() / image.height());
    // The part of the picture to show, in its own pixels. For an area of 200 by 150 and a picture
    // of 400 by 400 the factor is 0.5, so 400 by 300 is taken, starting 50 from the top.
    const QSizeF shown(picture.width() / factor, picture.height() / factor);
    const QRectF source((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2,
                        shown.width(), shown.height());
    p.setOpacity(look.pictureOpacity);
    p.drawImage(picture, image, source);
    p.setOpacity(1);
  }
  p.restore();

  const PosSettings& settings = look.settings;
  const double s = look.scale;
  if (product.trackStock)
    paintStockBadge(p, picture.topLeft() + QPointF(6 * s, 6 * s), product, look, 0);

  const QRectF info(card.left(), picture.bottom(), card.width(),
                    card.height() - pictureSize.height());
  // A description made only of spaces counts as none, so no empty line is reserved for it.
  const bool described =
      product.description && !QString::fromStdString(*product.description).trimmed().isEmpty();
  const PictureCardMetrics m = pictureCardMetrics(info.height(), settings, s, described);
  const QRectF inner = info.adjusted(m.inset, m.inset, -m.inset, -m.inset);
  p.setFont(sized(look.font, m.title, QFont::DemiBold));
  p.setPen(argb(settings.productTitleColor));
  const double titleHeight = QFontMetricsF(p.font()).height();
  drawLine(p, QRectF(inner.left(), inner.top(), inner.width(), titleHeight),
           QString::fromStdString(product.name), Qt::AlignLeft | Qt::AlignTop);
  // The description is read below without another check, so pictureCardMetrics must ask for it
  // only when `described` is true.
  if (m.showsDescription) {
    p.setFont(sized(look.font, m.description, QFont::Normal));
    p.setPen(argb(settings.productDescColor));
    drawLine(p,
             QRectF(inner.left(), inner.top() + titleHeight + 2, inner.width(),
                    QFontMetricsF(p.font()).height()),
             QString::fromStdString(*product.description), Qt::AlignLeft | Qt::AlignTop);
  }
  // The row is as high as the taller of the plus and the price line: a plus of 28 beside a price
  // of 20, which needs 23, gives 28. It is measured up from the bottom edge, so the price stays
  // put whether or not a description is shown.
  const double row = std::max(m.plus, m.price * 1.15);
  const QRectF bottom(inner.left(), inner.bottom() - row, inner.width(), row);
  const QString price = priceLabelFor(product);
  const double priceWidth = bottom.width() - 6 - m.plus;
  p.setFont(shrunk(sized(look.font, m.price, QFont::ExtraBold), price, priceWidth));
  p.setPen(argb(settings.productPriceColor));
  drawLine(p, QRectF(bottom.left(), bottom.top(), priceWidth, row), price,
           Qt::AlignLeft | Qt::AlignVCenter);
  paintPlus(p, QRectF(bottom.right() - m.plus, bottom.center().y() - m.plus / 2, m.plus, m.plus),
            argb(settings.productPriceColor));
  paintCount(p, card, look.count, argb(settings.productBadgeBg), 24, 12 * s, look);
  p.restore();
}

void paintCompactCard(QPainter& p, const QRectF& card, const core::Product& product,
                      const CardLook& look) {
  p.save();
  paintCardFrame(p, card, look);
  const double s = look.scale;
  const bool described =
      product.description && !QString::fromStdString(*product.description).trimmed().isEmpty();
  const CompactCardMetrics m = compactCardMetrics(card.height(), product.trackStock, described);
  const QRectF inner = card.adjusted(m.inset, m.inset, -m.inset, -m.inset);
  const bool typed = isWeighedLike(product) || (product.variants && !product.variants->empty());
  const double badge = 28 * s;
  // A typed product gives up the badge and a gap of 6: at scale 1, an inner width of 180 leaves
  // 146 for the name.
  QRectF title(inner.left(), inner.top(), inner.width() - (typed ? badge + 6 : 0), m.titleLine);
  p.setFont(sized(look.font, m.title, QFont::ExtraBold));
  p.setPen(look.colors.textPrimary);
  drawLine(p, title, QString::fromStdString(product.name), Qt::AlignLeft | Qt::AlignVCenter);
  if (typed) {
    const QRectF square(inner.right() - badge, inner.top(), badge, badge);
    QPainterPath shape;
    shape.addRoundedRect(square, 8 * s, 8 * s);
    p.fillPath(shape, look.colors.surfaceMuted);
    // A product that is weighed and also has variants gets the scale icon, as weighing is tested
    // first.
    ui_kit::paintIcon(p, square,
                      isWeighedLike(product) ? ui_kit::Icon::scale : ui_kit::Icon::gridView,
                      look.colors.textSecondary, badge * 0.6);
  }
  double y = title.bottom();
  // The row height from the metrics both decides whether the badge appears and shrinks its text to
  // fit; `y` moves on only then, so the description closes up when there is no stock row.
  if (m.stockRow > 0) {
    paintStockBadge(p, QPointF(inner.left(), y), product, look, m.stockRow);
    y += m.stockRow;
  }
  if (m.showsDescription) {
    p.setFont(sized(look.font, m.description, QFont::Normal));
    p.setPen(look.colors.textSecondary);
    drawLine(p, QRectF(inner.left(), y + 2, inner.width(), 1.15 * m.description),
             QString::fromStdString(*product.description), Qt::AlignLeft | Qt::AlignTop);
  }
  // Anchored to the bottom edge, independent of `y`, so prices line up across cards of equal
  // height.
  const QRectF bottom(inner.left(), inner.bottom() - m.bottomRow, inner.width(), m.bottomRow);
  const QString price = priceLabelFor(product);
  const double priceWidth = bottom.width() - 6 - m.plus;
  p.setFont(shrunk(sized(look.font, m.price, QFont::ExtraBold), price, priceWidth));
  p.setPen(ui_kit::MenuTones::emerald());
  drawLine(p, QRectF(bottom.left(), bottom.top(), priceWidth, bottom.height()), price,
           Qt::AlignLeft | Qt::AlignVCenter);
  paintPlus(p, QRectF(bottom.right() - m.plus, bottom.center().y() - m.plus / 2, m.plus, m.plus),
            ui_kit::MenuTones::emerald());
  paintCount(p, card, look.count, argb(look.settings.productBadgeBg), 24, 12 * s, look);
  p.restore();
}

void paintProductTile(QPainter& p, const QRectF& tile, const core::Product& product,
                      const CardLook& look) {
  p.save();
  const double s = look.scale;
  paintMenuTile(p, tile, 8, look.colors.surface, look.colors.border, look.hover, look.pressed);
  const QRectF inner = tile.adjusted(18 * s, 14 * s, -18 * s, -14 * s);
  const QString name = QString::fromStdString(product.name);
  const QFont nameFont = sized(look.font, 19 * s, QFont::Bold);
  const QFont priceFont = sized(look.font, 15 * s, QFont::Bold);
  const QFontMetricsF nameMetrics(nameFont);
  const QFontMetricsF priceMetrics(priceFont);
  const double nameLine = nameMetrics.height();
  const double priceLine = priceMetrics.height();
  // Each text measured once: a grid's first paint shapes every tile's name
  // and price, and measuring again shaped them again.
  const double nameWide = nameMetrics.horizontalAdvance(name);
  // This one result decides both the height reserved and the way the name is drawn, so the two
  // cannot disagree.
  const bool nameFits = nameWide <= inner.width();
  const int lines = nameFits ? 1 : lineCount(nameFont, name, inner.width(), 2);
  // Name, gap and price are centred as one block: two name lines of 23, a gap of 6 and a price
  // line of 18 make 70, so the block starts 35 above the middle.
  const double block = lines * nameLine + 6 * s + priceLine;
  const double top = inner.center().y() - block / 2;
  p.setFont(nameFont);
  p.setPen(look.colors.textPrimary);
  if (nameFits) {
    p.drawText(QPointF(inner.left(), top + nameMetrics.ascent()), name);
  } else {
    paintWrappedText(p, QRectF(inner.left(), top, inner.width(), lines * nameLine), name, 2);
  }
  const double rowTop = top + lines * nameLine + 6 * s;
  const QString price = priceLabelFor(product);
  p.setFont(priceFont);
  p.setPen(ui_kit::MenuTones::accent());
  const double priceWide = priceMetrics.horizontalAdvance(price);
  // The spare pixel sets the price's slot, from which the chip is placed. A price 60 wide in an
  // inner width of 164 takes 61; one 200 wide is held to 164 and goes through drawLine to be cut.
  const double priceWidth = std::min(inner.width(), priceWide + 1);
  if (priceWide <= priceWidth) {
    p.drawText(QPointF(inner.left(), rowTop + priceMetrics.ascent()), price);
  } else {
    drawLine(p, QRectF(inner.left(), rowTop, priceWidth, priceLine), price,
             Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (product.trackStock) {
    const bool out = outOfStock(product);
    const QFont chipFont = sized(look.font, 12 * s, QFont::Bold);
    const QString label = stockText(product, look);
    const double wide = QFontMetricsF(chipFont).horizontalAdvance(label) + 12 * s;
    const double high = QFontMetricsF(chipFont).height() + 4 * s;
    // The chip starts 8 after the price and takes at most what is left of the row: 164 less 61 and
    // 8 leaves 95 at scale 1. The floor at 0 keeps the width from going negative when the price
    // fills the row.
    const QRectF chip(
        inner.left() + priceWidth + 8 * s, rowTop + (priceLine - high) / 2,
        std::min(wide, std::max(0.0, inner.right() - inner.left() - priceWidth - 8 * s)), high);
    QPainterPath shape;
    shape.addRoundedRect(chip, high / 2, high / 2);
    p.fillPath(shape, out ? ui_kit::MenuTones::stockOutChipGround()
                          : ui_kit::MenuTones::stockChipGround());
    p.setFont(chipFont);
    p.setPen(out ? ui_kit::MenuTones::stockOutChipText() : ui_kit::MenuTones::stockChipText());
    drawLine(p, chip, label, Qt::AlignCenter);
  }
  paintProductTileCount(p, tile, look);
  p.restore();
}

// Counts below 1 draw nothing, so a tile painted with a look whose count is 0 has no pill, and
// this call can add one later without repainting the tile. To lower or remove a count, the tile
// has to be painted again first.
void paintProductTileCount(QPainter& p, const QRectF& tile, const CardLook& look) {
  paintCount(p, tile, look.count, ui_kit::MenuTones::accent(), 22, 11, look);
}

}  // namespace cashier
