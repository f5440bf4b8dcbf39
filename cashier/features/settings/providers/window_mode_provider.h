#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/features/settings/application/window_mode_controller.h"

namespace cashier {

/// The window mode of the till. Start-up overrides it with the controller it
/// made and initialised; this fallback is a controller that was never
/// initialised, windowed, over no window.
extern const Provider<std::shared_ptr<WindowModeController>> windowModeProvider;

}  // namespace cashier
