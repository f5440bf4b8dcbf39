#pragma once

#include <QLineEdit>

namespace cashier {

/// The hall's search: a search icon, and a 2-wide green border while it has
/// the focus.
class HallSearchField : public QLineEdit {
 public:
  HallSearchField();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace cashier
