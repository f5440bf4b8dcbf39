#pragma once

// The payloads of sale receipts and pre-checks: the maps that the renderers
// lay out (printing/receipt_layout.h), and that a job sent through the server
// carries as they are.

#include <nlohmann/json_fwd.hpp>

#include "cashier/features/print/domain/print_requests.h"
#include "core/utils/date_time.h"

namespace cashier {

/// What a payload reads besides its request, read afresh for every job.
struct ReceiptPayloadContext {
  /// The branch runs in fast-food mode: receipts carry the queue ticket.
  bool fastFood = false;
  /// The branch's delivery terms have a fee above 0: a delivery order
  /// without a fee says that its delivery was free.
  bool branchChargesDelivery = false;
  /// Now; written as local time.
  core::DateTime printedAt;
};

/// The sale receipt's payload; the currency comes from AppConstants.
[[nodiscard]] nlohmann::ordered_json receiptPayload(const ReceiptRequest& request,
                                                    const ReceiptPayloadContext& context);

/// The pre-check's payload: the sale receipt's without payments, footer or
/// fiscal values, and the order's bill label beside its place.
[[nodiscard]] nlohmann::ordered_json preReceiptPayload(const PreReceiptRequest& request,
                                                       const ReceiptPayloadContext& context);

}  // namespace cashier
