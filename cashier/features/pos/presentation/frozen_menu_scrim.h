#pragma once

#include <QWidget>

class QLabel;

namespace cashier {

/// The dark veil over a frozen bill's menu, swallowing every tap, with its
/// card in the middle. Key: "terminal-frozen-scrim".
class FrozenMenuScrim : public QWidget {
 public:
  FrozenMenuScrim(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* m_card = nullptr;
  QLabel* m_label = nullptr;
};

}  // namespace cashier
