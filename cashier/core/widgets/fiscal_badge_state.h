#pragma once

namespace cashier {

/// What an order's badge says of its fiscal receipt.
enum class FiscalBadgeState { fiscalized, pending, missing, refunded, partiallyRefunded, unknown };

}  // namespace cashier
