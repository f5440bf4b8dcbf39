#pragma once

#include <chrono>
#include <variant>

#include "cashier/core/providers/provider.h"

namespace cashier {

inline constexpr std::chrono::seconds kPlacesSyncInterval{60};

/// While there are a WebSocket client and a repository, a refresh of the
/// rooms and then of all tables on a later turn after each "places.updated"
/// or "catalog.updated". The shell keeps it alive.
extern const Provider<std::monostate> placesSyncListenerProvider;
/// While there is a repository, the same refresh every 60 s, the first one
/// 60 s after the repository came. The shell keeps it alive.
extern const Provider<std::monostate> placesPeriodicSyncProvider;

}  // namespace cashier
