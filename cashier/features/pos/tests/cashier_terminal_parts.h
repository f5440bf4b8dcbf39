#pragma once

// What the terminal's suites in cashier_terminal*_test.cpp share: as one file
// the suite took more memory to compile than a compile may take.

#include <vector>

#include "core/models/order.h"

namespace cashier::terminal_parts {

// Apart from the save suite's orderOf, which also gives the order a waiter and a total.

/// The sample order "o1" holding `lines`, of `type` and at `status`.
core::Order orderOf(std::vector<core::OrderItem> lines,
                    core::OrderType type = core::OrderType::dineIn,
                    core::OrderStatus status = core::OrderStatus::confirmed);

}  // namespace cashier::terminal_parts
