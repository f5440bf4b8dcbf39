#include "cashier/features/floor_plan/presentation/hall_layout_parts.h"

#include <QLayout>
#include <QScrollArea>

namespace cashier::hallLayout {

void clearBackground(QScrollArea* scroll) {
  QPalette palette = scroll->palette();
  palette.setColor(QPalette::Window, Qt::transparent);
  palette.setColor(QPalette::Base, Qt::transparent);
  scroll->setPalette(palette);
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
}

QScrollArea* sidewaysRow(QWidget* row) {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Swiped or wheeled sideways; a bar would eat the chips' height.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  clearBackground(scroll);
  scroll->setWidget(row);
  // The area fills what it is given; the canvas shows through.
  row->setAutoFillBackground(false);
  return scroll;
}

void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
}

}  // namespace cashier::hallLayout
