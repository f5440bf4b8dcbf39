/*
 * Makes changed copies of the order state: copyWith copies the whole state, lays the given values
 * over it and applies the clear flags last.
 */
#include "cashier/features/pos/domain/current_order_state.h"

#include <utility>

namespace cashier {

namespace {

template <typename T>
void take(T& field, std::optional<T>& given) {
  if (given) field = std::move(*given);
}

// Overload for fields that are optional themselves: an absent value leaves the field alone rather
// than emptying it, which is why separate clear flags exist.
template <typename T>
void take(std::optional<T>& field, std::optional<T>& given) {
  if (given) field = std::move(given);
}

}  // namespace

const CurrentOrderState& CurrentOrderState::initial() {
  // Built on the first call and shared by all later ones, so the returned reference stays valid.
  static const CurrentOrderState empty;
  return empty;
}

CurrentOrderState CurrentOrderState::copyWith(CurrentOrderChanges changes) const {
  CurrentOrderState next = *this;
  take(next.order, changes.order);
  take(next.version, changes.version);
  take(next.lockHeld, changes.lockHeld);
  take(next.lockedByOther, changes.lockedByOther);
  take(next.lockedByEmployeeName, changes.lockedByEmployeeName);
  take(next.lockExpiresAt, changes.lockExpiresAt);
  take(next.conflictedRecently, changes.conflictedRecently);
  take(next.inFlight, changes.inFlight);
  // A plain shared pointer does not fit take; null stands for left out.
  if (changes.lastError) next.lastError = std::move(changes.lastError);
  take(next.dispatchedItemIds, changes.dispatchedItemIds);
  take(next.discountPercent, changes.discountPercent);
  take(next.fixedDiscount, changes.fixedDiscount);
  take(next.paidTotal, changes.paidTotal);
  // Clearing after the assignments lets the flag win when both an error and clearError are given.
  if (changes.clearError) next.lastError = nullptr;
  if (changes.clearFixedDiscount) next.fixedDiscount.reset();
  if (changes.clearLockedByOther) {
    next.lockedByOther.reset();
    next.lockedByEmployeeName.reset();
  }
  return next;
}

}  // namespace cashier
