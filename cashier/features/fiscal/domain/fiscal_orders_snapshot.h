#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "cashier/core/widgets/fiscal_badge_state.h"
#include "core/models/order.h"
#include "core/utils/date_time.h"

namespace cashier {

/// What the fiscal service knows of one order; money in integer hundredths.
struct FiscalOrderStatus {
  std::optional<std::string> status;
  std::optional<std::string> receiptSeq;
  std::optional<int64_t> saleAmount;
  std::optional<int64_t> refundedAmount;
  bool operator==(const FiscalOrderStatus&) const = default;
};

/// The fiscal statuses of the branch's orders by order id. Orders created
/// from `linkableSince` on are expected to have one; the default value is
/// the empty snapshot.
struct FiscalOrdersSnapshot {
  std::map<std::string, FiscalOrderStatus> statuses;
  std::optional<core::DateTime> linkableSince;

  /// The badge of the order's fiscal receipt. Never fails.
  [[nodiscard]] FiscalBadgeState badgeFor(const core::Order& order) const;
  /// The receipt number of the order's entry, or none.
  [[nodiscard]] std::optional<std::string> receiptSeqFor(const std::string& orderId) const;

  bool operator==(const FiscalOrdersSnapshot&) const = default;
};

}  // namespace cashier
