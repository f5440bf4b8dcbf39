#pragma once

#include "cashier/core/providers/provider.h"
#include "core/utils/queue_board.h"

namespace cashier {

namespace detail {
core::QueueBoard buildQueueBoardOf(Ref& ref, const core::QueueKind& kind);
}  // namespace detail

/// The queue board of one kind over the open orders; empty while the active
/// orders have no value.
extern const ProviderFamily<core::QueueBoard, core::QueueKind> queueBoardProvider;

}  // namespace cashier
