#include "cashier/features/pos/providers/customer_providers.h"

#include <memory>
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

// A found list is kept for the application's life; a failure goes once
// nothing watches it, so the same text searched again asks the server again.
const FutureProviderFamily<std::vector<core::Customer>, std::string> customerSearchProvider(
    "customerSearchProvider",
    [](Ref& ref, const std::string& query) -> QCoro::Task<std::vector<core::Customer>> {
      const auto repository = ref.watch(customerRepositoryProvider);
      if (!repository) throw NetworkFailure("API klient hali tayyor emas");
      auto kept = std::make_shared<KeepAliveLink>(ref.keepAlive());
      ref.onDispose([kept] { kept->close(); });
      auto search = repository->search(std::string(query));
      auto found = co_await std::move(search);
      if (found.isFailure()) {
        kept->close();
        found.failure().raise();
      }
      co_return std::move(found).value();
    },
    {.autoDispose = true});

}  // namespace cashier
