#include "cashier/features/auth/providers/auth_providers.h"

#include <algorithm>
#include <utility>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ws/ws_providers.h"

namespace cashier::detail {

QCoro::Task<std::vector<core::User>> loadEmployees(Ref& ref) {
  const auto repository = ref.watch(employeeRepositoryProvider);
  if (!repository) throw NetworkFailure("API klient hali tayyor emas");
  auto call = repository->listAll();
  Result<std::vector<core::User>> result = co_await std::move(call);
  if (!result) result.failure().raise();
  std::vector<core::User> employees = std::move(result).value();
  std::erase_if(employees, [](const core::User& u) {
    return !u.isActive || u.role == core::UserRole::kitchen;
  });
  co_return employees;
}

std::monostate refetchStaffPeriodically(Ref& ref) {
  ProviderContainer* container = &ref.container();
  std::shared_ptr<Timer> timer =
      ref.watch(timerFactoryProvider)->periodic(kStaffSyncInterval, [container] {
        container->invalidate(employeesProvider);
      });
  ref.onDispose([timer] { timer->cancel(); });
  return {};
}

std::monostate refetchStaffOnEvents(Ref& ref) {
  ProviderContainer* container = &ref.container();
  const auto events = wsTopic(ref, typeIsOneOf({"staff.updated", "catalog.updated"}));
  auto subscription = std::make_shared<StreamSubscription>(events.listen(
      [container](const core::WsMessage&) { container->invalidate(employeesProvider); }));
  ref.onDispose([subscription] { subscription->cancel(); });
  return {};
}

}  // namespace cashier::detail
