/*
 * Moves the window between full screen and windowed mode by running lists of actions from the
 * domain layer against a window port, one awaited step at a time. `init()` restores the saved
 * mode, while `toggle()` and `setFullscreen()` both go through `apply()`. The remembered mode
 * changes, and `changed` is emitted, only after the whole list has run. Failures, including a
 * missing port or missing preferences, travel as exceptions to the catch blocks in `init()` and
 * `apply()`, which log them.
 */
#include "cashier/features/settings/application/window_mode_controller.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include <QFuture>
#include <QKeyEvent>
#include <QSize>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/features/settings/data/window_port.h"
#include "cashier/features/settings/domain/window_mode_sequences.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.window_mode");
}

void logFailure(const std::string& prefix, const std::exception_ptr& error) {
  const std::string text = describeError(error);
  logger().warning(prefix + text, text);
}

// Turns a missing port into an exception, so it takes the same path as a window call that fails.
WindowPort& portOrThrow(const std::shared_ptr<WindowPort>& port) {
  if (!port) throw std::runtime_error("no window");
  return *port;
}

Preferences& preferencesOrThrow(const std::shared_ptr<Preferences>& preferences) {
  if (!preferences) throw std::runtime_error("no preferences");
  return *preferences;
}

}  // namespace

WindowModeController::WindowModeController(std::shared_ptr<WindowPort> port,
                                           std::shared_ptr<Preferences> preferences,
                                           QObject* parent)
    : WindowModeSwitch(parent), m_port(std::move(port)), m_preferences(std::move(preferences)) {}

WindowModeController::~WindowModeController() = default;

QCoro::Task<> WindowModeController::init() {
  const LifetimeGuard alive(this);
  // Local copies keep the port and the preferences alive across the awaits, even if the controller
  // is destroyed meanwhile. The action runners are static for the same reason, so a started
  // sequence can finish without the controller.
  const auto port = m_port;
  const auto preferences = m_preferences;
  try {
    Preferences& prefs = preferencesOrThrow(preferences);
    const std::optional<bool> saved = prefs.getBool(kFullscreenKey);
    const bool migrated = prefs.getBool(kMigratedKey).value_or(false);
    // A saved true counts only once the migration mark exists. With no mark and a saved true this
    // gives false, and both results are stored, so the next start reads mark true and mode false.
    const bool fullscreen = migrated && saved.value_or(false);
    // The values hold in memory at once; the store logs a save that fails.
    (void)prefs.setBool(std::string(kMigratedKey), true);
    (void)prefs.setBool(std::string(kFullscreenKey), fullscreen);

    // Checked after the preferences are written, so the migration is recorded even when there is
    // no window.
    WindowPort& window = portOrThrow(port);
    co_await window.ensureInitialized();
    co_await window.waitUntilReadyToShow(WindowOptions{});
    for (const WindowBootAction action : desktopBootSequence(fullscreen)) {
      co_await runBootAction(window, action);
    }
    if (!alive) co_return;
    m_isFullscreen = fullscreen;
    emit changed();
  } catch (...) {
    logFailure("window mode init xato: ", std::current_exception());
  }
}

QCoro::Task<> WindowModeController::toggle() {
  const LifetimeGuard alive(this);
  const auto port = m_port;
  // Used when the window cannot answer. The error is dropped here because `apply()` uses the same
  // port and logs its own failure.
  bool fullscreen = m_isFullscreen;
  try {
    // The window's own answer wins: it may have left full screen by other means.
    fullscreen = co_await portOrThrow(port).isFullScreen();
  } catch (...) {
  }
  if (!alive) co_return;
  // Calls `apply()` directly, since `setFullscreen()` compares with the remembered mode. If that
  // is true but the window has left full screen, the request is for true, which `setFullscreen()`
  // would ignore.
  co_await apply(!fullscreen);
}

QCoro::Task<> WindowModeController::setFullscreen(bool value) {
  if (value == m_isFullscreen) co_return;
  co_await apply(value);
}

QCoro::Task<> WindowModeController::apply(bool fullscreen) {
  const LifetimeGuard alive(this);
  const auto port = m_port;
  const auto preferences = m_preferences;
  try {
    WindowPort& window = portOrThrow(port);
    for (const FullscreenApplyAction action : desktopFullscreenApplySequence(fullscreen)) {
      co_await runApplyAction(window, action, fullscreen);
    }
    if (!alive) co_return;
    // The mode is published before it is saved, so if the preferences are missing the failure is
    // logged and the new mode still stands.
    m_isFullscreen = fullscreen;
    emit changed();
    logger().info(std::string("window fullscreen=") + (fullscreen ? "true" : "false"));
    (void)preferencesOrThrow(preferences).setBool(std::string(kFullscreenKey), fullscreen);
  } catch (...) {
    logFailure("setFullScreen xato: ", std::current_exception());
  }
}

QCoro::Task<> WindowModeController::runBootAction(WindowPort& port, WindowBootAction action) {
  switch (action) {
    case WindowBootAction::setFullScreen:
      co_await port.setFullScreen(true);
      break;
    case WindowBootAction::maximize:
      co_await port.maximize();
      break;
    case WindowBootAction::show:
      co_await port.show();
      break;
    case WindowBootAction::focus:
      co_await port.focus();
      break;
  }
}

QCoro::Task<> WindowModeController::runApplyAction(WindowPort& port, FullscreenApplyAction action,
                                                   bool fullscreen) {
  switch (action) {
    case FullscreenApplyAction::setFullScreen:
      co_await port.setFullScreen(fullscreen);
      break;
    case FullscreenApplyAction::resyncPointerSurface: {
      // A size that changes and comes back makes the window rebuild its
      // surface, so that pointer input matches the full-screen one.
      const QSize size = co_await port.getSize();
      // A window of 1920x1080 goes to 1918x1078 and back. The size is read first so that the exact
      // value can be restored.
      co_await port.setSize(QSize(size.width() - 2, size.height() - 2));
      co_await port.setSize(size);
      break;
    }
    case FullscreenApplyAction::restoreWindowedSize:
      // Returns to the default size of `WindowOptions`, not to the size the window had before full
      // screen.
      co_await port.setSize(WindowOptions{}.size);
      break;
    case FullscreenApplyAction::center:
      co_await port.center();
      break;
    case FullscreenApplyAction::show:
      co_await port.show();
      break;
  }
}

// Without the auto-repeat test, holding F11 would count as a new request at each repeat and flip
// the mode back and forth.
bool isFullscreenToggleKey(const QKeyEvent& event) {
  return event.type() == QEvent::KeyPress && event.key() == Qt::Key_F11 && !event.isAutoRepeat();
}

}  // namespace cashier

#include "moc_window_mode_controller.cpp"
