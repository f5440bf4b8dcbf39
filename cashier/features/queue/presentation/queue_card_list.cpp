#include "cashier/features/queue/presentation/queue_card_list.h"

#include <QStyledItemDelegate>

namespace cashier {

namespace {

class QueueCardDelegate : public QStyledItemDelegate {
 public:
  QueueCardDelegate(const QueueCardList& list, QObject* parent)
      : QStyledItemDelegate(parent), m_list(list) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {qMax(option.rect.width(), m_list.viewport()->width()), m_list.heightOf(index.row())};
  }
  void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

 private:
  const QueueCardList& m_list;
};

}  // namespace

QueueCardList::QueueCardList(MakeCard make, int estimate, QWidget* parent)
    : QListView(parent),
      m_model(new Model([](const QueueCardRow& row) -> const std::string& { return row.order.id; },
                        [](const QueueCardRow&, int) { return QVariant(); }, this)),
      m_make(std::move(make)),
      m_estimate(estimate) {
  setFrameShape(QFrame::NoFrame);
  setSelectionMode(QAbstractItemView::NoSelection);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(false);
  setSpacing(0);
  setResizeMode(QListView::Adjust);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  setItemDelegate(new QueueCardDelegate(*this, this));
  // Ahead of the view's own handlers: a changed card leaves at once, so no
  // button of an old card is found or tapped.
  connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex&, int first, int last) { release(first, last, true); });
  connect(m_model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& from, const QModelIndex& to) {
            // The measure stays until the card is made again, so that a
            // repaint of the whole column does not move what is in view.
            release(from.row(), to.row(), false);
            makeVisibleCards();
          });
  connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
          [this] { release(0, m_model->rowCount() - 1, true); });
  setModel(m_model);
}

void QueueCardList::apply(const std::vector<QueueCardRow>& rows) {
  m_model->apply(rows);
  makeVisibleCards();
}

void QueueCardList::release(int first, int last, bool forget) {
  for (int r = first; r <= last && r < m_model->rowCount(); ++r) {
    const QModelIndex index = m_model->index(r, 0);
    QWidget* made = indexWidget(index);
    if (forget) m_measured.erase(m_model->at(r).order.id);
    if (!made) continue;
    setIndexWidget(index, nullptr);
    made->hide();
    made->setParent(nullptr);
    made->deleteLater();
  }
}

QWidget* QueueCardList::cardAt(int row) const {
  if (row < 0 || row >= m_model->rowCount()) return nullptr;
  return indexWidget(m_model->index(row, 0));
}

int QueueCardList::heightOf(int row) const {
  if (row < 0 || row >= m_model->rowCount()) return 0;
  const auto measured = m_measured.find(m_model->at(row).order.id);
  return measured != m_measured.end() ? measured->second : m_estimate;
}

void QueueCardList::updateGeometries() {
  QListView::updateGeometries();
  makeVisibleCards();
}

void QueueCardList::scrollContentsBy(int dx, int dy) {
  QListView::scrollContentsBy(dx, dy);
  makeVisibleCards();
}

void QueueCardList::resizeEvent(QResizeEvent* event) {
  QListView::resizeEvent(event);
  makeVisibleCards();
}

void QueueCardList::showEvent(QShowEvent* event) {
  QListView::showEvent(event);
  makeVisibleCards();
}

void QueueCardList::makeVisibleCards() {
  if (m_making || !isVisible() || viewport()->height() <= 0) return;
  m_making = true;
  bool remeasured = false;
  const QRect shown = viewport()->rect();
  QModelIndex index = indexAt(QPoint(1, 0));
  if (!index.isValid() && m_model->rowCount() > 0) index = m_model->index(0, 0);
  for (int r = index.isValid() ? index.row() : m_model->rowCount(); r < m_model->rowCount(); ++r) {
    const QModelIndex at = m_model->index(r, 0);
    if (visualRect(at).top() > shown.bottom()) break;
    if (indexWidget(at)) continue;
    const QueueCardRow& row = m_model->at(r);
    QWidget* made = m_make(row, viewport());
    if (!made) continue;
    const int height =
        made->hasHeightForWidth() ? made->heightForWidth(shown.width()) : made->sizeHint().height();
    made->resize(shown.width(), height);
    if (height != heightOf(r)) {
      m_measured[row.order.id] = height;
      remeasured = true;
    }
    setIndexWidget(at, made);
  }
  m_making = false;
  // A card that came out taller or lower than thought moves those below it.
  if (remeasured) scheduleDelayedItemsLayout();
}

}  // namespace cashier
