/*
 * Builds two plain widgets that carry the given key as object name and lay out their content
 * vertically.
 */
#include "cashier/app/stand_ins.h"

#include <QLabel>
#include <QVBoxLayout>

namespace cashier {

HolderFrame::HolderFrame(const QString& key, QWidget* parent) : QWidget(parent) {
  setObjectName(key);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void HolderFrame::setChild(QWidget* child) {
  // Deleting a layout item does not delete its widget, so the widget goes first, while the item
  // can still name it.
  while (auto* item = layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  layout()->addWidget(child);
}

StandInScreen::StandInScreen(const QString& key, const QString& text, QWidget* parent)
    : QWidget(parent) {
  setObjectName(key);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(text), 0, Qt::AlignCenter);
}

}  // namespace cashier
