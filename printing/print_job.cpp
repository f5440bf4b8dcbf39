#include "printing/print_job.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

namespace printing {

core::SharedJsonObject sharePayload(nlohmann::ordered_json object) {
  return std::make_shared<const nlohmann::ordered_json>(std::move(object));
}

const nlohmann::ordered_json& PrintJob::payloadJson() const {
  static const nlohmann::ordered_json kEmpty = nlohmann::ordered_json::object();
  return payload ? *payload : kEmpty;
}

PrintJob PrintJob::copyWith(nlohmann::ordered_json newPayload) const {
  PrintJob copy = *this;
  copy.payload = sharePayload(std::move(newPayload));
  return copy;
}

nlohmann::ordered_json PrintJob::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = id;
  j["type"] = core::enumWire(type);
  j["payload"] = payloadJson();
  if (targetPrinterId) j["targetPrinterId"] = *targetPrinterId;
  j["requestedBy"] = requestedBy;
  if (openCashDrawer) j["openCashDrawer"] = true;
  return j;
}

nlohmann::ordered_json PrintJobResult::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["jobId"] = job.id;
  j["printerId"] = printerId ? nlohmann::ordered_json(*printerId) : nlohmann::ordered_json();
  j["status"] = core::enumWire(outcome);
  if (error) j["error"] = *error;
  j["attempts"] = attempts;
  j["finishedAt"] = finishedAt.toIso8601();
  return j;
}

}  // namespace printing
