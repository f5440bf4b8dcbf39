#pragma once

// windowModeProvider is cashier/core's, so that the header's switch reads it
// without this feature; the till's controller is this feature's.
#include "cashier/core/ui/window_mode_switch.h"
#include "cashier/features/settings/application/window_mode_controller.h"
