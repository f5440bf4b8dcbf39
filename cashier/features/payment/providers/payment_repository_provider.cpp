/*
 * Builds the payments repository from the watched API client and timer factory, and yields null
 * without a client, which readers must allow for.
 */
#include "cashier/features/payment/providers/payment_repository_provider.h"

namespace cashier {

const Provider<std::shared_ptr<PaymentRepository>> paymentRepositoryProvider(
    "paymentRepositoryProvider", [](Ref& ref) -> std::shared_ptr<PaymentRepository> {
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<PaymentRepository>(std::move(api), ref.watch(timerFactoryProvider));
    });

}  // namespace cashier
