/*
 * Gates the local fiscal service behind the tax flag and the API client, and offers its status and
 * order list as providers. Both readers watch the repository provider, so they follow a change of
 * flag or client. They turn a failed call into a plain fallback value, so their watchers need no
 * error handling for it.
 */
#include "cashier/features/fiscal/providers/fiscal_providers.h"

#include <exception>
#include <string>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "core/utils/logger.h"

namespace cashier {

const Provider<std::shared_ptr<FiscalRepository>> fiscalRepositoryProvider(
    "fiscalRepositoryProvider", [](Ref& ref) -> std::shared_ptr<FiscalRepository> {
      // A flag still loading is not on yet: no sale is fiscalised on a guess.
      const auto enabled = ref.watch(taxIntegrationEnabledProvider);
      // A flag that has no value, for instance because it is still loading, reads as off here.
      if (!enabled.value().value_or(false)) return nullptr;
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<FiscalRepository>(std::move(api));
    });

const FutureProvider<std::optional<FiscalStatus>> fiscalStatusProvider(
    "fiscalStatusProvider",
    [](Ref& ref) -> QCoro::Task<std::optional<FiscalStatus>> {
      const auto repo = ref.watch(fiscalRepositoryProvider);
      if (!repo) co_return std::nullopt;
      std::optional<FiscalStatus> status;
      try {
        status = co_await repo->status();
      } catch (...) {
        // A failed call gives the same result as having no repository, and unlike the orders read
        // it is not logged.
        status = std::nullopt;
      }
      co_return status;
    },
    {.autoDispose = true});

const FutureProvider<FiscalOrdersSnapshot> fiscalOrdersProvider(
    "fiscalOrdersProvider",
    [](Ref& ref) -> QCoro::Task<FiscalOrdersSnapshot> {
      const auto repo = ref.watch(fiscalRepositoryProvider);
      if (!repo) co_return FiscalOrdersSnapshot{};
      std::string error;
      try {
        co_return co_await repo->orders();
      } catch (...) {
        // The text is taken inside the handler, because std::current_exception() is null once the
        // handler has ended.
        error = describeError(std::current_exception());
      }
      core::Logger::get("cashier.fiscal").warning("fiscal orders read failed: " + error, error);
      co_return FiscalOrdersSnapshot{};
    },
    {.autoDispose = true});

}  // namespace cashier
