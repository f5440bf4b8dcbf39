/*
 * Decides whether the ready-dishes banner shows by a chain of early exits: lock, shift, dishes,
 * then acknowledgements. A provider is watched only when its step is reached, so a false answer
 * depends on no provider further down.
 */
#include "cashier/features/pos/providers/ready_banner_visible_provider.h"

#include <optional>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/pos/providers/ready_dishes_provider.h"

namespace cashier::detail {

// The ready orders are read only once the till is unlocked in an open shift.
bool buildReadyBannerVisible(Ref& ref) {
  if (ref.watch(idleLockProvider)) return false;
  const std::optional<core::Shift> shift = ref.watch(currentShiftProvider);
  if (!shift || shift->status != core::ShiftStatus::open) return false;
  const auto dishes = ref.watch(readyDishesProvider);
  // A missing value and an empty list both hide the banner, and the acknowledgements then stay
  // unwatched.
  if (!dishes.hasValue() || dishes.value()->empty()) return false;
  return readyBannerVisible(*dishes.value(), ref.watch(readyDishAckProvider));
}

}  // namespace cashier::detail

namespace cashier {

const Provider<bool> readyBannerVisibleProvider("readyBannerVisibleProvider",
                                                detail::buildReadyBannerVisible,
                                                {.autoDispose = true});

}  // namespace cashier
