#pragma once

// The payloads of the printouts laid out here, line by line: {"title", "lines"},
// which the renderers print as a heading over the lines as they are. Money is
// `formatMoneyPlain` with the currency of AppConstants; times are
// dd.MM.yyyy HH:mm in the zone the time is given in.

#include <nlohmann/json_fwd.hpp>

#include "cashier/features/print/domain/print_requests.h"

namespace cashier {

[[nodiscard]] nlohmann::ordered_json refundReceiptPayload(const RefundReceiptRequest& request);
[[nodiscard]] nlohmann::ordered_json shiftOpenPayload(const ShiftOpenRequest& request);
/// The Z-report; its tax section only when the fiscal module's cash or card
/// sales are given.
[[nodiscard]] nlohmann::ordered_json shiftClosePayload(const ShiftCloseRequest& request);
[[nodiscard]] nlohmann::ordered_json testPrintPayload(const TestPrintRequest& request);

}  // namespace cashier
