#include "cashier/features/settings/data/qt_window_port.h"

#include <stdexcept>

#include <QRect>
#include <QScreen>

namespace cashier {

QWidget& QtWindowPort::window() const {
  if (!m_window) throw std::runtime_error("the window is gone");
  return *m_window;
}

QCoro::Task<> QtWindowPort::ensureInitialized() {
  (void)window();
  co_return;
}

QCoro::Task<> QtWindowPort::waitUntilReadyToShow(WindowOptions options) {
  QWidget& w = window();
  w.setWindowTitle(options.title);
  w.setMinimumSize(options.minimumSize);
  w.resize(options.size);
  // A top-level window is listed in the taskbar; a tool window is not.
  if (!options.listedInTaskbar) w.setWindowFlag(Qt::Tool);
  if (options.centered) co_await center();
}

QCoro::Task<> QtWindowPort::setFullScreen(bool on) {
  QWidget& w = window();
  w.setWindowState(on ? (w.windowState() | Qt::WindowFullScreen)
                      : (w.windowState() & ~Qt::WindowFullScreen));
  co_return;
}

QCoro::Task<bool> QtWindowPort::isFullScreen() {
  co_return window().isFullScreen();
}

QCoro::Task<> QtWindowPort::maximize() {
  QWidget& w = window();
  w.setWindowState(w.windowState() | Qt::WindowMaximized);
  co_return;
}

QCoro::Task<> QtWindowPort::show() {
  window().show();
  co_return;
}

QCoro::Task<> QtWindowPort::focus() {
  QWidget& w = window();
  w.raise();
  w.activateWindow();
  co_return;
}

QCoro::Task<QSize> QtWindowPort::getSize() {
  co_return window().size();
}

QCoro::Task<> QtWindowPort::setSize(QSize size) {
  QWidget& w = window();
  // Qt fits a full-screen window's surface itself; a size would only shrink it.
  if (w.windowState() & Qt::WindowFullScreen) co_return;
  // A window that was maximised before it went full screen comes back
  // maximised, where a size would not take.
  w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
  w.resize(size);
  co_return;
}

QCoro::Task<> QtWindowPort::center() {
  QWidget& w = window();
  const QScreen* screen = w.screen();
  if (screen == nullptr) throw std::runtime_error("the window has no screen");
  QRect frame = w.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  w.move(frame.topLeft());
  co_return;
}

}  // namespace cashier
