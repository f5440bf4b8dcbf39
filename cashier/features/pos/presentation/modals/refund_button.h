#pragma once

#include <functional>

#include <QTimer>
#include <QWidget>

namespace cashier {

/// The orange refund button: a tap, and a double tap when one is given, in
/// which case a single tap counts only once the double-tap interval passed.
class RefundButton : public QWidget {
 public:
  RefundButton(std::function<void()> onTap, std::function<void()> onDoubleTap, qreal height,
               qreal fontSize, QWidget* parent = nullptr);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::function<void()> m_onTap;
  std::function<void()> m_onDoubleTap;
  qreal m_height;
  qreal m_fontSize;
  QTimer m_single;
  bool m_swallowRelease = false;
};

}  // namespace cashier
