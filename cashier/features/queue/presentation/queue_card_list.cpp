#include "cashier/features/queue/presentation/queue_card_list.h"

namespace cashier {

QueueCardList::QueueCardList(MakeCard make, int estimate, QWidget* parent)
    // The measure stays until the card is made again, so that a repaint of
    // the whole column does not move what is in view.
    : ui_kit::LazyRowListView(false, parent),
      m_model(new Model([](const QueueCardRow& row) -> const std::string& { return row.order.id; },
                        [](const QueueCardRow&, int) { return QVariant(); }, this)),
      m_make(std::move(make)),
      m_estimate(estimate) {
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  setRowModel(m_model);
}

void QueueCardList::apply(const std::vector<QueueCardRow>& rows) {
  m_model->apply(rows);
  makeVisibleRows();
}

std::string QueueCardList::rowKey(int row) const {
  return m_model->at(row).order.id;
}

QWidget* QueueCardList::makeRow(int row, QWidget* parent) {
  return m_make(m_model->at(row), parent);
}

int QueueCardList::estimatedHeight(int) const {
  return m_estimate;
}

}  // namespace cashier
