#pragma once

#include <memory>
#include <string_view>

#include <QCoro/QCoroTask>
#include <QObject>

#include "cashier/core/ui/window_mode_switch.h"

class QKeyEvent;

namespace cashier {

class Preferences;
class WindowPort;
enum class FullscreenApplyAction;
enum class WindowBootAction;

/// Full screen (the till's kiosk mode) or an ordinary window: restored at
/// start, switched on request, saved for the next start. `changed` is emitted
/// after every change of mode. No call ever fails: a failing window or
/// preference is logged at WARNING and leaves the mode as it was.
class WindowModeController : public WindowModeSwitch {
  Q_OBJECT

 public:
  static constexpr std::string_view kFullscreenKey = "pos.window.fullscreen";
  static constexpr std::string_view kMigratedKey = "pos.window.windowedDefault.migrated";

  /// Without a port or preferences every call only logs its failure.
  WindowModeController(std::shared_ptr<WindowPort> port, std::shared_ptr<Preferences> preferences,
                       QObject* parent = nullptr);
  ~WindowModeController() override;

  [[nodiscard]] bool isFullscreen() const override { return m_isFullscreen; }

  /// Restores the saved mode and shows the window. A till that never ran this
  /// controller opens windowed, whatever an older version saved.
  QCoro::Task<> init();
  /// Switches to the opposite of the window's own present mode.
  QCoro::Task<> toggle() override;
  /// Switches to `value`; nothing at all when that is the mode already.
  QCoro::Task<> setFullscreen(bool value);

 private:
  QCoro::Task<> apply(bool fullscreen);
  static QCoro::Task<> runBootAction(WindowPort& port, WindowBootAction action);
  static QCoro::Task<> runApplyAction(WindowPort& port, FullscreenApplyAction action,
                                      bool fullscreen);

  std::shared_ptr<WindowPort> m_port;
  std::shared_ptr<Preferences> m_preferences;
  bool m_isFullscreen = false;
};

/// A key-down of F11; repeats of a held key and releases are not.
[[nodiscard]] bool isFullscreenToggleKey(const QKeyEvent& event);

}  // namespace cashier
