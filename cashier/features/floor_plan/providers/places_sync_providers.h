#pragma once

#include <variant>

#include "cashier/core/providers/provider.h"

namespace cashier {

// Stand in for the floor plan's syncs of rooms and tables until they arrive:
// they refresh nothing.

/// A refresh of rooms and tables on each "places.updated" or "catalog.updated".
inline const auto placesSyncListenerProvider = Provider<std::monostate>(
    "placesSyncListenerProvider", [](Ref&) { return std::monostate{}; }, {.autoDispose = true});
/// A refresh of rooms and tables every 60 s.
inline const auto placesPeriodicSyncProvider = Provider<std::monostate>(
    "placesPeriodicSyncProvider", [](Ref&) { return std::monostate{}; }, {.autoDispose = true});

}  // namespace cashier
