#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/restaurant_table.h"
#include "core/records/list.h"

#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"

namespace cashier {

/// The cached tables of a room (all of them for none), refreshed from the
/// server at each build; without a repository it fails with the reason
/// (`throwFloorPlanUnavailable`). While it lives, every "table.statusChanged"
/// the server pushes is written into the cache.
extern const StreamProviderFamily<core::List<core::RestaurantTable>, std::optional<std::string>>
    tablesByRoomProvider;

/// The tables of every room, as the latest list of `tablesByRoomProvider`
/// for no room; none until it has one, and none while it has failed.
extern const Provider<std::optional<std::vector<core::RestaurantTable>>> tablesProvider;

}  // namespace cashier
