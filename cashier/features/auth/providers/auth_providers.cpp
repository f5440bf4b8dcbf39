/*
 * Defines the providers that fetch the staff list and keep the signed-in employee in step with it.
 * Both sync providers just invalidate employeesProvider, one on a timer and one on WebSocket
 * events; its loader then fetches anew, and followSignedInRights compares the outcome with the
 * signed-in user. That listener either refreshes the user's rights or strips them and locks the
 * till. The two sync providers and the rights listener yield an empty value, so they matter
 * through what they register while something watches them.
 */
#include "cashier/features/auth/providers/auth_providers.h"

#include <algorithm>
#include <utility>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/periodic_sync.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/domain/staff_rights.h"

namespace cashier::detail {

QCoro::Task<std::vector<core::User>> loadEmployees(Ref& ref) {
  // Watched before the first suspension, so a replaced API client makes the list load again.
  const auto repository = ref.watch(employeeRepositoryProvider);
  if (!repository) throw NetworkFailure("API klient hali tayyor emas");
  auto call = repository->listAll();
  Result<std::vector<core::User>> result = co_await std::move(call);
  if (!result) result.failure().raise();
  std::vector<core::User> employees = std::move(result).value();
  // Filtering keeps the server's order. Someone deactivated or moved to the kitchen drops out
  // here, which followSignedInRights then treats like a dismissal.
  std::erase_if(employees, [](const core::User& u) {
    return !u.isActive || u.role == core::UserRole::kitchen;
  });
  co_return employees;
}

std::monostate refetchStaffPeriodically(Ref& ref) {
  return runPeriodically(ref, kStaffSyncInterval, [](ProviderContainer& container) {
    container.invalidate(employeesProvider);
  });
}

std::monostate refetchStaffOnEvents(Ref& ref) {
  ProviderContainer* container = &ref.container();
  const auto events = wsTopic(ref, typeIsOneOf({"staff.updated", "catalog.updated"}));
  auto subscription = std::make_shared<StreamSubscription>(events.listen(
      [container](const core::WsMessage&) { container->invalidate(employeesProvider); }));
  // The callback shares ownership of the subscription, which keeps it alive until the provider is
  // disposed and cancels it then.
  ref.onDispose([subscription] { subscription->cancel(); });
  return {};
}

std::monostate followSignedInRights(Ref& ref) {
  ProviderContainer* container = &ref.container();
  ref.listen(
      employeesProvider,
      [container](const AsyncValue<std::vector<core::User>>& list) {
        // Only a list that has just arrived counts: one kept through a
        // refetch or a failure says nothing new.
        if (list.isLoading() || list.hasError() || !list.hasValue()) return;
        // Read rather than watched: a sign-in does not rebuild this provider, and the comparison
        // waits for a list to arrive.
        const std::optional<core::User> signedIn = container->read(currentUserProvider);
        if (!signedIn) return;
        auto& users = container->read(currentUserProvider.notifier());
        const auto found = std::find_if(list.value()->begin(), list.value()->end(),
                                        [&](const core::User& u) { return u.id == signedIn->id; });
        if (found == list.value()->end()) {
          // A dismissed employee must not go on approving: the next action
          // asks for a PIN that the server still accepts.
          if (!signedIn->permissions.empty()) {
            // Permissions go before the lock, and only if there are some left, so a second list
            // without the employee causes no further change of user.
            users.refreshFrom(core::copyWith(*signedIn, [](core::User& u) { u.permissions = {}; }));
          }
          // Runs for each fetched list that lacks the employee, even when the permissions are
          // already empty.
          container->read(idleLockProvider.notifier()).lockNow();
          return;
        }
        // Equal rights leave the user untouched, so a sync that brings nothing new does not notify
        // those who follow the current user.
        if (!sameRights(*found, *signedIn)) users.refreshFrom(*found);
      },
      true);
  return {};
}

}  // namespace cashier::detail

namespace cashier {

const Provider<std::shared_ptr<EmployeeRepository>> employeeRepositoryProvider(
    "employeeRepositoryProvider", [](Ref& ref) -> std::shared_ptr<EmployeeRepository> {
      auto api = ref.watch(apiClientProvider);
      return api ? std::make_shared<EmployeeRepository>(std::move(api)) : nullptr;
    });

const Provider<std::shared_ptr<AuthRepository>> authRepositoryProvider(
    "authRepositoryProvider", [](Ref& ref) -> std::shared_ptr<AuthRepository> {
      auto api = ref.watch(apiClientProvider);
      return api ? std::make_shared<AuthRepository>(std::move(api)) : nullptr;
    });

const FutureProvider<std::vector<core::User>> employeesProvider("employeesProvider",
                                                                detail::loadEmployees);

const Provider<std::monostate> staffPeriodicSyncProvider("staffPeriodicSyncProvider",
                                                         detail::refetchStaffPeriodically,
                                                         {.autoDispose = true});

const Provider<std::monostate> staffSyncListenerProvider("staffSyncListenerProvider",
                                                         detail::refetchStaffOnEvents,
                                                         {.autoDispose = true});

const Provider<std::monostate> currentUserRefreshProvider("currentUserRefreshProvider",
                                                          detail::followSignedInRights,
                                                          {.autoDispose = true});

}  // namespace cashier
