#include "cashier/features/floor_plan/domain/floor_plan_rules.h"

namespace cashier {

ElapsedParts splitElapsed(std::chrono::microseconds elapsed) {
  const int64_t hours = std::chrono::duration_cast<std::chrono::hours>(elapsed).count();
  const int64_t minutes = std::chrono::duration_cast<std::chrono::minutes>(elapsed).count();
  return {hours, minutes - 60 * hours};
}

bool dineInSkipsFloorPlan(bool isWaiter, core::ServiceMode mode,
                          const std::vector<core::RestaurantTable>* tables) {
  if (isWaiter || mode == core::ServiceMode::restaurant || tables == nullptr) return false;
  return tables->empty();
}

}  // namespace cashier
