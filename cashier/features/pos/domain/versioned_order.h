#pragma once

#include <cstdint>

#include "core/models/order.h"

namespace cashier {

/// An order with the server's concurrency counter for it.
struct VersionedOrder {
  core::Order order;
  int64_t version = 0;
};

}  // namespace cashier
