/*
 * Tallies an order's kitchen lines and reduces the tallies to one phase. fromItems makes a single
 * pass over the lines, phase derives its answer from the counts on each call, and toString prints
 * both. No phase is stored, so it follows the counts even after a caller changes them.
 */
#include "cashier/features/floor_plan/domain/order_kitchen_progress.h"

#include <algorithm>

namespace cashier {

std::string_view orderKitchenPhaseName(OrderKitchenPhase phase) {
  switch (phase) {
    case OrderKitchenPhase::nothingFired:
      return "nothingFired";
    case OrderKitchenPhase::pending:
      return "pending";
    case OrderKitchenPhase::cooking:
      return "cooking";
    case OrderKitchenPhase::partiallyReady:
      return "partiallyReady";
    case OrderKitchenPhase::allReady:
      return "allReady";
  }
  return "pending";
}

OrderKitchenProgress OrderKitchenProgress::fromItems(const core::List<core::OrderItem>& items) {
  OrderKitchenProgress progress;
  for (const auto& item : items) {
    if (!countsForKitchen(item) || !item.isFiredToKitchen()) continue;
    const std::string status = core::normalizeKitchenStatus(item.itemStatus);
    if (status == core::kKitchenReady) {
      ++progress.ready;
    } else if (status == core::kKitchenCooking) {
      ++progress.cooking;
    } else {
      // Any word other than ready or cooking lands here, so an unknown status counts as pending.
      ++progress.pending;
    }
    // The cap works line by line: 2 fired with 3 ready adds 2. A line still cooking adds its ready
    // pieces too.
    if (item.firedQuantity >= 1 && item.readyQuantity > 0) {
      progress.plated += std::min(item.firedQuantity, item.readyQuantity);
    }
  }
  return progress;
}

OrderKitchenPhase OrderKitchenProgress::phase() const {
  if (!anythingFired()) return OrderKitchenPhase::nothingFired;
  if (pending + cooking == 0) return OrderKitchenPhase::allReady;
  // One cooking line with 1 piece plated is partiallyReady although ready is 0, so this test comes
  // before the one for cooking.
  if (ready > 0 || plated > 0) return OrderKitchenPhase::partiallyReady;
  return cooking > 0 ? OrderKitchenPhase::cooking : OrderKitchenPhase::pending;
}

std::string OrderKitchenProgress::toString() const {
  return "OrderKitchenProgress(pending: " + std::to_string(pending) +
         ", cooking: " + std::to_string(cooking) + ", ready: " + std::to_string(ready) +
         ", plated: " + std::to_string(plated) +
         ", phase: " + std::string(orderKitchenPhaseName(phase())) + ")";
}

}  // namespace cashier
