#include "cashier/features/pos/providers/queue_board_provider.h"

#include "cashier/features/pos/providers/active_orders_provider.h"

namespace cashier::detail {

core::QueueBoard buildQueueBoardOf(Ref& ref, const core::QueueKind& kind) {
  const auto active = ref.watch(activeOrdersProvider);
  if (!active.hasValue()) return {};
  return core::buildQueueBoard(*active.value(), kind);
}

int64_t buildActiveQueueCount(Ref& ref) {
  int64_t count = 0;
  for (const auto kind :
       {core::QueueKind::takeaway, core::QueueKind::dineIn, core::QueueKind::delivery}) {
    count += ref.watch(queueBoardProvider(kind)).totalCount();
  }
  return count;
}

}  // namespace cashier::detail

namespace cashier {

const ProviderFamily<core::QueueBoard, core::QueueKind> queueBoardProvider(
    "queueBoardProvider", detail::buildQueueBoardOf);

const Provider<int64_t> activeQueueCountProvider("activeQueueCountProvider",
                                                 detail::buildActiveQueueCount);

}  // namespace cashier
