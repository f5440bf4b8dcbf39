#pragma once

#include <QColor>
#include <QWidget>

namespace cashier {

/// A widget drawn as a rounded box: its fill inside a hairline border. The
/// rows and cards of the home sheets and the bill switcher are made on it.
class OutlinedBox : public QWidget {
 public:
  explicit OutlinedBox(qreal radius, QWidget* parent = nullptr);
  OutlinedBox(QColor fill, QColor border, qreal radius, QWidget* parent = nullptr);

  void setBoxColors(QColor fill, QColor border);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_fill;
  QColor m_border;
  qreal m_radius;
};

}  // namespace cashier
