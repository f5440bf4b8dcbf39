/*
 * Builds the chain from the API client to the repository, and from there to the writer and the two
 * lists that screens watch. Because each step watches the one before, a changed client reaches
 * them all. The list builders take the repository first, wait for its answer and throw when there
 * is none to give, which their watchers see as the provider's error.
 */
#include "cashier/features/shifts/providers/cash_movement_providers.h"

#include <algorithm>
#include <utility>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/time/timer_factory_provider.h"

namespace cashier {

const Provider<std::shared_ptr<CashMovementRepository>> cashMovementRepositoryProvider(
    "cashMovementRepositoryProvider", [](Ref& ref) -> std::shared_ptr<CashMovementRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<CashMovementRepository>(std::move(api),
                                                      ref.watch(timerFactoryProvider));
    });

const Provider<std::shared_ptr<const CashMovementWriter>> cashMovementWriterProvider(
    "cashMovementWriterProvider", [](Ref& ref) -> std::shared_ptr<const CashMovementWriter> {
      // A writer is made even without a repository or a user; it refuses by itself when asked to
      // record, so callers need no null check on it.
      return std::make_shared<const CashMovementWriter>(ref.watch(cashMovementRepositoryProvider),
                                                        ref.watch(currentUserProvider));
    });

const FutureProviderFamily<CashMovementList, std::string> cashMovementsBySessionProvider(
    "cashMovementsBySessionProvider",
    [](Ref& ref, const std::string& sessionId) -> QCoro::Task<CashMovementList> {
      // Read before the wait: the Ref of a superseded build throws after it.
      const auto repository = ref.watch(cashMovementRepositoryProvider);
      if (!repository) throw NetworkFailure("Server bilan ulanish hali tayyor emas");
      // `repository` is a local of the coroutine, so it stays alive through the wait even if its
      // provider is rebuilt meanwhile.
      auto listing = repository->listBySession(sessionId);
      auto listed = co_await listing;
      if (listed.isFailure()) listed.failure().raise();
      CashMovementList movements{std::move(listed).value()};
      // Comparing b with a puts the later time first: 09:00 and 11:30 come out as 11:30, 09:00.
      // The sort is stable, so movements of the same instant keep the server's order.
      std::stable_sort(movements.items.begin(), movements.items.end(),
                       [](const core::CashMovement& a, const core::CashMovement& b) {
                         return b.occurredAt.isBefore(a.occurredAt);
                       });
      co_return movements;
    },
    {.autoDispose = true});

const FutureProvider<std::vector<core::CashMovementType>> cashMovementTypesProvider(
    "cashMovementTypesProvider",
    [](Ref& ref) -> QCoro::Task<std::vector<core::CashMovementType>> {
      const auto repository = ref.watch(cashMovementRepositoryProvider);
      if (!repository) {
        throw CashMovementTypesUnavailable(
            "Serverga ulanish yo'q — turlar ro'yxatini olib bo'lmadi");
      }
      auto listing = repository->listTypes();
      auto listed = co_await listing;
      // Carries over the message alone: a 403 with the detail "Ruxsat yo'q" reads as just that,
      // without the name of the failure's class.
      if (listed.isFailure()) throw CashMovementTypesUnavailable(listed.failure().message());
      std::vector<core::CashMovementType> types = std::move(listed).value();
      co_return types;
    },
    {.autoDispose = true});

const NotifierProvider<CashWarningNotifier> cashWarningProvider("cashWarningProvider");

}  // namespace cashier
