#pragma once

#include <cstdint>

#include "core/models/order.h"

namespace cashier {

/// Whether a freeze for payment refused for its version may go out once more:
/// the order moved on (`rememberedVersion` is not `currentVersion`), is still
/// open and not frozen yet, and its total is that of the pre-check, less than
/// 0.01 apart from `expectedTotal`.
[[nodiscard]] bool mayRetryPrecheckFreeze(int64_t rememberedVersion, const core::Order& serverOrder,
                                          int64_t currentVersion, double expectedTotal);

}  // namespace cashier
