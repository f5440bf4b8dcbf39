#pragma once

#include <QEvent>
#include <QObject>

namespace test_support {

/// Counts the paints of the widgets it filters, for tests of when a change is
/// painted (with the next frame or at once).
class PaintCount : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace test_support
