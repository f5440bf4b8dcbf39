#include "cashier/features/pos/providers/orders_repository_provider.h"

#include <stdexcept>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"

namespace cashier {

namespace {

// The outbox is read, not watched: its queue changes with every entry. A
// repository call that ends after the outbox went (the container closing)
// reports that instead of touching it.
QCoro::Task<> enqueueWhileOpen(OutboxNotifier* outbox, std::weak_ptr<const void> open,
                               OutboxEntry entry) {
  const auto hold = open.lock();
  if (!hold) throw std::runtime_error("the outbox is closed");
  auto enqueuing = outbox->enqueue(std::move(entry));
  co_await enqueuing;
}

}  // namespace

namespace detail {

std::shared_ptr<OrdersRepository> buildOrdersRepository(Ref& ref) {
  auto api = ref.watch(apiClientProvider);
  auto db = watchOpenDatabase(ref);
  if (!api || !db) return nullptr;
  OutboxNotifier& outbox = ref.read(outboxProvider.notifier());
  std::weak_ptr<const void> open = outbox.holdWhileRunning();
  return std::make_shared<OrdersRepository>(
      std::move(api), std::move(db), [outbox = &outbox, open](OutboxEntry entry) {
        return enqueueWhileOpen(outbox, open, std::move(entry));
      });
}

}  // namespace detail

const Provider<std::shared_ptr<OrdersRepository>> ordersRepositoryProvider(
    "ordersRepositoryProvider", detail::buildOrdersRepository);

}  // namespace cashier
