/*
 * Paints a table's card as one widget without child widgets, each text, chip and circle being a
 * rectangle worked out in code. Data comes in as Inputs; layout() turns them into placed and
 * shortened pieces when first asked and keeps the result. paintEvent() and part() both read that
 * result, so a reported piece matches the drawn one. Whatever changes the inputs, the strings or
 * the settings has to drop the kept layout before it is read again. Hovering adds a shadow, and a
 * left press and release inside the card calls onTap.
 */
#include "cashier/features/floor_plan/presentation/table_card.h"

#include <algorithm>

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/floor_plan/table_card_texts.h"
#include "core/models/restaurant_table.h"
#include "ui_kit/hall_tones.h"
#include "ui_kit/icons.h"

namespace cashier {
namespace {

using namespace tableCardTexts;
using Tones = ui_kit::HallTones;

// Logical pixels, not multiplied by the settings scale. Being fixed, it is absent from the key in
// surfaceOf(); a width that varied between cards would have to be added there.
constexpr qreal kBorderWidth = 3;

// The kitchen row of a phase.
struct KitchenLook {
  ui_kit::Icon icon;
  QString text;
  QColor textColor;
  // When set, layout() also pads the row and raises its weight from 700 to 800.
  std::optional<QColor> chip;
};

// On nullopt layout() leaves the row out and adds no height for it, so the note moves up into its
// place.
std::optional<KitchenLook> kitchenLookOf(const AppLocalizations& l10n, const QColor& muted,
                                         OrderKitchenPhase phase,
                                         const OrderKitchenProgress& progress) {
  switch (phase) {
    case OrderKitchenPhase::nothingFired:
      return std::nullopt;
    case OrderKitchenPhase::pending:
      return KitchenLook{ui_kit::Icon::schedule, l10n.text(kPending), muted, std::nullopt};
    case OrderKitchenPhase::cooking:
      return KitchenLook{ui_kit::Icon::localFireDepartment, l10n.text(kCooking), muted,
                         std::nullopt};
    case OrderKitchenPhase::partiallyReady:
      // The three counts add up to the total: 2 ready, 1 cooking and 1 pending read "2/4". The
      // localized text follows directly, so a space between them has to come from that text.
      return KitchenLook{ui_kit::Icon::checkCircleOutline,
                         QString::number(progress.ready) + u'/' +
                             QString::number(progress.pending + progress.cooking + progress.ready) +
                             l10n.text(kPartlyReady),
                         Tones::partlyReadyText(), std::nullopt};
    case OrderKitchenPhase::allReady:
      return KitchenLook{ui_kit::Icon::checkCircle, l10n.text(kAllReady), Tones::white(),
                         Tones::allReadyChip()};
  }
  // Reached only if the phase holds a value outside the cases above; the row is then left out.
  return std::nullopt;
}

// The card's fill inside its border ring, the same for every card of one
// size and look: painted once and copied, since rasterising the two round
// outlines was the dearest part of a card's paint. What the card draws on
// it stays inside the ring, past the padding.
QPixmap surfaceOf(QSize size, qreal radius, const QColor& fill, const QColor& border, qreal ratio) {
  // Each argument that changes the pixels has to be in the key, or cards differing in it would
  // share one picture. The ratio belongs there because a denser screen needs a larger pixmap for
  // the same card.
  const QString key = QStringLiteral("table-card-surface:%1x%2:%3:%4:%5:%6")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(radius)
                          .arg(fill.rgba())
                          .arg(border.rgba())
                          .arg(ratio);
  QPixmap pixmap;
  if (QPixmapCache::find(key, &pixmap)) return pixmap;
  // The size in device pixels: 160 by 110 at a ratio of 1.5 makes 240 by 165. Once the ratio is
  // set on the pixmap, the painter below works in the card's logical coordinates.
  pixmap = QPixmap((QSizeF(size) * ratio).toSize());
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF whole(QPointF(0, 0), QSizeF(size));
  QPainterPath shape;
  shape.addRoundedRect(whole, radius, radius);
  // The fill runs under the ring as well, so the border's antialiased inner edge blends into it
  // and shows no transparent seam.
  p.fillPath(shape, fill);
  // The border as a filled ring: a fill costs a fraction of a stroked outline.
  const QRectF inside = whole.adjusted(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
  // Shrinking the radius by the border's width keeps the ring evenly thick round the corners: 10
  // outside gives 7 inside, and 3 or less gives square inner corners.
  const qreal insideRadius = std::max<qreal>(0, radius - kBorderWidth);
  shape.addRoundedRect(inside, insideRadius, insideRadius);
  // With both outlines in one path, odd-even filling covers what is inside the outer one but not
  // inside the inner one, which leaves the middle untouched.
  shape.setFillRule(Qt::OddEvenFill);
  p.fillPath(shape, border);
  // The painter has to let go of the pixmap before it is shared with the cache.
  p.end();
  QPixmapCache::insert(key, pixmap);
  return pixmap;
}

QFont fontOf(const QFont& base, qreal pixelSize, int weight, qreal spacing = 0) {
  QFont font = partFont(base, pixelSize, weight);
  // A spacing of 0 leaves the base font's own letter spacing as it is.
  if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  return font;
}

// One piece as laid out, with the font it is drawn in.
struct Piece {
  bool shown = false;
  PaintedPart part;
  QFont font;
};

// The rectangle stays empty until layout() places the piece. The part keeps the size as asked
// while the font rounds it: 14.4 is reported as 14.4 but drawn at 14.
Piece textPiece(const QFont& font, const QString& text, const QColor& color, qreal size,
                int weight) {
  return {true, {QRectF(), text, color, QColor(), size, weight}, font};
}

}  // namespace

// The geometry for one widget size and one scale, in widget coordinates. A piece whose `shown` is
// false has no rectangle worth reading.
struct TableCard::Layout {
  QSize size;
  qreal scale = 0;
  Piece surface, title, status, kitchen, note, waiter, billCount, sum, elapsed;
  // Inside the kitchen row and the note chip.
  QRectF kitchenIcon, kitchenText, noteText;
  qreal kitchenIconSize = 0;
  ui_kit::Icon icon = ui_kit::Icon::schedule;
  // The upper area, which clips what does not fit.
  QRectF upper;
  bool clipToShape = false;
};

// One KeptText for each text and for the icon, held apart from Layout so that dropping the layout
// leaves them in place.
struct TableCard::Shaped {
  ui_kit::KeptText title, status, icon, kitchen, note, waiter, count, sum, elapsed;
};

// fromRgba() keeps the alpha of the palette's values, which fromRgb() would discard. The note's
// two colours are not set here.
void TableCard::Inputs::colourFrom(const HallTablePalette& palette) {
  background = QColor::fromRgba(palette.background);
  borderColor = QColor::fromRgba(palette.border);
  titleColor = QColor::fromRgba(palette.title);
  statusColor = QColor::fromRgba(palette.accent);
  mutedColor = QColor::fromRgba(palette.muted);
  amountColor = QColor::fromRgba(palette.amount);
}

// Keeps the address of `l10n`, not a copy, so it has to outlive the card or be replaced through
// setLocalization().
TableCard::TableCard(const AppLocalizations& l10n, Inputs inputs, QWidget* parent)
    : QWidget(parent),
      m_l10n(&l10n),
      m_inputs(std::move(inputs)),
      m_shaped(std::make_unique<Shaped>()) {
  setCursor(Qt::PointingHandCursor);
}

// Defined here because a unique_ptr can delete Layout and Shaped only where they are complete
// types.
TableCard::~TableCard() = default;

void TableCard::setInputs(Inputs inputs) {
  m_inputs = std::move(inputs);
  // Size and scale may be unchanged, and layout() would then hand back the old texts if the kept
  // one were not dropped.
  m_layout.reset();
  update();
}

// Compares addresses, so passing the same object again does nothing. A new one drops the layout
// because the kitchen row's text was built from the old strings.
void TableCard::setLocalization(const AppLocalizations& l10n) {
  if (m_l10n == &l10n) return;
  m_l10n = &l10n;
  m_layout.reset();
  update();
}

qreal TableCard::titleFontSize() const {
  return core::tableTitleFontSize(m_inputs.title.toStdString(), m_inputs.titleSize);
}

QSize TableCard::sizeHint() const {
  return QSize(qRound(s(this, 160)), qRound(s(this, 110)));
}

// Room is given from the bottom up: first the bottom row, then the waiter's line, and the header,
// kitchen row and note share what remains. Constants go through `sc`, while sizes, padding and
// radius from Inputs are used without it. The reference holds until the layout is next dropped or
// rebuilt.
const TableCard::Layout& TableCard::layout() const {
  const qreal scale = s(this, 1);
  // The size is compared too because a hidden widget gets its resize event later, while part() may
  // already be asked about the new size.
  if (m_layout && m_layout->size == size() && m_layout->scale == scale) return *m_layout;
  auto l = std::make_unique<Layout>();
  l->size = size();
  l->scale = scale;
  const Inputs& in = m_inputs;
  const QFont base = font();
  const auto sc = [scale](qreal n) { return n * scale; };
  const auto line = [](const QFont& f) { return QFontMetricsF(f).height(); };
  const auto advance = [](const QFont& f, const QString& t) {
    return QFontMetricsF(f).horizontalAdvance(t);
  };
  const auto cut = [](const QFont& f, const QString& t, qreal room) {
    return QFontMetricsF(f).elidedText(t, Qt::ElideRight, std::max<qreal>(0, room));
  };
  // A text already measured is shaped again only when it has to be cut.
  const auto cutMeasured = [&cut](const QFont& f, const QString& t, qreal width, qreal room) {
    return width <= room ? t : cut(f, t, room);
  };

  const QRectF whole(QPointF(0, 0), QSizeF(size()));
  l->surface = {true, {whole, QString(), in.borderColor, in.background, 0, 0}, base};
  const qreal inset = std::max<qreal>(0, in.padding) + kBorderWidth;
  const QRectF inner = whole.adjusted(inset, inset, -inset, -inset);
  // A radius up to the inset cannot reach the content, so the costlier clip is skipped: with
  // padding 10 the inset is 13, and a radius of 10 needs none while 16 does.
  l->clipToShape = in.radius > inset;

  // The bottom row, its items on one text baseline: the bill count, the
  // total and, at the far end, the busy time.
  l->sum = textPiece(fontOf(base, sc(15), 800), in.totalLabel, in.amountColor, sc(15), 800);
  const qreal circle = sc(18);
  if (in.billCountLabel) {
    l->billCount =
        textPiece(fontOf(base, sc(10), 800), *in.billCountLabel, Tones::white(), sc(10), 800);
    l->billCount.part.fill = Tones::green();
  }
  if (in.elapsedLabel) {
    l->elapsed = textPiece(fontOf(base, in.elapsedSize, 700), *in.elapsedLabel, in.mutedColor,
                           in.elapsedSize, 700);
  }
  const QFontMetricsF sumMetrics(l->sum.font);
  const QFontMetricsF countMetrics(l->billCount.font);
  const QFontMetricsF elapsedMetrics(l->elapsed.font);
  // The distance from the circle's top to the baseline of the number centred in it.
  const qreal countAscent =
      in.billCountLabel ? (circle - countMetrics.height()) / 2 + countMetrics.ascent() : 0;
  // The deepest ascent sets the shared baseline. With a total of ascent 14 and height 18, and a
  // count of ascent 9 and height 12 in a circle of 18, the count's baseline is at 3 + 9 = 12, the
  // shared one at 14, the circle starts 2 lower and the row is 20 high.
  const qreal baseline =
      std::max({sumMetrics.ascent(), countAscent, in.elapsedLabel ? elapsedMetrics.ascent() : 0.0});
  const qreal rowHeight = std::max(
      {baseline - sumMetrics.ascent() + sumMetrics.height(),
       in.billCountLabel ? baseline - countAscent + circle : 0.0,
       in.elapsedLabel ? baseline - elapsedMetrics.ascent() + elapsedMetrics.height() : 0.0});
  const qreal rowTop = inner.bottom() - rowHeight;
  qreal right = inner.right();
  // The busy time takes its width first and moves the right limit; the total, placed last, gets
  // what is left and is the one cut short.
  if (in.elapsedLabel) {
    const qreal full = advance(l->elapsed.font, *in.elapsedLabel);
    const qreal width = std::min(full, inner.width());
    l->elapsed.part.rect = QRectF(right - width, rowTop + baseline - elapsedMetrics.ascent(), width,
                                  elapsedMetrics.height());
    l->elapsed.part.text = cutMeasured(l->elapsed.font, *in.elapsedLabel, full, width);
    right -= width;
  }
  qreal x = inner.left();
  if (in.billCountLabel) {
    l->billCount.part.rect = QRectF(x, rowTop + baseline - countAscent, circle, circle);
    l->billCount.part.text = cut(l->billCount.font, *in.billCountLabel, circle);
    x += circle + sc(5);
  }
  const qreal sumRoom = std::max<qreal>(0, right - x);
  const qreal sumWidth = advance(l->sum.font, in.totalLabel);
  l->sum.part.rect = QRectF(x, rowTop + baseline - sumMetrics.ascent(), std::min(sumWidth, sumRoom),
                            sumMetrics.height());
  l->sum.part.text = cutMeasured(l->sum.font, in.totalLabel, sumWidth, sumRoom);

  // The waiter's line above it.
  l->waiter = textPiece(fontOf(base, sc(12), 600), in.ownerLabel, in.mutedColor, sc(12), 600);
  const qreal waiterHeight = line(l->waiter.font);
  // An empty owner label still keeps its line, so the area above has the same height with or
  // without a name.
  l->waiter.part.rect =
      QRectF(inner.left(), rowTop - sc(3) - waiterHeight, inner.width(), waiterHeight);
  l->waiter.part.text = cut(l->waiter.font, in.ownerLabel, inner.width());

  // What is left above holds the header, the kitchen row and the note.
  l->upper = QRectF(inner.left(), inner.top(), inner.width(),
                    std::max<qreal>(0, l->waiter.part.rect.top() - inner.top()));
  const qreal titleSize = titleFontSize();
  l->title = textPiece(fontOf(base, titleSize, 800, -0.8), in.title, in.titleColor, titleSize, 800);
  l->status = textPiece(fontOf(base, in.statusSize, 800, 0.4), in.statusLabel, in.statusColor,
                        in.statusSize, 800);
  const qreal statusFull = advance(l->status.font, in.statusLabel);
  // The status takes its full width before the title gets any. At scale 1, an inner width of 134
  // and a status of 50 leave the title 134 - 50 - 6 = 78.
  const qreal statusWidth = std::min(statusFull, inner.width());
  const qreal titleRoom = std::max<qreal>(0, inner.width() - statusWidth - sc(6));
  l->title.part.rect = QRectF(inner.left(), inner.top(), titleRoom, line(l->title.font));
  l->title.part.text = cut(l->title.font, in.title, titleRoom);
  l->status.part.rect =
      QRectF(inner.right() - statusWidth, inner.top(), statusWidth, line(l->status.font));
  l->status.part.text = cutMeasured(l->status.font, in.statusLabel, statusFull, statusWidth);
  // From here `y` is the bottom of what has been placed; each further row adds its gap before
  // itself.
  qreal y = inner.top() + std::max(l->title.part.rect.height(), l->status.part.rect.height());

  if (in.kitchenProgress) {
    if (const auto look = kitchenLookOf(*m_l10n, in.mutedColor, in.kitchenProgress->phase(),
                                        *in.kitchenProgress)) {
      const int weight = look->chip ? 800 : 700;
      l->kitchen = textPiece(fontOf(base, in.badgeSize, weight), look->text, look->textColor,
                             in.badgeSize, weight);
      l->kitchen.part.fill = look->chip.value_or(QColor());
      l->icon = look->icon;
      l->kitchenIconSize = 1.3 * in.badgeSize;
      const qreal padH = look->chip ? sc(5) : 0;
      const qreal padV = look->chip ? sc(2) : 0;
      const qreal textHeight = line(l->kitchen.font);
      // The taller of icon and text sets the height, and the other is centred against it. A chip
      // at scale 1 with badge size 10 and text height 12 has an icon of 13 and is 13 + 4 = 17
      // high.
      const qreal height = std::max(l->kitchenIconSize, textHeight) + 2 * padV;
      const qreal textRoom =
          std::max<qreal>(0, inner.width() - 2 * padH - l->kitchenIconSize - sc(3));
      const QString text = cut(l->kitchen.font, look->text, textRoom);
      // Measured after cutting, so the chip hugs the shortened text; the limit holds even if the
      // ellipsis alone is wider than the room.
      const qreal textWidth = std::min(advance(l->kitchen.font, text), textRoom);
      y += sc(4);
      l->kitchen.part.rect =
          QRectF(inner.left(), y, 2 * padH + l->kitchenIconSize + sc(3) + textWidth, height);
      l->kitchen.part.text = text;
      l->kitchenIcon = QRectF(inner.left() + padH, y + (height - l->kitchenIconSize) / 2,
                              l->kitchenIconSize, l->kitchenIconSize);
      l->kitchenText = QRectF(l->kitchenIcon.right() + sc(3), y + (height - textHeight) / 2,
                              textWidth, textHeight);
      y += height;
    }
  }
  if (in.note) {
    l->note =
        textPiece(fontOf(base, in.badgeSize, 700), *in.note, in.noteTextColor, in.badgeSize, 700);
    l->note.part.fill = in.noteColor;
    const qreal room = std::max<qreal>(0, inner.width() - 2 * sc(5));
    const QString text = cut(l->note.font, *in.note, room);
    const qreal width = std::min(advance(l->note.font, text), room);
    const qreal height = line(l->note.font);
    // Nothing is placed below the note, so `y` is not moved past it; what overruns `upper` is
    // clipped when painting.
    y += sc(4);
    l->note.part.rect = QRectF(inner.left(), y, width + 2 * sc(5), height + 2 * sc(2));
    l->note.part.text = text;
    l->noteText = QRectF(inner.left() + sc(5), y + sc(2), width, height);
  }
  m_layout = std::move(l);
  return *m_layout;
}

// Gives nullopt both for an unknown key and for a known piece the card does not show now. The
// result is a copy and stays valid after the layout is dropped.
std::optional<PaintedPart> TableCard::part(QStringView key) const {
  const Layout& l = layout();
  const std::pair<QStringView, const Piece*> pieces[] = {
      {u"table-card-surface", &l.surface},
      {u"table-card-title", &l.title},
      {u"table-card-status", &l.status},
      {u"table-card-kitchen", &l.kitchen},
      {u"table-card-note", &l.note},
      {u"table-card-waiter", &l.waiter},
      {u"table-card-bill-count", &l.billCount},
      {u"table-card-sum", &l.sum},
      {u"table-card-elapsed", &l.elapsed},
  };
  for (const auto& [name, piece] : pieces) {
    if (name == key) return piece->shown ? std::optional(piece->part) : std::nullopt;
  }
  return std::nullopt;
}

// The settings may change something other than the scale, which layout() would not notice by
// itself, so the layout is dropped before the base class handles the event.
bool TableCard::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type()) m_layout.reset();
  return QWidget::event(event);
}

void TableCard::resizeEvent(QResizeEvent* event) {
  m_layout.reset();
  QWidget::resizeEvent(event);
}

void TableCard::paintEvent(QPaintEvent*) {
  const Layout& l = layout();
  const Inputs& in = m_inputs;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal radius = std::max<qreal>(0, in.radius);
  p.drawPixmap(QPointF(0, 0),
               surfaceOf(size(), radius, in.background, in.borderColor, devicePixelRatioF()));
  QPainterPath shape;
  if (l.clipToShape) shape.addRoundedRect(l.surface.part.rect, radius, radius);

  p.save();
  // Corners rounder than the padding could cut into what is inside.
  if (l.clipToShape) p.setClipPath(shape);
  // Intersecting keeps the rounded clip set just before; replacing is enough when there is none.
  p.setClipRect(l.upper, l.clipToShape ? Qt::IntersectClip : Qt::ReplaceClip);
  // The box is passed separately because in the kitchen row and the note the part's rectangle
  // covers the whole chip, while the text has its own smaller box.
  const auto text = [&p](const Piece& piece, const QRectF& box, ui_kit::KeptText& kept, int flags) {
    p.setFont(piece.font);
    p.setPen(piece.part.color);
    kept.draw(p, box, flags, piece.part.text);
  };
  text(l.title, l.title.part.rect, m_shaped->title, Qt::AlignLeft | Qt::AlignTop);
  text(l.status, l.status.part.rect, m_shaped->status, Qt::AlignLeft | Qt::AlignTop);
  if (l.kitchen.shown) {
    if (l.kitchen.part.fill.isValid()) {
      p.setPen(Qt::NoPen);
      p.setBrush(l.kitchen.part.fill);
      p.drawRoundedRect(l.kitchen.part.rect, 4, 4);
    }
    ui_kit::paintIcon(p, l.kitchenIcon, l.icon, l.kitchen.part.color, l.kitchenIconSize,
                      m_shaped->icon);
    text(l.kitchen, l.kitchenText, m_shaped->kitchen, Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (l.note.shown) {
    p.setPen(Qt::NoPen);
    p.setBrush(l.note.part.fill);
    p.drawRoundedRect(l.note.part.rect, 4, 4);
    text(l.note, l.noteText, m_shaped->note, Qt::AlignLeft | Qt::AlignVCenter);
  }
  // Lifts the clip to `upper`, which would hide the waiter's line and the bottom row. That drops
  // the rounded clip as well, so it is set again below.
  p.restore();

  if (l.clipToShape) p.setClipPath(shape);
  text(l.waiter, l.waiter.part.rect, m_shaped->waiter, Qt::AlignLeft | Qt::AlignVCenter);
  if (l.billCount.shown) {
    p.setPen(Qt::NoPen);
    p.setBrush(l.billCount.part.fill);
    p.drawEllipse(l.billCount.part.rect);
    text(l.billCount, l.billCount.part.rect, m_shaped->count, Qt::AlignCenter);
  }
  text(l.sum, l.sum.part.rect, m_shaped->sum, Qt::AlignLeft | Qt::AlignVCenter);
  if (l.elapsed.shown) {
    text(l.elapsed, l.elapsed.part.rect, m_shaped->elapsed, Qt::AlignRight | Qt::AlignVCenter);
  }
}

// Returning early on no change avoids building a second shadow for a card that already has one.
void TableCard::setHovered(bool hovered) {
  if (m_hovered == hovered) return;
  m_hovered = hovered;
  if (hovered) {
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(Tones::hoverShadow());
    shadow->setOffset(0, 6);
    shadow->setBlurRadius(18);
    // The widget takes ownership of the effect, and setting another or nullptr deletes it, so no
    // pointer is kept.
    setGraphicsEffect(shadow);
  } else {
    setGraphicsEffect(nullptr);
  }
  update();
}

void TableCard::enterEvent(QEnterEvent* event) {
  setHovered(true);
  QWidget::enterEvent(event);
}

void TableCard::leaveEvent(QEvent* event) {
  setHovered(false);
  QWidget::leaveEvent(event);
}

void TableCard::mousePressEvent(QMouseEvent* event) {
  // A press of another button clears the flag, so a right press during a left one cancels the tap.
  m_pressed = event->button() == Qt::LeftButton;
  // Accepting keeps the press from passing on to the parent widget.
  event->accept();
}

void TableCard::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the card is no tap, so a press can be called off by dragging away.
  const bool tapped = m_pressed && event->button() == Qt::LeftButton &&
                      rect().contains(event->position().toPoint());
  m_pressed = false;
  event->accept();
  // The callback runs last, with the press cleared and the event accepted, so no card state is
  // changed here after it returns.
  if (tapped && m_inputs.onTap) m_inputs.onTap();
}

}  // namespace cashier

#include "moc_table_card.cpp"
