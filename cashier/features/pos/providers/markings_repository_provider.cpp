/*
 * Builds the markings repository from the API client, the timer factory and the outbox, or yields
 * null without a client. The null return comes first, so until a client arrives the other two are
 * not touched.
 */
#include "cashier/features/pos/providers/markings_repository_provider.h"

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/pos/data/markings_repository.h"

namespace cashier {

const Provider<std::shared_ptr<MarkingsRepository>> markingsRepositoryProvider(
    "markingsRepositoryProvider", [](Ref& ref) -> std::shared_ptr<MarkingsRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<MarkingsRepository>(std::move(api), ref.watch(timerFactoryProvider),
                                                  outboxEnqueue(ref));
    });

}  // namespace cashier
