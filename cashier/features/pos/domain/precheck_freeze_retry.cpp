/*
 * Lets a refused freeze go out again when the version has moved on, the order's status still
 * permits it and the total agrees: 100.004 against 100.00 passes, 100.02 does not.
 */
#include "cashier/features/pos/domain/precheck_freeze_retry.h"

#include <cmath>

namespace cashier {

bool mayRetryPrecheckFreeze(int64_t rememberedVersion, const core::Order& serverOrder,
                            int64_t currentVersion, double expectedTotal) {
  if (rememberedVersion == currentVersion) return false;
  switch (serverOrder.status) {
    case core::OrderStatus::completed:
    case core::OrderStatus::cancelled:
    case core::OrderStatus::paymentWaiting:
      return false;
    default:
      break;
  }
  // A NaN compares false, so it never retries.
  return std::abs(serverOrder.total - expectedTotal) < 0.01;
}

}  // namespace cashier
