/*
 * Grades a ticket's wait against two limits and adds up an order's quantities, keeping no state.
 */
#include "cashier/features/queue/domain/queue_urgency.h"

namespace cashier {

QueueUrgency queueUrgencyOf(std::chrono::microseconds elapsed, std::chrono::microseconds late,
                            std::chrono::microseconds warn) {
  // Tested before the limits, so even a limit of zero leaves it normal.
  if (elapsed.count() < 0) return QueueUrgency::normal;
  if (elapsed >= late) return QueueUrgency::late;
  if (elapsed >= warn) return QueueUrgency::warn;
  return QueueUrgency::normal;
}

int64_t queueItemCountOf(const core::Order& order) {
  int64_t count = 0;
  for (const auto& item : order.items) count += item.quantity;
  return count;
}

}  // namespace cashier
