#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/room.h"
#include "core/records/list.h"

#include <optional>
#include <vector>

#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/stream_provider.h"

namespace cashier {

/// The cached active rooms, refreshed from the server at each build; without
/// a repository it fails with the reason (`throwFloorPlanUnavailable`).
extern const StreamProvider<core::List<core::Room>> roomsStreamProvider;

/// The rooms as the latest list of `roomsStreamProvider`; none until it has
/// one, and none while it has failed.
extern const Provider<std::optional<std::vector<core::Room>>> roomsProvider;

}  // namespace cashier
