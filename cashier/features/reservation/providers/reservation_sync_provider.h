#pragma once

#include <variant>

#include "cashier/core/providers/provider.h"

namespace cashier {

/// Invalidates the reservation views on each "reservation." event.
// Stands in until the reservation views arrive: there is nothing to invalidate.
extern const Provider<std::monostate> reservationSyncListenerProvider;

}  // namespace cashier
