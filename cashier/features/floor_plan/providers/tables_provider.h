#pragma once

#include <optional>
#include <vector>

#include "cashier/core/providers/provider.h"
#include "core/models/restaurant_table.h"

namespace cashier {

/// The tables of every room; none while the list has not loaded.
// Stands in until the floor plan's own list arrives: it never loads.
extern const Provider<std::optional<std::vector<core::RestaurantTable>>> tablesProvider;

}  // namespace cashier
