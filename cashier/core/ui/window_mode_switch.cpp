/*
 * Supplies the default window mode provider, whose switch reports windowed and only logs when
 * toggled.
 */
#include "cashier/core/ui/window_mode_switch.h"

#include "core/utils/logger.h"

namespace cashier {
namespace {

class DetachedWindowMode final : public WindowModeSwitch {
 public:
  [[nodiscard]] bool isFullscreen() const override { return false; }

  QCoro::Task<> toggle() override {
    // No `changed` is emitted, since the mode stays as it was; the task finishes without waiting
    // for anything.
    core::Logger::get("cashier.window_mode").warning("window mode: no window to switch");
    co_return;
  }
};

}  // namespace

const Provider<std::shared_ptr<WindowModeSwitch>> windowModeProvider(
    "windowModeProvider", [](Ref&) -> std::shared_ptr<WindowModeSwitch> {
      return std::make_shared<DetachedWindowMode>();
    });

}  // namespace cashier

#include "moc_window_mode_switch.cpp"
