#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;

namespace ui_kit {
class ElidedLabel;
}

namespace cashier {

class Consumer;
class ProviderContainer;

/// Asks, on the navigator of `screen`, whether to open demo mode, and enters
/// it through the connection monitor on yes. True when demo mode was
/// entered; a tap outside the dialog counts as no, and so does a screen that
/// is gone by the answer. The show-setup flag is left as it is.
QCoro::Task<bool> confirmAndEnterDemo(QWidget* screen, ProviderContainer& container);

/// The violet strip that says demo mode is on; a tap on it offers to leave.
/// Takes no space unless the saved connection is the demo one. Its sizes are
/// fixed, not scaled.
///
/// Keys: "demo-banner", "demo-banner-text", "demo-banner-exit".
class DemoBanner : public QWidget {
  Q_OBJECT

 public:
  explicit DemoBanner(Consumer& consumer, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QCoro::Task<> _confirmExit();

  Consumer& m_consumer;
  ui_kit::ElidedLabel* m_text;
  QLabel* m_exit;
};

}  // namespace cashier
