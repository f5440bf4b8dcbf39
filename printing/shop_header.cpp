/*
 * Attaches a shop header to receipts, pre-receipts and kitchen tickets, either kept beside the
 * payload or merged into it, and formats a place with its bill label.
 */
#include "printing/shop_header.h"

#include <utility>

#include <nlohmann/json.hpp>

namespace printing {

// Works on a copy, so the caller's job stays as it was.
PrintJob withShopHeader(const PrintJob& job, nlohmann::ordered_json header) {
  PrintJob shared = job;
  shareShopHeader(shared, sharePayload(std::move(header)));
  return shared.withHeaderMerged();
}

void shareShopHeader(PrintJob& job, core::SharedJsonObject header) {
  const bool takesHeader = job.type == PrintJobType::receipt ||
                           job.type == PrintJobType::preReceipt ||
                           job.type == PrintJobType::kitchenTicket;
  if (!takesHeader || !header || !header->is_object() || header->empty()) return;
  // Merging the earlier header first keeps it from being lost when the new one takes its slot.
  if (job.header) job = job.withHeaderMerged();
  if (job.payloadJson().is_object()) job.header = std::move(header);
}

// "Table 5" and "B" give "Table 5 (B)"; either one alone prints without brackets.
std::string formatPlaceWithBillLabel(std::string_view place,
                                     const std::optional<std::string>& label) {
  if (!label || label->empty()) return std::string(place);
  if (place.empty()) return *label;
  std::string out(place);
  out += " (";
  out += *label;
  out += ')';
  return out;
}

}  // namespace printing
