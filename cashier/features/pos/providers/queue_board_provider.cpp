/*
 * Derives the queue figures in three steps: the active orders become one board per kind, a board
 * becomes a count, and three counts become the total. Each step watches the provider of the step
 * before it, so a change in the orders travels down the chain.
 */
#include "cashier/features/pos/providers/queue_board_provider.h"

#include "cashier/features/pos/providers/active_orders_provider.h"

namespace cashier::detail {

core::QueueBoard buildQueueBoardOf(Ref& ref, const core::QueueKind& kind) {
  const auto active = ref.watch(activeOrdersProvider);
  // A value can stand beside an error or a running reload, so the last known orders keep filling
  // the board then.
  if (!active.hasValue()) return kEmptyQueueBoard;
  return core::buildQueueBoard(*active.value(), kind);
}

int64_t buildQueueCount(Ref& ref, const core::QueueKind& kind) {
  return ref.watch(queueBoardProvider(kind)).totalCount();
}

int64_t buildActiveQueueCount(Ref& ref) {
  int64_t count = 0;
  for (const auto kind :
       {core::QueueKind::takeaway, core::QueueKind::dineIn, core::QueueKind::delivery}) {
    count += ref.watch(queueCountProvider(kind));
  }
  return count;
}

}  // namespace cashier::detail

namespace cashier {

const core::QueueBoard kEmptyQueueBoard{};

const ProviderFamily<core::QueueBoard, core::QueueKind> queueBoardProvider(
    "queueBoardProvider", detail::buildQueueBoardOf);

const ProviderFamily<int64_t, core::QueueKind> queueCountProvider("queueCountProvider",
                                                                  detail::buildQueueCount);

const Provider<int64_t> activeQueueCountProvider("activeQueueCountProvider",
                                                 detail::buildActiveQueueCount);

}  // namespace cashier
