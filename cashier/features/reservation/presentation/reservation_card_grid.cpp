/*
 * Paints the reservations of a list model as cards in one to three columns on a single widget. A
 * model change runs refreshCards, which turns the items into card values and lays them out again
 * if their heights changed. relayout keeps the rectangles in m_rects, shared by painting and hit
 * testing, and a left press and release on the same card call m_onTap. heightForWidth runs the
 * same layout for a width it is asked about, so that a scroll area can size the grid. cardHeight
 * and paintCard step through the same rows and must be changed together.
 */
#include "cashier/features/reservation/presentation/reservation_card_grid.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "cashier/core/ui/list_model_adapter.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/reservation/presentation/reservation_status.h"
#include "ui_kit/app_color_tokens.h"

namespace cashier {

namespace {

// The first width with that many columns: 599 gives one, 600 two and 1024 three.
constexpr int kTwoColumns = 600;
constexpr int kThreeColumns = 1024;
// Sizes before scaling; they pass through scaledSize where they are used.
constexpr qreal kGap = 12;
constexpr qreal kPad = 14;
constexpr qreal kRowGap = 8;
// The two lines paintCard draws in the head, 22 for the name and 18 for the time.
constexpr qreal kHeadHeight = 40;
constexpr qreal kBadgeHeight = 24;
constexpr qreal kInfoHeight = 18;
constexpr qreal kTablesHeight = 24;
constexpr qreal kNoteHeight = 30;

QFont sized(const QFont& base, int pixels, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(pixels);
  font.setWeight(weight);
  return font;
}

}  // namespace

ReservationCardGrid::ReservationCardGrid(Model* model, CardOf cardOf, OnTap onTap, QWidget* parent)
    : QWidget(parent), m_model(model), m_cardOf(std::move(cardOf)), m_onTap(std::move(onTap)) {
  setObjectName(QStringLiteral("reservations-grid"));
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The scroll area asks for the height of the cards at its width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // One handler serves the model's signals, because refreshCards compares the whole list and needs
  // no row numbers.
  const auto changed = [this] { refreshCards(); };
  connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
  connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
  connect(m_model, &QAbstractItemModel::rowsMoved, this, changed);
  connect(m_model, &QAbstractItemModel::dataChanged, this, changed);
  connect(m_model, &QAbstractItemModel::layoutChanged, this, changed);
  connect(m_model, &QAbstractItemModel::modelReset, this, changed);
}

// This width chooses the columns and the margin in place of the widget's own, which is used while
// this one is not above 0.
void ReservationCardGrid::setListWidth(int width) {
  if (width == m_listWidth) return;
  m_listWidth = width;
  relayout();
}

void ReservationCardGrid::setBottomSpace(int space) {
  if (space == m_bottomSpace) return;
  m_bottomSpace = space;
  relayout();
}

void ReservationCardGrid::refreshCards() {
  std::vector<ReservationCard> cards;
  cards.reserve(m_model->items().size());
  for (const core::Reservation& r : m_model->items()) cards.push_back(m_cardOf(r));
  // A model change that alters nothing shown on the cards ends here, without a repaint.
  if (cards == m_cards) return;
  // Compared before the new cards replace the old. With the same count and heights the rectangles
  // still hold: a changed name needs a repaint, while an added note makes a card 38 taller
  // unscaled and needs a new layout.
  const bool sameShape =
      cards.size() == m_cards.size() &&
      std::equal(cards.begin(), cards.end(), m_cards.begin(),
                 [this](const auto& a, const auto& b) { return cardHeight(a) == cardHeight(b); });
  m_cards = std::move(cards);
  if (sameShape) {
    update();
  } else {
    relayout();
  }
}

int ReservationCardGrid::columnsFor(int listWidth) const {
  if (listWidth < kTwoColumns) return 1;
  return listWidth < kThreeColumns ? 2 : 3;
}

int ReservationCardGrid::marginFor(int listWidth) const {
  // The margin steps at the same widths as the columns, so both switch together. The limits are
  // compared unscaled; just the result is scaled.
  const int margin = listWidth < kTwoColumns ? 14 : (listWidth < kThreeColumns ? 20 : 24);
  return qRound(scaledSize(this, margin));
}

int ReservationCardGrid::columns() const {
  return columnsFor(m_listWidth > 0 ? m_listWidth : width());
}

int ReservationCardGrid::margin() const {
  return marginFor(m_listWidth > 0 ? m_listWidth : width());
}

// Unscaled, a card with head, guests and phone takes 28 + 40 + 8 + 18 = 94. A row of tables adds
// 32 and a note 38, which makes 164.
int ReservationCardGrid::cardHeight(const ReservationCard& card) const {
  const auto s = [this](qreal n) { return scaledSize(this, n); };
  qreal height = 2 * s(kPad) + s(kHeadHeight);
  if (card.badge) height += s(kRowGap) + s(kBadgeHeight);
  height += s(kRowGap) + s(kInfoHeight);
  // Tables and deposit share one row, so either of them alone takes its full height.
  if (!card.tables.empty() || !card.deposit.isEmpty()) height += s(kRowGap) + s(kTablesHeight);
  if (!card.note.isEmpty()) height += s(kRowGap) + s(kNoteHeight);
  return qCeil(height);
}

// Leaves m_rects alone, because heightForWidth also asks about widths the widget does not have
// yet.
std::vector<QRect> ReservationCardGrid::layoutFor(int width) const {
  const int listWidth = m_listWidth > 0 ? m_listWidth : width;
  const int columns = columnsFor(listWidth);
  const int margin = marginFor(listWidth);
  const int gap = qRound(scaledSize(this, kGap));
  // For 800 wide, unscaled: two columns, margin 20 and gap 12 give (800 - 40 - 12) / 2 = 374, and
  // the second card starts at 406. The lower limit of 1 keeps a very narrow widget from getting
  // empty or negative cards.
  const int cardWidth = std::max(1, (width - 2 * margin - (columns - 1) * gap) / columns);
  std::vector<QRect> rects;
  rects.reserve(m_cards.size());
  int top = margin;
  for (std::size_t first = 0; first < m_cards.size(); first += columns) {
    const std::size_t end = std::min(m_cards.size(), first + columns);
    int rowHeight = 0;
    for (std::size_t i = first; i < end; ++i)
      rowHeight = std::max(rowHeight, cardHeight(m_cards[i]));
    for (std::size_t i = first; i < end; ++i) {
      const int column = static_cast<int>(i - first);
      rects.emplace_back(margin + column * (cardWidth + gap), top, cardWidth, rowHeight);
    }
    top += rowHeight + gap;
  }
  return rects;
}

int ReservationCardGrid::heightForWidth(int width) const {
  const std::vector<QRect> rects = layoutFor(width);
  const int margin = marginFor(m_listWidth > 0 ? m_listWidth : width);
  // QRect::bottom() is the last row of pixels inside the rectangle, hence the 1. The last card
  // speaks for its whole row, as they are equally tall. An empty grid still takes both margins.
  const int bottom = rects.empty() ? margin : rects.back().bottom() + 1;
  return bottom + margin + m_bottomSpace;
}

QSize ReservationCardGrid::sizeHint() const {
  return {width(), heightForWidth(width())};
}

void ReservationCardGrid::relayout() {
  m_rects = layoutFor(width());
  // The height may have changed with the cards, so the parent has to ask for it again; if it then
  // resizes the widget, resizeEvent comes back here with the new width.
  updateGeometry();
  update();
}

void ReservationCardGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

QRect ReservationCardGrid::cardRect(int row) const {
  // A row without a rectangle gives a null one instead of reading past the end.
  return row >= 0 && row < static_cast<int>(m_rects.size()) ? m_rects[row] : QRect();
}

// The row goes to the model as it is, so it has to be one the model holds.
const core::Reservation& ReservationCardGrid::reservationAt(int row) const {
  return m_model->at(row);
}

int ReservationCardGrid::rowAt(const QPoint& at) const {
  for (std::size_t i = 0; i < m_rects.size(); ++i) {
    if (m_rects[i].contains(at)) return static_cast<int>(i);
  }
  // The gaps and margins between cards belong to no row.
  return -1;
}

void ReservationCardGrid::mousePressEvent(QMouseEvent* event) {
  // Other buttons and presses beside the cards leave -1 and go on to QWidget, which ignores them
  // so that the parent can have them.
  m_pressed = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
  if (m_pressed < 0) QWidget::mousePressEvent(event);
}

void ReservationCardGrid::mouseReleaseEvent(QMouseEvent* event) {
  // Cleared before the tap is handled, so one press leads to one tap at most.
  const int pressed = std::exchange(m_pressed, -1);
  // Sliding to another card or off the cards before letting go cancels the tap.
  if (pressed < 0 || rowAt(event->position().toPoint()) != pressed || !m_onTap) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  // A copy: the tap may change the list that holds it.
  const core::Reservation tapped = reservationAt(pressed);
  m_onTap(tapped);
}

void ReservationCardGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (std::size_t i = 0; i < m_rects.size() && i < m_cards.size(); ++i) {
    // While scrolling, just the cards in the exposed part are painted.
    if (!m_rects[i].intersects(event->rect())) continue;
    paintCard(painter, m_rects[i], m_cards[i]);
  }
}

void ReservationCardGrid::paintCard(QPainter& p, const QRect& box,
                                    const ReservationCard& card) const {
  const auto s = [this](qreal n) { return scaledSize(this, n); };
  const ui_kit::AppColorTokens colors =
      ui_kit::AppColors::of(const_cast<ReservationCardGrid*>(this));
  // Paired with restore() at the end, so one card's pen, brush and font do not reach the next.
  p.save();
  QPainterPath shape;
  const QRectF outline = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
  shape.addRoundedRect(outline, s(12), s(12));
  p.fillPath(shape, colors.surface);
  p.setPen(QPen(colors.border, 1));
  p.drawPath(shape);

  const QRectF inner = QRectF(box).adjusted(s(kPad), s(kPad), -s(kPad), -s(kPad));
  qreal y = inner.top();

  // Who and when, the status at the right.
  const QFont chipFont = sized(font(), qRound(s(11)), QFont::DemiBold);
  // The status chip is measured first, because the name and the time get the width it leaves.
  const QSizeF chip = toneChipSize(card.status, chipFont, s(8));
  const QRectF chipBox(inner.right() - chip.width(), y, chip.width(), chip.height() + s(4));
  paintToneChip(p, chipBox, card.status, card.statusTone, chipFont);
  // Not below 0, for a status chip wider than the space beside it.
  const qreal textWidth = std::max<qreal>(0, chipBox.left() - s(8) - inner.left());
  const QFont nameFont = sized(font(), qRound(s(15)), QFont::Bold);
  p.setFont(nameFont);
  p.setPen(colors.textPrimary);
  const QFontMetricsF nameMetrics(nameFont);
  p.drawText(QRectF(inner.left(), y, textWidth, s(22)), Qt::AlignLeft | Qt::AlignVCenter,
             nameMetrics.elidedText(card.name, Qt::ElideRight, textWidth));
  const QFont smallFont = sized(font(), qRound(s(12)), QFont::Normal);
  p.setFont(smallFont);
  p.setPen(colors.textSecondary);
  p.drawText(QRectF(inner.left(), y + s(22), textWidth, s(18)), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(smallFont).elidedText(card.when, Qt::ElideRight, textWidth));
  y += s(kHeadHeight);

  if (card.badge) {
    y += s(kRowGap);
    const QFont badgeFont = sized(font(), qRound(s(12)), QFont::DemiBold);
    const qreal textW = QFontMetricsF(badgeFont).horizontalAdvance(card.badge->text);
    // Unscaled: 8 before the icon, 16 for it, 4 after it, the text and 10 at the end, so a text 60
    // wide makes a badge of 98. The text starts at 28, which is the first three together.
    const QRectF badge(inner.left(), y, s(8) + s(16) + s(4) + textW + s(10), s(kBadgeHeight));
    QPainterPath pill;
    pill.addRoundedRect(badge.adjusted(0.5, 0.5, -0.5, -0.5), s(8), s(8));
    p.fillPath(pill, card.badge->tone.background);
    p.setPen(QPen(card.badge->tone.border, 1));
    p.drawPath(pill);
    ui_kit::paintIcon(p, QRectF(badge.left() + s(8), badge.top(), s(16), badge.height()),
                      card.badge->icon, card.badge->tone.text, s(15));
    p.setFont(badgeFont);
    p.setPen(card.badge->tone.text);
    p.drawText(QRectF(badge.left() + s(28), badge.top(), textW + 1, badge.height()),
               Qt::AlignLeft | Qt::AlignVCenter, card.badge->text);
    y += s(kBadgeHeight);
  }

  // Guests and phone.
  y += s(kRowGap);
  const QFont infoFont = sized(font(), qRound(s(13)), QFont::Normal);
  const QFontMetricsF infoMetrics(infoFont);
  p.setFont(infoFont);
  qreal x = inner.left();
  ui_kit::paintIcon(p, QRectF(x, y, s(16), s(kInfoHeight)), ui_kit::Icon::people, colors.textMuted,
                    s(16));
  x += s(20);
  p.setPen(colors.textPrimary);
  p.drawText(QRectF(x, y, infoMetrics.horizontalAdvance(card.guests) + 1, s(kInfoHeight)),
             Qt::AlignLeft | Qt::AlignVCenter, card.guests);
  // The phone follows the guests' text, so its place varies from card to card; it is shortened to
  // what is left of the row.
  x += infoMetrics.horizontalAdvance(card.guests) + s(16);
  ui_kit::paintIcon(p, QRectF(x, y, s(16), s(kInfoHeight)), ui_kit::Icon::phone, colors.textMuted,
                    s(15));
  x += s(20);
  p.setPen(colors.textPrimary);
  p.drawText(
      QRectF(x, y, std::max<qreal>(0, inner.right() - x), s(kInfoHeight)),
      Qt::AlignLeft | Qt::AlignVCenter,
      infoMetrics.elidedText(card.phone, Qt::ElideRight, std::max<qreal>(0, inner.right() - x)));
  y += s(kInfoHeight);

  // Tables and the deposit.
  if (!card.tables.empty() || !card.deposit.isEmpty()) {
    y += s(kRowGap);
    const QFont depositFont = sized(font(), qRound(s(13)), QFont::Bold);
    // Measured before the tables are drawn, because the deposit keeps its place at the right and
    // the labels get the rest.
    const qreal depositWidth =
        card.deposit.isEmpty() ? 0 : QFontMetricsF(depositFont).horizontalAdvance(card.deposit);
    if (!card.deposit.isEmpty()) {
      p.setFont(depositFont);
      p.setPen(ui_kit::StatusTones::countGreen().text);
      p.drawText(QRectF(inner.right() - depositWidth - 1, y, depositWidth + 1, s(kTablesHeight)),
                 Qt::AlignRight | Qt::AlignVCenter, card.deposit);
    }
    if (!card.tables.empty()) {
      x = inner.left();
      ui_kit::paintIcon(p, QRectF(x, y, s(16), s(kTablesHeight)), ui_kit::Icon::tableRestaurant,
                        colors.textMuted, s(16));
      x += s(22);
      // Labels end 8 before the deposit, or at the card's inner edge when there is none.
      const qreal end = inner.right() - (depositWidth > 0 ? depositWidth + s(8) : 0);
      const QFont labelFont = sized(font(), qRound(s(11)), QFont::DemiBold);
      for (const QString& label : card.tables) {
        const QSizeF size = toneChipSize(label, labelFont, s(7));
        // Stops at the first label that does not fit, even if a later one is shorter, so the
        // labels shown are the first ones in order.
        if (x + size.width() > end) break;
        paintToneChip(p,
                      QRectF(x, y + (s(kTablesHeight) - size.height() - s(2)) / 2, size.width(),
                             size.height() + s(2)),
                      label, ui_kit::StatusTones::purple(), labelFont);
        x += size.width() + s(4);
      }
    }
    // Added once for the whole row, whichever of its two halves was drawn, as cardHeight counts
    // it.
    y += s(kTablesHeight);
  }

  if (!card.note.isEmpty()) {
    y += s(kRowGap);
    const ui_kit::StatusTone tone = ui_kit::StatusTones::note();
    const QRectF note(inner.left(), y, inner.width(), s(kNoteHeight));
    QPainterPath noteShape;
    noteShape.addRoundedRect(note.adjusted(0.5, 0.5, -0.5, -0.5), s(8), s(8));
    p.fillPath(noteShape, tone.background);
    p.setPen(QPen(tone.border, 1));
    p.drawPath(noteShape);
    const QFont noteFont = sized(font(), qRound(s(12)), QFont::Normal);
    p.setFont(noteFont);
    p.setPen(tone.text);
    // The side padding also sets the width the note is shortened to, so its text stays clear of
    // the rounded border.
    const QRectF text = note.adjusted(s(10), 0, -s(10), 0);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(noteFont).elidedText(card.note, Qt::ElideRight, text.width()));
  }
  p.restore();
}

}  // namespace cashier

#include "moc_reservation_card_grid.cpp"
