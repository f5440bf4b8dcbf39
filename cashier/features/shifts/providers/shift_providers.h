#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/shifts/data/shift_repository.h"
#include "core/models/shift.h"

namespace cashier {

/// The shift repository; none while there is no API client.
inline const auto shiftRepositoryProvider = Provider<std::shared_ptr<ShiftRepository>>(
    "shiftRepositoryProvider", [](Ref& ref) -> std::shared_ptr<ShiftRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<ShiftRepository>(std::move(api));
    });

/// The signed-in user's open shift as the server has it: none without a
/// repository, a user or such a shift; a failed read is the provider's error.
/// Screens showing the shift's figures watch it; the terminal invalidates it
/// after each payment.
inline const auto activeShiftQueryProvider = FutureProvider<std::optional<core::Shift>>(
    "activeShiftQueryProvider", [](Ref& ref) -> QCoro::Task<std::optional<core::Shift>> {
      // Read before the wait: the Ref of a superseded build throws after it.
      std::shared_ptr<ShiftRepository> repository = ref.watch(shiftRepositoryProvider);
      const std::optional<core::User> user = ref.watch(currentUserProvider);
      if (!repository || !user) co_return std::nullopt;
      const std::optional<std::string> waiterId = user->role == core::UserRole::waiter
                                                      ? std::optional<std::string>(user->id)
                                                      : std::nullopt;
      auto asking = repository->getActive(user->id, waiterId);
      const auto answer = co_await asking;
      if (!answer) answer.failure().raise();
      std::optional<core::Shift> shift = answer.value();
      co_return shift;
    });

}  // namespace cashier
