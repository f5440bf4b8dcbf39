#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/models/order_item.h"

namespace cashier {

/// How far the kitchen is with an order, for badges and chips.
enum class OrderKitchenPhase { nothingFired, pending, cooking, partiallyReady, allReady };

[[nodiscard]] std::string_view orderKitchenPhaseName(OrderKitchenPhase phase);

/// The kitchen's progress on one order: its fired lines by kitchen status,
/// and `plated`, the pieces reported ready on them.
struct OrderKitchenProgress {
  int64_t pending = 0;
  int64_t cooking = 0;
  int64_t ready = 0;
  int64_t plated = 0;

  /// Counts the fired lines that have a quantity (and, when weighed, a
  /// weight), one per line whatever its quantity.
  [[nodiscard]] static OrderKitchenProgress fromItems(const core::List<core::OrderItem>& items);

  [[nodiscard]] bool anythingFired() const { return pending + cooking + ready > 0; }
  [[nodiscard]] OrderKitchenPhase phase() const;
  /// The four counts and the phase, for logs.
  [[nodiscard]] std::string toString() const;

  bool operator==(const OrderKitchenProgress&) const = default;
};

/// Whether a line counts in the kitchen's progress at all: a quantity of at
/// least 1 and, for a weighed line, a weight above 0.
[[nodiscard]] inline bool countsForKitchen(const core::OrderItem& item) {
  if (item.quantity < 1) return false;
  return item.isWeighted != true || item.weight.value_or(0) > 0;
}

}  // namespace cashier
