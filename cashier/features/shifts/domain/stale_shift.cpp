/*
 * Compares the accounting date of a shift with today's date, leaving the time of day out.
 */
#include "cashier/features/shifts/domain/stale_shift.h"

#include <tuple>

namespace cashier {

bool isStaleShift(const std::optional<core::Shift>& shift, const core::DateTime& now) {
  // The status must be exactly open, and a shift without an accounting date is not stale.
  if (!shift || shift->status != core::ShiftStatus::open || !shift->accountingDate) return false;
  const auto day = shift->accountingDate->civil();
  const auto today = now.civil();
  // Tuples compare year first, then month, then day, so 28 February comes before 1 March although
  // 28 is greater than 1.
  return std::tie(day.year, day.month, day.day) < std::tie(today.year, today.month, today.day);
}

}  // namespace cashier
