#include "printing/shop_header.h"

#include <nlohmann/json.hpp>

namespace printing {

PrintJob withShopHeader(const PrintJob& job, nlohmann::ordered_json header) {
  const bool takesHeader = job.type == PrintJobType::receipt ||
                           job.type == PrintJobType::preReceipt ||
                           job.type == PrintJobType::kitchenTicket;
  if (!takesHeader || !header.is_object() || header.empty()) return job;
  const nlohmann::ordered_json& own = job.payloadJson();
  if (!own.is_object()) return job;
  // An ordered object keeps a key where it first came, so a shared key stays
  // among the header's while taking the job's value.
  for (auto it = own.begin(); it != own.end(); ++it) header[it.key()] = *it;
  return job.copyWith(std::move(header));
}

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
