#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/models/order_item.h"
#include "core/utils/date_time.h"

namespace cashier {

enum class KitchenCancelDenyReason { disabled, cooking, windowExpired };

/// Whether a sent line may still lose quantity or weight; a reason exactly
/// when it may not.
struct KitchenCancelDecision {
  bool allowed = true;
  std::optional<KitchenCancelDenyReason> reason;

  [[nodiscard]] static KitchenCancelDecision allow() { return {}; }
  [[nodiscard]] static KitchenCancelDecision deny(KitchenCancelDenyReason why) {
    return {false, why};
  }
  bool operator==(const KitchenCancelDecision&) const = default;
};

/// The window used when the branch gives a negative one.
inline constexpr int64_t kDefaultKitchenCancelWindowMinutes = 5;

/// The branch's policy for one line: switched off, the kitchen already at
/// work on it, or the window since the line was created passed. A line
/// without a creation time stays cancellable while pending.
[[nodiscard]] KitchenCancelDecision evaluateKitchenCancel(bool allowKitchenCancel,
                                                          std::optional<core::DateTime> createdAt,
                                                          std::optional<std::string> itemStatus,
                                                          core::DateTime now,
                                                          int64_t windowMinutes);

/// The text that tells the cashier why.
[[nodiscard]] std::string kitchenCancelDenyMessage(KitchenCancelDenyReason reason,
                                                   int64_t windowMinutes);

/// "PENDING", "COOKING" or "READY" for a line the kitchen has received; none
/// for one it has not.
[[nodiscard]] std::optional<std::string> lineKitchenStatus(const core::OrderItem& line);

}  // namespace cashier
