#pragma once

#include <variant>

#include "cashier/core/providers/provider.h"

namespace cashier {

// Stand in for the floor plan's syncs of rooms and tables until they arrive:
// they refresh nothing.

/// A refresh of rooms and tables on each "places.updated" or "catalog.updated".
extern const Provider<std::monostate> placesSyncListenerProvider;
/// A refresh of rooms and tables every 60 s.
extern const Provider<std::monostate> placesPeriodicSyncProvider;

}  // namespace cashier
