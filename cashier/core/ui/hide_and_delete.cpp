#include "cashier/core/ui/hide_and_delete.h"

#include <QWidget>

namespace cashier {

void hideAndDeleteLater(QWidget* widget) {
  widget->hide();
  // Outside its parent, its destruction finds nothing there to repaint.
  if (QWidget* parent = widget->parentWidget(); parent != nullptr && !widget->isWindow()) {
    widget->move(parent->width(), parent->height());
  }
  widget->deleteLater();
}

}  // namespace cashier
