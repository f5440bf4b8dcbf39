#include "cashier/features/floor_plan/domain/floor_plan_rules.h"

#include <algorithm>

namespace cashier {

ElapsedParts splitElapsed(std::chrono::microseconds elapsed) {
  const int64_t hours = std::chrono::duration_cast<std::chrono::hours>(elapsed).count();
  const int64_t minutes = std::chrono::duration_cast<std::chrono::minutes>(elapsed).count();
  return {hours, minutes - 60 * hours};
}

std::optional<std::chrono::microseconds> tableElapsed(
    const std::vector<core::DateTime>& starts, const core::DateTime& now,
    const std::optional<core::DateTime>& occupiedSince) {
  std::optional<core::DateTime> start = occupiedSince;
  if (!start && !starts.empty()) {
    start = *std::min_element(starts.begin(), starts.end(),
                              [](const auto& a, const auto& b) { return a.isBefore(b); });
  }
  if (!start) return std::nullopt;
  return std::max(std::chrono::microseconds(0), now.difference(*start));
}

bool dineInSkipsFloorPlan(bool isWaiter, core::ServiceMode mode,
                          const std::vector<core::RestaurantTable>* tables) {
  if (isWaiter || mode == core::ServiceMode::restaurant || tables == nullptr) return false;
  return tables->empty();
}

}  // namespace cashier
