#include "cashier/features/floor_plan/domain/floor_plan_rules.h"

namespace cashier {

ElapsedParts splitElapsed(std::chrono::microseconds elapsed) {
  const int64_t hours = std::chrono::duration_cast<std::chrono::hours>(elapsed).count();
  const int64_t minutes = std::chrono::duration_cast<std::chrono::minutes>(elapsed).count();
  return {hours, minutes - 60 * hours};
}

}  // namespace cashier
