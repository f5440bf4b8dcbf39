/*
 * Decides from the lock, the two versions and the server's order status whether a refused items
 * patch may be sent again.
 */
#include "cashier/features/pos/domain/item_patch_retry.h"

#include "core/utils/order_policies.h"

namespace cashier {

bool mayRetryItemsPatch(int64_t sentVersion, const core::Order& serverOrder, int64_t serverVersion,
                        const core::List<core::OrderItem>& items, bool lockHeld) {
  // Equal versions mean the refusal did not come from a version gap, so resending would change
  // nothing.
  if (!lockHeld || sentVersion == serverVersion) return false;
  switch (serverOrder.status) {
    case core::OrderStatus::completed:
    case core::OrderStatus::cancelled:
      return false;
    case core::OrderStatus::paymentWaiting:
      return core::frozenPatchKeepsItems(serverOrder.items, items);
    default:
      return true;
  }
}

}  // namespace cashier
