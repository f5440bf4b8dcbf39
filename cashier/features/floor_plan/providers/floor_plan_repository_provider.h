#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"

namespace cashier {

class FloorPlanRepository;

/// The floor plan's repository; none until the API client and the local
/// database exist.
// Stands in until the floor plan's own repository arrives: always none.
extern const Provider<std::shared_ptr<FloorPlanRepository>> floorPlanRepositoryProvider;

}  // namespace cashier
