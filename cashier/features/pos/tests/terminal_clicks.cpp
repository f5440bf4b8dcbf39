/*
 * Turns clicks and window waits into Qt Test calls behind plain functions; a list row is clicked
 * on the viewport, whose coordinates `visualRect` uses.
 */
#include "cashier/features/pos/tests/terminal_clicks.h"

#include <qtestmouse.h>
#include <qtestsupport_widgets.h>
#include <QListView>

namespace cashier {

void clickAt(QWidget* widget, QPoint at) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

void clickListRow(QListView* list, int row) {
  const QRect box = list->visualRect(list->model()->index(row, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

bool waitForExposed(QWidget* window) {
  return QTest::qWaitForWindowExposed(window);
}

}  // namespace cashier
