#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace cashier {

/// What the window is given before it is first shown.
struct WindowOptions {
  QSize size{1280, 800};
  bool centered = true;
  QSize minimumSize{800, 600};
  bool listedInTaskbar = true;
  QString title = QStringLiteral("Ravelt Cashier");
};

/// The desktop window manager as the window mode drives it: the till's one
/// top-level window. Every call may fail by throwing.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  virtual QCoro::Task<> ensureInitialized() = 0;
  /// Ends once the window can be shown, with `options` applied.
  virtual QCoro::Task<> waitUntilReadyToShow(WindowOptions options) = 0;
  virtual QCoro::Task<> setFullScreen(bool on) = 0;
  virtual QCoro::Task<bool> isFullScreen() = 0;
  virtual QCoro::Task<> maximize() = 0;
  virtual QCoro::Task<> show() = 0;
  virtual QCoro::Task<> focus() = 0;
  virtual QCoro::Task<QSize> getSize() = 0;
  virtual QCoro::Task<> setSize(QSize size) = 0;
  /// Moves the window to the centre of its screen.
  virtual QCoro::Task<> center() = 0;
};

}  // namespace cashier
