/*
 * Supplies the shift repository, the signed-in user's open shift and two stores backed by the
 * preferences. The shift query watches the repository and the user, so a new client or another
 * sign-in makes it out of date. A missing repository, a missing user and a failed read all end as
 * an empty optional, so watchers cannot tell them from having no open shift.
 */
#include "cashier/features/shifts/providers/shift_providers.h"

#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/preferences_provider.h"

namespace cashier {

const Provider<std::shared_ptr<ShiftRepository>> shiftRepositoryProvider(
    "shiftRepositoryProvider", [](Ref& ref) -> std::shared_ptr<ShiftRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<ShiftRepository>(std::move(api), ref.watch(timerFactoryProvider));
    });

const FutureProvider<std::optional<core::Shift>> activeShiftQueryProvider(
    "activeShiftQueryProvider", [](Ref& ref) -> QCoro::Task<std::optional<core::Shift>> {
      // Read before the wait: the Ref of a superseded build throws after it.
      std::shared_ptr<ShiftRepository> repository = ref.watch(shiftRepositoryProvider);
      const std::optional<core::User> user = ref.watch(currentUserProvider);
      // Both values are watched before this return; leaving between the two would keep a later
      // sign-in from rebuilding the query.
      if (!repository || !user) co_return std::nullopt;
      // The waiter "w1" is asked for with "w1" in both arguments, the cashier "u2" with "u2" and
      // no waiter id.
      const std::optional<std::string> waiterId = user->role == core::UserRole::waiter
                                                      ? std::optional<std::string>(user->id)
                                                      : std::nullopt;
      auto asking = repository->getActive(user->id, waiterId);
      const auto answer = co_await asking;
      // A failed read shows no figures rather than an error.
      if (!answer) co_return std::nullopt;
      std::optional<core::Shift> shift = answer.value();
      co_return shift;
    });

const Provider<std::shared_ptr<ServerBranchStore>> serverBranchStoreProvider(
    "serverBranchStoreProvider", [](Ref& ref) -> std::shared_ptr<ServerBranchStore> {
      return std::make_shared<PrefsServerBranchStore>(ref.watch(preferencesProvider));
    });

const Provider<std::shared_ptr<DataResetEpochStore>> dataResetEpochStoreProvider(
    "dataResetEpochStoreProvider", [](Ref& ref) -> std::shared_ptr<DataResetEpochStore> {
      return std::make_shared<PrefsDataResetEpochStore>(ref.watch(preferencesProvider));
    });

}  // namespace cashier
