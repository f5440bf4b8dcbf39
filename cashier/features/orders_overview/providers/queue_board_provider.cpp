/*
 * Derives a queue board from the active orders and watches them, so a change there rebuilds it.
 */
#include "cashier/features/orders_overview/providers/queue_board_provider.h"

#include "cashier/features/pos/providers/active_orders_provider.h"

namespace cashier::detail {

core::QueueBoard buildQueueBoardOf(Ref& ref, const core::QueueKind& kind) {
  const auto active = ref.watch(activeOrdersProvider);
  // Must come before the dereference below: without a value there is nothing to point at.
  if (!active.hasValue()) return {};
  return core::buildQueueBoard(*active.value(), kind);
}

}  // namespace cashier::detail

namespace cashier {

const ProviderFamily<core::QueueBoard, core::QueueKind> queueBoardProvider(
    "queueBoardProvider", detail::buildQueueBoardOf);

}  // namespace cashier
