#pragma once

#include <cstdint>

#include "cashier/core/providers/provider.h"
#include "core/utils/queue_board.h"

namespace cashier {

namespace detail {
core::QueueBoard buildQueueBoardOf(Ref& ref, const core::QueueKind& kind);
int64_t buildQueueCount(Ref& ref, const core::QueueKind& kind);
int64_t buildActiveQueueCount(Ref& ref);
}  // namespace detail

/// The board every kind shows while the active orders have no value.
extern const core::QueueBoard kEmptyQueueBoard;

/// The queue board of one kind over the open orders; empty while the active
/// orders have no value.
extern const ProviderFamily<core::QueueBoard, core::QueueKind> queueBoardProvider;

/// The orders on one kind's board, its three columns together.
extern const ProviderFamily<int64_t, core::QueueKind> queueCountProvider;

/// The orders standing on the takeaway, dine-in and delivery boards together
/// (confirmed, preparing or ready); 0 while the active orders have no value.
extern const Provider<int64_t> activeQueueCountProvider;

}  // namespace cashier
