#pragma once

#include <optional>
#include <vector>

#include "cashier/core/providers/provider.h"
#include "core/models/room.h"

namespace cashier {

/// The rooms of the floor plan; none while the list has not loaded.
// Stands in until the floor plan's own list arrives: it never loads.
extern const Provider<std::optional<std::vector<core::Room>>> roomsProvider;

}  // namespace cashier
