#pragma once

#include <QPointer>
#include <QWidget>

#include "cashier/features/settings/data/window_port.h"

namespace cashier {

/// The window port over a top-level widget. Calls on a window that is gone
/// throw.
class QtWindowPort final : public WindowPort {
 public:
  explicit QtWindowPort(QWidget* window) : m_window(window) {}

  QCoro::Task<> ensureInitialized() override;
  QCoro::Task<> waitUntilReadyToShow(WindowOptions options) override;
  QCoro::Task<> setFullScreen(bool on) override;
  QCoro::Task<bool> isFullScreen() override;
  QCoro::Task<> maximize() override;
  QCoro::Task<> show() override;
  QCoro::Task<> focus() override;
  QCoro::Task<QSize> getSize() override;
  QCoro::Task<> setSize(QSize size) override;
  QCoro::Task<> center() override;

 private:
  QWidget& window() const;

  QPointer<QWidget> m_window;
};

}  // namespace cashier
