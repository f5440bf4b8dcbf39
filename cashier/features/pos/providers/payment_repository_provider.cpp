/*
 * Publishes the payment repository, built from the API client and a timer factory; the factory is
 * watched only once a client exists, so until then its changes do not rerun the builder.
 */
#include "cashier/features/pos/providers/payment_repository_provider.h"

#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/pos/data/payment_repository.h"

namespace cashier {

const Provider<std::shared_ptr<PaymentRepository>> paymentRepositoryProvider(
    "paymentRepositoryProvider", [](Ref& ref) -> std::shared_ptr<PaymentRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<PaymentRepository>(std::move(api), ref.watch(timerFactoryProvider));
    });

}  // namespace cashier
