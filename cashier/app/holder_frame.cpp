/*
 * A margin-free widget that swaps its single child and owns the current one.
 */
#include "cashier/app/holder_frame.h"

#include <QVBoxLayout>

namespace cashier {

HolderFrame::HolderFrame(const QString& key, QWidget* parent) : QWidget(parent) {
  setObjectName(key);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void HolderFrame::setChild(QWidget* child) {
  // takeAt() gives up the item but not its widget, so both are deleted; null ends the loop.
  while (auto* item = layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  layout()->addWidget(child);
}

}  // namespace cashier

#include "moc_holder_frame.cpp"
