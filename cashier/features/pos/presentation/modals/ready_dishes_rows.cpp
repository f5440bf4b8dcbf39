/*
 * Flattens ready dishes into display strings once, then serves and paints those strings as table
 * cells or cards. readyDishRowOf builds a row and ReadyDishRowsModel stores the list.
 * ReadyDishRowDelegate paints from the stored rows by row number rather than through data(), which
 * answers only the text and key roles. Model and delegate each carry their own cards flag, so both
 * must be given the same mode. ReadyTable paints the header behind the table view and takes its
 * column widths from that view.
 */
#include "cashier/features/pos/presentation/modals/ready_dishes_rows.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QVBoxLayout>

#include "cashier/core/domain/employee_names.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_design.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/ready_tones.h"

namespace cashier {

namespace {

const QString kDash = QStringLiteral("—");

// An absent value turns into empty text, so callers decide themselves where a dash is wanted
// instead.
QString text(const std::optional<std::string>& value) {
  return value ? QString::fromStdString(*value) : QString();
}

QColor statusColor(bool whole) {
  return whole ? ui_kit::ReadyTones::wholeInTable() : ui_kit::ReadyTones::partial();
}

}  // namespace

// A dash and a blank mean different things here. The waiter is a dash when the dish has no waiter
// id or an empty one; an id for which the staff lookup yields no name leaves the cell blank.
ReadyDishRow readyDishRowOf(const ReadyDish& dish, const AppLocalizations& l10n,
                            std::span<const core::User> staff) {
  ReadyDishRow row;
  row.key = dish.key();
  if (!dish.waiterId || dish.waiterId->empty()) {
    row.waiter = kDash;
  } else {
    row.waiter = text(employeeNameFor(dish.waiterId, staff));
  }
  row.kind = orderKindLabel(l10n, dish.orderType, dish.source);
  // The label wins whatever hasTable says. Without a label, a dish that has a table gets a blank
  // and one without a table gets the dash.
  row.table = dish.tableLabel ? text(dish.tableLabel) : dish.hasTable ? QString() : kDash;
  // Number "17" reads "#17"; a missing number gives blank text, not a lone "#".
  row.order = dish.orderNumber ? QStringLiteral("#") + text(dish.orderNumber) : QString();
  row.dish = QString::fromStdString(dish.productName);
  row.whole = dish.whole;
  row.status = dish.whole ? l10n.text(readyDishTexts::kReady).toUpper()
                          : readyPartialText(l10n, dish.readyQuantity, dish.totalQuantity);
  return row;
}

// Column 5 and every number outside 0 to 4 fall to the status, so a wrong column shows a status
// rather than failing.
QString readyColumnText(const ReadyDishRow& row, int column) {
  switch (column) {
    case 0:
      return row.waiter;
    case 1:
      return row.kind;
    case 2:
      return row.table;
    case 3:
      return row.order;
    case 4:
      return row.dish;
    default:
      return row.status;
  }
}

// Qt rejects a pixel size of zero or less, so a tiny scaled size such as 0.3, which rounds to 0,
// is raised to 1.
QFont readySized(const QFont& base, double pixels, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(std::max(1, qRound(pixels)));
  font.setWeight(weight);
  return font;
}

void plainReadyView(QAbstractItemView* view) {
  view->setFrameShape(QFrame::NoFrame);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setFocusPolicy(Qt::NoFocus);
  // Per-item scrolling would jump by a whole row, which is coarse for rows 48 or 64 units tall.
  view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette white = view->palette();
  white.setColor(QPalette::Base, ui_kit::ReadyTones::white());
  view->setPalette(white);
}

// The context is both the Qt parent and the widget that sizes are scaled for. The model is kept by
// reference and must outlive any painting.
ReadyDishRowDelegate::ReadyDishRowDelegate(ReadyDishRowsModel& model, QWidget* context, bool cards)
    : QStyledItemDelegate(context), m_model(model), m_context(context), m_cards(cards) {}

// Equal rows in the same mode return early, because a model reset makes the views drop their
// state, such as the current index. The comparison covers every field of each row, the key
// included.
void ReadyDishRowsModel::setRows(std::vector<ReadyDishRow> rows, bool cards) {
  if (rows == m_rows && cards == m_cards) return;
  beginResetModel();
  m_rows = std::move(rows);
  // The mode changes inside the reset because columnCount depends on it: views must see the step
  // from six columns to one as part of the same change.
  m_cards = cards;
  endResetModel();
}

// The list is flat, so a valid parent, meaning a row asked for children, has none.
int ReadyDishRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReadyDishRowsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_cards ? 1 : kReadyColumnCount;
}

QVariant ReadyDishRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // at() throws on a row past the end instead of reading beyond the vector.
  const ReadyDishRow& row = m_rows.at(static_cast<std::size_t>(index.row()));
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return m_cards ? row.dish : readyColumnText(row, index.column());
  }
  // The key that identifies a cell or card: the card in row 3 answers "ready-card-3", while a
  // table cell takes its key from cellKey.
  if (role == Qt::UserRole) {
    return m_cards ? QStringLiteral("ready-card-") + QString::number(index.row())
                   : ReadyDishesModal::cellKey(index.column(), index.row());
  }
  return {};
}

QSize ReadyDishRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), qRound(scaledSize(m_context, m_cards ? 64 : 48))};
}

void ReadyDishRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // The index's row is used directly as a position in the model's vector. A sorting or filtering
  // proxy between view and model would therefore paint the wrong dish.
  const ReadyDishRow& row = m_model.rows().at(static_cast<std::size_t>(index.row()));
  const auto tokens = ui_kit::AppColorTokens::light();
  const auto s = [this](double n) { return scaledSize(m_context, n); };
  painter->save();
  painter->fillRect(option.rect, ui_kit::ReadyTones::white());
  painter->setPen(tokens.border);
  painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  if (m_cards) {
    const QRect inner =
        option.rect.adjusted(qRound(s(14)), qRound(s(8)), -qRound(s(14)), -qRound(s(8)));
    // Two lines share the padded card. Unscaled, a card 64 high at y 0 leaves 8 to 55 inside; the
    // first line covers 8 to 31 and the second starts at 31, each 24 high.
    const QRect first(inner.left(), inner.top(), inner.width(), inner.height() / 2);
    const QRect second(inner.left(), inner.center().y(), inner.width(), inner.height() / 2);
    const QFont status = readySized(option.font, s(14), QFont::Bold);
    // The status is measured first because it is drawn in full; the dish name gets what remains
    // and is elided. With 300 across, a status width of 81 and a gap of 12, the name has 207.
    const int statusWidth = QFontMetrics(status).horizontalAdvance(row.status) + 1;
    painter->setFont(status);
    painter->setPen(statusColor(row.whole));
    painter->drawText(first, Qt::AlignRight | Qt::AlignVCenter, row.status);
    const QFont dish = readySized(option.font, s(15), QFont::Bold);
    painter->setFont(dish);
    painter->setPen(tokens.textPrimary);
    const int dishWidth = std::max(0, first.width() - statusWidth - qRound(s(12)));
    painter->drawText(QRect(first.left(), first.top(), dishWidth, first.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(dish).elidedText(row.dish, Qt::ElideRight, dishWidth));
    const QFont meta = readySized(option.font, s(13), QFont::Normal);
    painter->setFont(meta);
    painter->setPen(tokens.textSecondary);
    painter->drawText(second, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(meta).elidedText(metaOf(row), Qt::ElideRight, second.width()));
  } else {
    const int column = index.column();
    // Dish and status, columns 4 and 5, are bold; only the status also takes its colour from
    // whether the dish is whole.
    const bool bold = column >= 4;
    const QFont font = readySized(option.font, s(14), bold ? QFont::Bold : QFont::Normal);
    painter->setFont(font);
    painter->setPen(column == 5 ? statusColor(row.whole) : tokens.textPrimary);
    // The side inset of 6 matches the one in ReadyTable::paintEvent, which keeps the cell texts
    // under their titles.
    const QRect box = option.rect.adjusted(qRound(s(6)), 0, -qRound(s(6)), 0);
    painter->drawText(
        box, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(readyColumnText(row, column), Qt::ElideRight, box.width()));
  }
  painter->restore();
}

QString ReadyDishRowDelegate::metaOf(const ReadyDishRow& row) {
  return readyDishMetaLine({row.waiter, row.kind, row.table, row.order});
}

// The top margin of 40 keeps the rows below the header band that paintEvent fills, so the two
// numbers must change together.
ReadyTable::ReadyTable(QTableView* rows, QWidget* parent, const QWidget* context)
    : QWidget(parent), m_rows(rows) {
  auto* column = new QVBoxLayout(this);
  // Clear of the rounded corners below.
  column->setContentsMargins(0, qRound(scaledSize(context, 40)), 0,
                             qRound(scaledSize(context, 16)));
  column->setSpacing(0);
  column->addWidget(rows);
}

void ReadyTable::paintEvent(QPaintEvent*) {
  const auto s = [this](double n) { return scaledSize(this, n); };
  const auto tokens = ui_kit::AppColorTokens::light();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), s(16), s(16));
  painter.fillPath(shape, ui_kit::ReadyTones::white());
  // Clipping comes before the header fill; otherwise the square header band would cover the
  // rounded top corners.
  painter.setClipPath(shape);
  const int headerHeight = qRound(s(40));
  painter.fillRect(QRect(0, 0, width(), headerHeight), tokens.background);
  const QFont font = readySized(this->font(), s(14) - 2, QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(tokens.textSecondary);
  int x = 0;
  // Titles follow the view's current column widths, and the loop stops early when fewer than six
  // titles are set. A column 100 wide at x 0 gives an unscaled title box from 6, 88 wide.
  for (int column = 0; column < kReadyColumnCount && column < titles.size(); ++column) {
    const int w = m_rows->columnWidth(column);
    const QRect box(x + qRound(s(6)), 0, w - qRound(s(12)), headerHeight);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(titles[column], Qt::ElideRight, box.width()));
    x += w;
  }
}

}  // namespace cashier
