#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"

#include "cashier/features/floor_plan/data/floor_plan_repository.h"

namespace cashier {

const Provider<std::shared_ptr<FloorPlanRepository>> floorPlanRepositoryProvider(
    "floorPlanRepositoryProvider",
    [](Ref&) -> std::shared_ptr<FloorPlanRepository> { return nullptr; });

}  // namespace cashier
