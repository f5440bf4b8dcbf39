#pragma once

#include <variant>

#include "cashier/core/providers/provider.h"

namespace cashier {

/// While there is a WebSocket client, every message whose type begins with
/// "reservation." refreshes `kReservationSurfaceProviders` on a later turn.
/// The shell keeps it alive.
extern const Provider<std::monostate> reservationSyncListenerProvider;

}  // namespace cashier
