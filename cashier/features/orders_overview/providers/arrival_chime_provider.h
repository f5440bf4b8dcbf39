#pragma once

#include <functional>

#include "cashier/core/providers/provider.h"

namespace cashier {

/// The chime of an outside order arriving: a call returns at once and the
/// chime plays in the background; a new chime restarts the one player, so
/// chimes never overlap. A player's error is logged, never shown.
extern const Provider<std::function<void()>> arrivalChimeProvider;

}  // namespace cashier
