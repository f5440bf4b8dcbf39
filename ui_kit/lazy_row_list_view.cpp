/*
 * Shows a model's rows as real widgets but makes them only once they scroll into view. The
 * delegate gives the list a height for each row, at first perhaps an estimate; makeVisibleRows
 * builds the widgets in sight, measures them and asks for a new layout when a height was wrong.
 * Layout, scrolling, resizing and showing all lead there, and model changes release the widgets
 * they touch.
 */
#include "ui_kit/lazy_row_list_view.h"

#include <QAbstractItemModel>
#include <QStyledItemDelegate>

namespace ui_kit {

namespace {

// Sizes the rows and paints nothing: each row's widget paints itself.
class LazyRowDelegate : public QStyledItemDelegate {
 public:
  LazyRowDelegate(const LazyRowListView& view, QObject* parent)
      : QStyledItemDelegate(parent), m_view(view) {}
  // Asks the view at each layout, so a newly measured height counts from the next one on.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {qMax(option.rect.width(), m_view.viewport()->width()), m_view.heightOf(index.row())};
  }
  void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

 private:
  const LazyRowListView& m_view;
};

}  // namespace

LazyRowListView::LazyRowListView(bool forgetOnChange, QWidget* parent)
    : QListView(parent), m_forgetOnChange(forgetOnChange) {
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(false);
  setSpacing(0);
  // A scroll bar that comes or goes lays the rows out again at the new width.
  setResizeMode(QListView::Adjust);
  setItemDelegate(new LazyRowDelegate(*this, this));
}

void LazyRowListView::setRowModel(QAbstractItemModel* model) {
  m_rows = model;
  // Ahead of the view's own handlers: a row's widget leaves at once.
  connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex&, int first, int last) { release(first, last, true); });
  connect(model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to) {
            release(from.row(), to.row(), m_forgetOnChange);
            makeVisibleRows();
          });
  // Runs before the reset, while the model still has the old rows and their keys.
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
          [this] { release(0, m_rows->rowCount() - 1, true); });
  setModel(model);
}

std::optional<int> LazyRowListView::fixedHeight(int) const {
  return std::nullopt;
}

int LazyRowListView::measure(const QWidget& made, int width) const {
  return made.hasHeightForWidth() ? made.heightForWidth(width) : made.sizeHint().height();
}

// With forget set, the measured height goes too, even for a row without a widget. It must run
// while the rows still exist, since rowKey is asked for each.
void LazyRowListView::release(int first, int last, bool forget) {
  for (int r = first; r <= last && r < m_rows->rowCount(); ++r) {
    const QModelIndex index = m_rows->index(r, 0);
    QWidget* made = indexWidget(index);
    if (forget) m_measured.erase(rowKey(r));
    if (!made) continue;
    setIndexWidget(index, nullptr);
    made->hide();
    made->setParent(nullptr);
    // Deleted later, because the change may come from a handler of this very widget.
    made->deleteLater();
  }
}

QWidget* LazyRowListView::rowWidget(int row) const {
  if (!m_rows || row < 0 || row >= m_rows->rowCount()) return nullptr;
  return indexWidget(m_rows->index(row, 0));
}

int LazyRowListView::madeRows() const {
  int made = 0;
  for (int r = 0; m_rows && r < m_rows->rowCount(); ++r) made += rowWidget(r) ? 1 : 0;
  return made;
}

// A fixed height wins over a measured one, and that over the estimate. A row out of range has
// height 0.
int LazyRowListView::heightOf(int row) const {
  if (!m_rows || row < 0 || row >= m_rows->rowCount()) return 0;
  if (const std::optional<int> fixed = fixedHeight(row)) return *fixed;
  const auto measured = m_measured.find(rowKey(row));
  return measured != m_measured.end() ? measured->second : estimatedHeight(row);
}

void LazyRowListView::updateGeometries() {
  QListView::updateGeometries();
  makeVisibleRows();
}

void LazyRowListView::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  makeVisibleRows();
}

void LazyRowListView::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  makeVisibleRows();
}

void LazyRowListView::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  makeVisibleRows();
}

void LazyRowListView::makeVisibleRows() {
  // m_making stops a second run from starting inside the first, as placing a widget can lead back
  // here.
  if (!m_rows || m_making || !isVisible() || viewport()->height() <= 0) return;
  m_making = true;
  bool remeasured = false;
  const QRect shown = viewport()->rect();
  QModelIndex index = indexAt(QPoint(1, 0));
  // With no row found at the top edge, the search starts from the first row.
  if (!index.isValid() && m_rows->rowCount() > 0) index = m_rows->index(0, 0);
  for (int r = index.isValid() ? index.row() : m_rows->rowCount(); r < m_rows->rowCount(); ++r) {
    const QModelIndex at = m_rows->index(r, 0);
    if (visualRect(at).top() > shown.bottom()) break;
    // Rows already made are skipped, so repeated calls settle.
    if (indexWidget(at)) continue;
    QWidget* made = makeRow(r, viewport());
    if (!made) continue;
    const int height = measure(*made, shown.width());
    made->resize(shown.width(), height);
    // A row estimated at 48 that measures 72 is stored as 72, and the rows below move down by 24.
    if (!fixedHeight(r) && height != heightOf(r)) {
      m_measured[rowKey(r)] = height;
      remeasured = true;
    }
    setIndexWidget(at, made);
  }
  m_making = false;
  // A row that came out taller or lower than thought moves those below it.
  if (remeasured) scheduleDelayedItemsLayout();
}

}  // namespace ui_kit
