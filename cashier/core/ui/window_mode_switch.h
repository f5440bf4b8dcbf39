#pragma once

#include <memory>

#include <QCoro/QCoroTask>
#include <QObject>

#include "cashier/core/providers/provider.h"

namespace cashier {

/// Full screen or an ordinary window, as the header's switch sees it. The
/// settings feature's `WindowModeController` is the till's; `changed` is
/// emitted after every change of mode.
class WindowModeSwitch : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  [[nodiscard]] virtual bool isFullscreen() const = 0;
  /// Switches to the opposite of the window's own present mode.
  virtual QCoro::Task<> toggle() = 0;

 signals:
  void changed();
};

/// The window mode of the till. Start-up overrides it with the controller it
/// made and initialised; this fallback is windowed over no window, and its
/// switch only logs.
extern const Provider<std::shared_ptr<WindowModeSwitch>> windowModeProvider;

}  // namespace cashier
