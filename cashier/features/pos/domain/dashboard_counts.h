#pragma once

#include <cstdint>
#include <optional>

namespace cashier {

/// The live numbers of the home dashboard; a number whose source has no value
/// yet is none (shown as a dash), never 0.
struct DashboardCounts {
  std::optional<int64_t> activeOrders;
  std::optional<int64_t> takeawayOrders;
  std::optional<int64_t> deliveryOrders;
  std::optional<int64_t> freeTables;
  /// Today's reservations that are not cancelled.
  std::optional<int64_t> reservationsToday;
  /// Orders ready to serve that the signed-in employee may see.
  std::optional<int64_t> readyOrders;

  bool operator==(const DashboardCounts&) const = default;
};

}  // namespace cashier
