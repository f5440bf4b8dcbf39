/*
 * Ties the view of shift totals to one user permission.
 */
#include "cashier/features/shifts/domain/shift_totals_access.h"

namespace cashier {

bool canViewShiftTotals(const std::optional<core::User>& user) {
  return user && user->hasPermission("finance.sessions.view_totals");
}

}  // namespace cashier
