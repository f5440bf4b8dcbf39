#pragma once

#include <chrono>
#include <cstdint>

#include "core/models/order.h"

namespace cashier {

/// How long a queue ticket has waited, by the board's two limits; the
/// order of the values is the order of severity.
enum class QueueUrgency { normal, warn, late };

/// The late limit is tested first, so a warn limit at or above it never
/// shows; both limits count from their exact value on. A ticket from the
/// future (a server clock ahead of ours) is `normal`.
[[nodiscard]] QueueUrgency queueUrgencyOf(std::chrono::microseconds elapsed,
                                          std::chrono::microseconds late,
                                          std::chrono::microseconds warn);

/// The pieces of an order: its lines' quantities added up, weighed lines
/// included by their quantity.
[[nodiscard]] int64_t queueItemCountOf(const core::Order& order);

}  // namespace cashier
