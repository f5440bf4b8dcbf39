#pragma once

#include <cstdint>
#include <optional>

#include "core/enums/order_enums.h"
#include "core/models/order.h"
#include "core/utils/date_time.h"

namespace core {
struct Room;
struct RestaurantTable;
}  // namespace core

namespace cashier {

class BranchSettings;

/// An order's money figures as the till computes them from its lines, in
/// major units of the branch currency.
struct OrderTotals {
  double subtotal = 0;
  double discount = 0;
  double serviceCharge = 0;
  double roomCharge = 0;
  double roomTimeCharge = 0;
  int64_t roomTimeMinutes = 0;
  double deliveryFee = 0;
  double total = 0;

  bool operator==(const OrderTotals&) const = default;
};

/// What the figures depend on besides the lines. Pointers may be null: no
/// table or room found, no order held.
struct OrderTotalsInputs {
  core::OrderType orderType = core::OrderType::dineIn;
  /// The discount follows the percentage when there is one, else the amount.
  std::optional<double> discountPercent = std::nullopt;
  std::optional<double> discountAmount = std::nullopt;
  const BranchSettings* settings = nullptr;
  const core::RestaurantTable* table = nullptr;
  const core::Room* room = nullptr;
  /// The order as held: its creation time starts the room time, and its
  /// stored minutes stand once the bill is settled or frozen.
  const core::Order* order = nullptr;
  core::DateTime now = {};
  bool billSettled = false;
};

/// The figures of `lines`. The discount never exceeds the lines nor drops
/// below 0, so no total below the charges reaches the server.
[[nodiscard]] OrderTotals computeOrderTotals(const core::List<core::OrderItem>& lines,
                                             const OrderTotalsInputs& inputs);

/// The share of `subtotal`, in percent, that a fixed discount of `amount`
/// takes: at most 100, and 0 without a subtotal.
[[nodiscard]] double fixedDiscountPercent(double amount, double subtotal);

/// `order` carrying `totals` (and no tax, which the server adds).
[[nodiscard]] core::Order withTotals(core::Order order, const OrderTotals& totals);

/// Whether the order's stored service charge, room charge or total is more
/// than half a cent away from `totals`.
[[nodiscard]] bool storedTotalsStale(const core::Order& order, const OrderTotals& totals);

}  // namespace cashier
