#pragma once

#include <memory>

#include "cashier/core/providers/provider.h"
#include "cashier/features/floor_plan/data/floor_plan_repository.h"

namespace cashier {

/// The floor plan's repository; none until the API client and the local
/// database exist.
// Stands in until the floor plan's own repository arrives: always none.
extern const Provider<std::shared_ptr<FloorPlanRepository>> floorPlanRepositoryProvider;

}  // namespace cashier
