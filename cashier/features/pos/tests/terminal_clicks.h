#pragma once

// The terminal fixtures' clicks and wait for a shown window, made through Qt
// Test in terminal_clicks.cpp, so that the fixtures' files do not parse it.

#include <QPoint>

class QListView;
class QWidget;

namespace cashier {

/// A left click at `at` within `widget`.
void clickAt(QWidget* widget, QPoint at);
/// A left click in the middle of row `row` of `list`.
void clickListRow(QListView* list, int row);
/// Whether `window` came up on the screen in time.
bool waitForExposed(QWidget* window);

}  // namespace cashier
