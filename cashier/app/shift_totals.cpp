/*
 * Fetches the active shift and stores it as the shared current shift, provided the reply still
 * matches the one held then.
 */
#include "cashier/app/shift_totals.h"

#include <optional>
#include <string>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/shifts/providers/shift_providers.h"

namespace cashier {

QCoro::Task<> refreshShiftTotals(ProviderContainer& container, LifetimeGuard shown) {
  const auto shift = container.read(currentShiftProvider);
  const auto repository = container.read(shiftRepositoryProvider);
  if (!shift || !repository) co_return;
  const auto user = container.read(currentUserProvider);
  std::optional<std::string> waiterId;
  // Only a waiter's id narrows the request; for another role or no user it stays nullopt.
  if (user && user->role == core::UserRole::waiter) waiterId = user->id;
  auto asking = repository->getActive(std::nullopt, waiterId);
  const auto answer = co_await asking;
  if (!shown || !answer || !answer.value()) co_return;
  // Read again because the shift may change during the await: a reply for s1 is dropped once s2 is
  // current.
  const auto current = container.read(currentShiftProvider);
  if (!current || answer.value()->id != current->id) co_return;
  container.read(currentShiftProvider.notifier()).setState(*answer.value());
}

}  // namespace cashier
