/*
 * Sizes and paints the rows of the receipt list from model rows and a shared look. The view asks
 * for a row's height first and paints it later, and both steps compute the layout from the row and
 * its width, so any spacing changed in one must change in the other. Order lines share one layout
 * function for this, while a combo's band repeats its paddings in the height and in the painting.
 * Shaped texts are kept per row number between paints, and rows that hold panels get only their
 * room and the card behind them.
 */
#include "cashier/features/pos/presentation/panels/receipt_row_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include "cashier/features/pos/presentation/panels/guest_group_header.h"
#include "cashier/features/pos/presentation/panels/receipt_widget_style.h"
#include "cashier/features/pos/presentation/panels/terminal_receipt_column.h"
#include "ui_kit/icons.h"
#include "ui_kit/receipt_tones.h"

namespace cashier {

namespace {

using ui_kit::ReceiptTones;

// Callers here pass a default QFont as the base, so rows take the application's font and ignore
// the one in the view's style option.
QFont fontOf(const QFont& base, double pixels, int weight) {
  return receiptFontOf(base, pixels, weight);
}

// The height of at most `lines` lines of `text` wrapped in `width`.
int wrappedHeight(const QFont& font, const QString& text, int width, int lines) {
  // The box is far taller than a text needs, so only the width forces breaks, and the result is
  // then capped. With a line spacing of 13 and a limit of 2, a text that wraps to three lines
  // measures about 39 and returns 26. A width of zero or less is measured as 1.
  const QFontMetrics metrics(font);
  const QRect box =
      metrics.boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::TextWordWrap, text);
  return qMin(box.height(), lines * metrics.lineSpacing());
}

}  // namespace

// The id getter spells out its reference return type, since a lambda would otherwise return a copy
// of the string. An empty amount gives an invalid QVariant, so a reader of that role can tell a
// row without an amount. The delegate reads whole rows through the model instead of these roles.
ReceiptRowModel::ReceiptRowModel(QObject* parent)
    : ListModelAdapter<ReceiptRow>(
          [](const ReceiptRow& row) -> const std::string& { return row.id; },
          [](const ReceiptRow& row, int role) {
            switch (role) {
              case Qt::DisplayRole:
                return QVariant(row.title);
              case receiptKeyRole:
                return QVariant(row.key);
              case receiptAmountRole:
                return row.amount.isEmpty() ? QVariant() : QVariant(row.amount);
              default:
                return QVariant();
            }
          },
          parent) {}

// Model and look are kept by reference, so both must outlive the delegate. A changed look shows at
// the next paint, but new text sizes or a new scale also need the view to ask for its size hints
// again.
ReceiptRowDelegate::ReceiptRowDelegate(ReceiptRowModel& model, const ReceiptLook& look,
                                       QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_look(look) {}

// Modifiers and notes wrap, so the height depends on the width. Painting lays out from the
// option's rectangle, so a width set here must match the one the view gives its rows, or wrapped
// text gets a height meant for another width.
QSize ReceiptRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  const ReceiptRow& row = m_model.at(index.row());
  const int width = m_width > 0 ? m_width : option.rect.width();
  return {width, heightOf(row, width)};
}

void ReceiptRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const ReceiptRow& row = m_model.at(index.row());
  // Slots belong to row numbers, not ids, so after an insertion a slot may hold another row's
  // shapes; each draw therefore passes the current text. Resize before taking the reference,
  // because growing the vector can move its elements.
  m_shaped.resize(static_cast<std::size_t>(m_model.rowCount()));
  RowShapes& shaped = m_shaped[static_cast<std::size_t>(index.row())];
  const QRect box = option.rect;
  painter->save();
  // The card's frame reaches past the row on purpose, and this clip cuts it to the row's slice.
  painter->setClipRect(box);
  if (row.inCombo) paintCard(*painter, row, box);
  switch (row.kind) {
    case ReceiptRowKind::header:
      GuestGroupHeader::paint(*painter, box,
                              {.title = row.title,
                               .amount = row.amount,
                               .active = row.active,
                               .takeaway = row.takeawayGroup},
                              m_look.tokens, m_look.k, shaped.header);
      break;
    case ReceiptRowKind::combo:
      paintComboHeader(*painter, row, box, shaped);
      break;
    case ReceiptRowKind::line:
      paintLine(*painter, row, box, shaped);
      break;
    case ReceiptRowKind::comboControls:
    case ReceiptRowKind::actions:
      break;
  }
  // A combo row has its card's edge at the end instead of this rule. For other lines paintLine
  // leaves its own rule out at a group's end, so the two never share the same pixels.
  if (row.groupEnd && !row.inCombo) {
    painter->fillRect(QRect(box.left(), box.bottom(), box.width(), 1), ReceiptTones::groupRule());
  }
  painter->restore();
}

int ReceiptRowDelegate::heightOf(const ReceiptRow& row, int width) const {
  switch (row.kind) {
    case ReceiptRowKind::header:
      return px(GuestGroupHeader::kHeight);
    case ReceiptRowKind::combo:
      // The parts are 6 above the card, 8 of padding, the taller of icon and title, and 8 below,
      // each rounded on its own as in paintComboHeader. At k = 1.5 with a title 18 high that is 9
      // + 12 + 21 + 12 = 54.
      return px(6) + px(8) +
             qMax(px(14),
                  QFontMetrics(fontOf({}, m_look.type.lineTitleSize, QFont::Bold)).height()) +
             px(8);
    case ReceiptRowKind::comboControls:
    case ReceiptRowKind::actions:
      // The panel's height is already in pixels and isn't scaled again. The extra 12 at a block's
      // end leaves room for the card's bottom edge, which paintCard draws 6 above the row's end.
      return row.widgetHeight + (row.blockEnd ? px(12) : 0);
    case ReceiptRowKind::line:
      return lineBoxes(row, QRect(0, 0, width, 0)).height;
  }
  return 0;
}

QFont ReceiptRowDelegate::titleFont() const {
  return fontOf({}, m_look.type.lineTitleSize * k(), QFont::Bold);
}

QFont ReceiptRowDelegate::detailFont() const {
  return fontOf({}, m_look.type.lineDetailSize * k(), QFont::Bold);
}

QFont ReceiptRowDelegate::totalFont() const {
  return fontOf({}, m_look.type.lineTotalSize * k(), QFont::ExtraBold);
}

QFont ReceiptRowDelegate::noteFont() const {
  return fontOf({}, m_look.type.lineNoteSize * k(), QFont::Medium);
}

// Used for both the badge's measure and its painting, so the room reserved matches what is drawn.
KitchenBadgePaint ReceiptRowDelegate::badgeOf(const ReceiptRow& row) const {
  return {row.kitchenLabel, kitchenStatusStyle(row.kitchenStatus), k()};
}

// Stacks the parts from the top down, and absent ones take no room. Only the box's left, top and
// width are read, which lets heightOf pass a box of zero height. For a plain row 400 wide at k =
// 1, left is 13, right is 399 - 16 = 383 and the content width 370; in a combo they are 33, 377
// and 344.
ReceiptRowDelegate::LineBoxes ReceiptRowDelegate::lineBoxes(const ReceiptRow& row,
                                                            const QRect& box) const {
  LineBoxes out;
  const int card = row.inCombo ? px(6) : 0;
  out.ground = QRect(box.left() + card, box.top(), box.width() - 2 * card, 0);
  const int left = box.left() + card + px(13) + (row.inCombo ? px(14) : 0);
  const int right = box.right() - card - px(16);
  const int width = qMax(0, right - left);
  const int pad = px(m_look.type.lineVerticalPadding);
  const QFontMetrics titleMetrics(titleFont());
  const QFontMetrics detailMetrics(detailFont());
  const QFontMetrics totalMetrics(totalFont());
  // A pixel or two over the measured advance keeps rounding from eliding it.
  const int totalWidth = qMin(width / 2, totalMetrics.horizontalAdvance(row.amount) + 2);
  int y = box.top() + pad;
  // The amount gets at most half the width and the title what is left after a gap of 12. With 370
  // to share and an amount box of 62, the title gets 296.
  const int textWidth = qMax(0, width - totalWidth - px(12));
  out.title = QRect(left, y, textWidth, titleMetrics.height());
  y += titleMetrics.height() + px(1);
  out.detail = QRect(left, y, textWidth, detailMetrics.height());
  y += detailMetrics.height();
  // Spans title and detail, so the amount is centred against both lines.
  out.total = QRect(right - totalWidth, out.title.top(), totalWidth, y - out.title.top());
  if (!row.kitchenLabel.isEmpty()) {
    y += px(4);
    out.badge = QPoint(left, y);
    y += badgeOf(row).size().height();
  }
  if (!row.modifiers.isEmpty()) {
    y += px(3);
    const int h = wrappedHeight(noteFont(), row.modifiers, width, 2);
    out.modifiers = QRect(left, y, width, h);
    y += h;
  }
  if (!row.note.isEmpty()) {
    y += px(3);
    const int icon = px(12);
    const int h = wrappedHeight(noteFont(), row.note, width - icon - px(4), 2);
    // At most one text line high, which keeps the icon beside the note's first line when the note
    // wraps.
    out.noteIcon = QRect(left, y, icon, qMin(h, QFontMetrics(noteFont()).height()));
    out.note = QRect(left + icon + px(4), y, width - icon - px(4), h);
    y += h;
  }
  y += pad;
  // The extra room at a card's end counts in the row's height but not in the ground, so the
  // selection fill and the line rule stop above it.
  out.height = y - box.top() + (row.blockEnd && row.inCombo ? px(12) : 0);
  out.ground.setHeight(y - box.top());
  return out;
}

void ReceiptRowDelegate::paintCard(QPainter& painter, const ReceiptRow& row,
                                   const QRect& box) const {
  const bool first = row.kind == ReceiptRowKind::combo;
  // The card is one rounded frame over the block's rows: each row draws
  // its slice, with the rounded ends only on the first and the last.
  const int top = first ? box.top() + px(6) : box.top() - px(20);
  // The overhang of 20 exceeds the corner radius of 10, so a middle row's rounded corners fall
  // outside its clip and its sides look straight.
  const int bottom = row.blockEnd ? box.bottom() - px(6) : box.bottom() + px(20);
  const QRectF frame(box.left() + px(6) + 0.5, top + 0.5, box.width() - 2 * px(6) - 1,
                     bottom - top);
  QPainterPath path;
  path.addRoundedRect(frame, 10 * k(), 10 * k());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ReceiptTones::border(), 1));
  painter.setBrush(m_look.tokens.surface);
  painter.drawPath(path);
  // Intersecting keeps the row's clip in force while the green strip is cut to the card's rounded
  // corners.
  painter.setClipPath(path, Qt::IntersectClip);
  painter.fillRect(QRectF(frame.left(), frame.top(), 3, frame.height()), ReceiptTones::green());
  painter.restore();
}

void ReceiptRowDelegate::paintComboHeader(QPainter& painter, const ReceiptRow& row,
                                          const QRect& box, RowShapes& shaped) const {
  // Undoes the paddings counted in heightOf, so the inner height is exactly the taller of icon and
  // title.
  const QRect inner = box.adjusted(px(6) + px(13), px(6) + px(8), -px(6) - px(16), -px(8));
  ui_kit::paintIcon(painter, QRectF(inner.left(), inner.top(), px(14), inner.height()),
                    ui_kit::Icon::localOffer, ReceiptTones::green(), 14 * k(), shaped.icon);
  // Combo texts keep their size whatever the settings scale.
  const QFont font = fontOf({}, m_look.type.lineTitleSize, QFont::Bold);
  painter.setFont(font);
  painter.setPen(m_look.tokens.textPrimary);
  const int amountWidth = QFontMetrics(font).horizontalAdvance(row.amount);
  const QRect name = inner.adjusted(px(14) + px(6), 0, -amountWidth - px(12), 0);
  shaped.title.draw(painter, name, Qt::AlignVCenter | Qt::AlignLeft,
                    shaped.cut.of(row.title, font, name.width()));
  shaped.amount.draw(painter, inner, Qt::AlignVCenter | Qt::AlignRight, row.amount);
}

void ReceiptRowDelegate::paintLine(QPainter& painter, const ReceiptRow& row, const QRect& box,
                                   RowShapes& shaped) const {
  const LineBoxes boxes = lineBoxes(row, box);
  const ui_kit::Brightness b = m_look.tokens.brightness;
  QColor ink = m_look.tokens.textPrimary;
  if (row.selected) {
    painter.fillRect(boxes.ground, ReceiptTones::selectedGround(b));
    painter.fillRect(QRect(boxes.ground.left(), boxes.ground.top(), 3, boxes.ground.height()),
                     ReceiptTones::green());
    ink = ReceiptTones::selectedInk(b);
  }
  const QColor secondary = ReceiptTones::secondary(m_look.tokens);
  QFont font = titleFont();
  painter.setFont(font);
  painter.setPen(ink);
  shaped.title.draw(painter, boxes.title, Qt::AlignLeft | Qt::AlignVCenter,
                    shaped.cut.of(row.title, font, boxes.title.width()));
  font = totalFont();
  painter.setFont(font);
  // Elides only when the amount was capped at half the width; otherwise its box is wider than the
  // text.
  shaped.amount.draw(
      painter, boxes.total, Qt::AlignRight | Qt::AlignVCenter,
      QFontMetrics(font).elidedText(row.amount, Qt::ElideRight, boxes.total.width()));
  font = detailFont();
  painter.setFont(font);
  painter.setPen(secondary);
  shaped.detail.draw(
      painter, boxes.detail, Qt::AlignLeft | Qt::AlignVCenter,
      QFontMetrics(font).elidedText(row.detail, Qt::ElideRight, boxes.detail.width()));
  if (!row.kitchenLabel.isEmpty()) badgeOf(row).paint(painter, boxes.badge);
  painter.setFont(noteFont());
  if (!row.modifiers.isEmpty()) {
    painter.drawText(boxes.modifiers, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     row.modifiers);
  }
  if (!row.note.isEmpty()) {
    ui_kit::paintIcon(painter, boxes.noteIcon, ui_kit::Icon::stickyNote, ReceiptTones::amberInk(),
                      12 * k());
    painter.setFont(noteFont());
    painter.setPen(ReceiptTones::amberInk());
    painter.drawText(boxes.note, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, row.note);
  }
  if (!row.groupEnd || row.inCombo) {
    painter.fillRect(QRect(boxes.ground.left(), boxes.ground.bottom(), boxes.ground.width(), 1),
                     ReceiptTones::lineRule());
  }
}

}  // namespace cashier
