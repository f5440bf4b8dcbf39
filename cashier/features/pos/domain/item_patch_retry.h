#pragma once

#include <cstdint>

#include "core/models/order.h"

namespace cashier {

/// Whether an items patch refused for its version may go out once more at
/// `serverVersion`: only while this till holds the edit lock, against a newer
/// version of an order still open, and for a frozen order only when the lines
/// differ from the server's in kitchen-fire progress alone.
[[nodiscard]] bool mayRetryItemsPatch(int64_t sentVersion, const core::Order& serverOrder,
                                      int64_t serverVersion,
                                      const core::List<core::OrderItem>& items, bool lockHeld);

}  // namespace cashier
