#include "cashier/features/pos/providers/customer_providers.h"

#include <utility>

#include "cashier/core/errors/failure.h"
#include "cashier/core/network/api_client_provider.h"

namespace cashier {

const Provider<std::shared_ptr<CustomerRepository>> customerRepositoryProvider(
    "customerRepositoryProvider", [](Ref& ref) -> std::shared_ptr<CustomerRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<CustomerRepository>(std::move(api));
    });

const FutureProviderFamily<std::vector<core::Customer>, std::string> customerSearchProvider(
    "customerSearchProvider",
    [](Ref& ref, const std::string& query) -> QCoro::Task<std::vector<core::Customer>> {
      const auto repository = ref.watch(customerRepositoryProvider);
      if (!repository) throw NetworkFailure("API klient hali tayyor emas");
      auto found = co_await repository->search(std::string(query));
      if (found.isFailure()) found.failure().raise();
      co_return std::move(found).value();
    });

}  // namespace cashier
