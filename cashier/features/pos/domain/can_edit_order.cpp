/*
 * Settles the right to edit by ownership first; the permission matters only when a non-empty
 * waiter id differs from the user's.
 */
#include "cashier/features/pos/domain/can_edit_order.h"

namespace cashier {

bool canEditOrder(const std::optional<core::User>& user,
                  const std::optional<std::string>& waiterId) {
  if (!user) return false;
  if (waiterId && !waiterId->empty() && *waiterId != user->id) {
    return user->hasPermission(kEditOthersOrdersPermission);
  }
  return true;
}

}  // namespace cashier
