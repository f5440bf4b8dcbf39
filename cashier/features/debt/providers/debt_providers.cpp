/*
 * Supplies debtor lists and ledgers from the server as providers. The API client yields a
 * repository, which both reads watch, so they start again when it changes. Without a client the
 * repository is null and the reads fail with a NetworkFailure. Failed results become exceptions,
 * which puts the provider in its error state. After a debt changes, invalidateDebtsOf() marks the
 * affected reads stale.
 */
#include "cashier/features/debt/providers/debt_providers.h"

#include <utility>

#include "cashier/core/errors/failure.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"

namespace cashier {

namespace {

std::shared_ptr<DebtRepository> requireRepository(Ref& ref) {
  auto repository = ref.watch(debtRepositoryProvider);
  if (!repository) throw NetworkFailure("Server bilan ulanish hali tayyor emas");
  return repository;
}

template <typename T>
DebtRecords<T> valueOrThrow(Result<std::vector<T>> read) {
  // raise() must not return, because the next line takes the value out of the result.
  if (!read) read.failure().raise();
  return DebtRecords<T>(std::move(read).value());
}

}  // namespace

const Provider<std::shared_ptr<DebtRepository>> debtRepositoryProvider(
    "debtRepositoryProvider", [](Ref& ref) -> std::shared_ptr<DebtRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<DebtRepository>(std::move(api), ref.watch(timerFactoryProvider));
    });

const FutureProviderFamily<DebtorSummaries, DebtListQuery, DebtListQueryHash> debtorsProvider(
    "debtorsProvider",
    [](Ref& ref, const DebtListQuery& query) -> QCoro::Task<DebtorSummaries> {
      const auto repository = requireRepository(ref);
      auto listing = repository->listDebtors(query.status, query.from, query.to);
      auto listed = co_await std::move(listing);
      co_return valueOrThrow(std::move(listed));
    },
    {.autoDispose = true});

const FutureProviderFamily<DebtLedger, std::string> debtorHistoryProvider(
    "debtorHistoryProvider",
    [](Ref& ref, const std::string& debtorId) -> QCoro::Task<DebtLedger> {
      const auto repository = requireRepository(ref);
      auto reading = repository->history(debtorId);
      auto read = co_await std::move(reading);
      co_return valueOrThrow(std::move(read));
    },
    {.autoDispose = true});

// Drops the lists under every filter, since a repayment can move a debtor from open to settled,
// but only this debtor's ledger.
void invalidateDebtsOf(ProviderContainer& container, const std::string& debtorId) {
  container.invalidate(debtorsProvider);
  container.invalidate(debtorHistoryProvider(debtorId));
}

}  // namespace cashier
