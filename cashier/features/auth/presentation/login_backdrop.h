#pragma once

#include <QWidget>

namespace cashier {

/// The full-screen background of the sign-in screens, around one child.
// Stands in for the sign-in screens' backdrop: the header colour of the theme.
class LoginBackdrop : public QWidget {
  Q_OBJECT

 public:
  explicit LoginBackdrop(QWidget* child, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace cashier
