/*
 * Builds the orders repository from the API client, the open database and the outbox's enqueue
 * function.
 */
#include "cashier/features/pos/providers/orders_repository_provider.h"

#include <utility>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"

namespace cashier {

namespace detail {

std::shared_ptr<OrdersRepository> buildOrdersRepository(Ref& ref) {
  auto api = ref.watch(apiClientProvider);
  auto db = watchOpenDatabase(ref);
  // Both dependencies are watched before this test, so while one is missing a change in the other
  // still reruns the builder.
  if (!api || !db) return nullptr;
  return std::make_shared<OrdersRepository>(std::move(api), std::move(db), outboxEnqueue(ref));
}

}  // namespace detail

const Provider<std::shared_ptr<OrdersRepository>> ordersRepositoryProvider(
    "ordersRepositoryProvider", detail::buildOrdersRepository);

}  // namespace cashier
