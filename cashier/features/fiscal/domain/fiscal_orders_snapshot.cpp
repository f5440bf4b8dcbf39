/*
 * Derives an order's badge and receipt number from the snapshot by looking its id up in the status
 * map. The badge is decided in steps: the order's source, then whether an entry exists, then its
 * status and refunded sum.
 */
#include "cashier/features/fiscal/domain/fiscal_orders_snapshot.h"

#include "core/utils/order_policies.h"

namespace cashier {

namespace {

// A refund within this many hundredths of the sale counts as the whole sale.
constexpr int64_t kRefundMargin = 100;

}  // namespace

FiscalBadgeState FiscalOrdersSnapshot::badgeFor(const core::Order& order) const {
  if (!core::weIssueFiscalReceipt(order.source)) return FiscalBadgeState::unknown;
  const auto found = statuses.find(order.id);
  if (found == statuses.end()) {
    // An order created exactly at linkableSince already counts as missing its receipt.
    if (linkableSince && !order.createdAt.isBefore(*linkableSince)) {
      return FiscalBadgeState::missing;
    }
    return FiscalBadgeState::unknown;
  }
  const FiscalOrderStatus& entry = found->second;
  const std::string status = entry.status.value_or("");
  if (status == "SUCCESS") {
    if (entry.refundedAmount.value_or(0) > 0) {
      // For a sale of 100000, a refund of 99899 is partial and 99900 is whole. Without a sale
      // amount a whole refund cannot be established, so it stays partial.
      if (!entry.saleAmount || *entry.refundedAmount < *entry.saleAmount - kRefundMargin) {
        return FiscalBadgeState::partiallyRefunded;
      }
      return FiscalBadgeState::refunded;
    }
    return FiscalBadgeState::fiscalized;
  }
  if (status == "PENDING") return FiscalBadgeState::pending;
  return FiscalBadgeState::missing;
}

std::optional<std::string> FiscalOrdersSnapshot::receiptSeqFor(const std::string& orderId) const {
  const auto found = statuses.find(orderId);
  if (found == statuses.end()) return std::nullopt;
  return found->second.receiptSeq;
}

}  // namespace cashier
