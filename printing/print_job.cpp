/*
 * Builds changed copies of a job, and the JSON of a job and of its result. A copy swaps its own
 * payload pointer and never writes through it, so jobs sharing a payload or header do not disturb
 * each other. Header and payload become one object only in withHeaderMerged, which toJson calls
 * for a job that has a header.
 */
#include "printing/print_job.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

namespace printing {

core::SharedJsonObject sharePayload(nlohmann::ordered_json object) {
  return std::make_shared<const nlohmann::ordered_json>(std::move(object));
}

const nlohmann::ordered_json& PrintJob::payloadJson() const {
  // Static, because a reference to it is returned; the other reference is good only while
  // something still holds the payload.
  static const nlohmann::ordered_json kEmpty = nlohmann::ordered_json::object();
  return payload ? *payload : kEmpty;
}

PrintJob PrintJob::copyWith(nlohmann::ordered_json newPayload) const {
  PrintJob copy = *this;
  copy.payload = sharePayload(std::move(newPayload));
  return copy;
}

PrintJob PrintJob::withHeaderMerged() const {
  PrintJob merged = *this;
  merged.header = nullptr;
  const nlohmann::ordered_json& own = payloadJson();
  // A payload that is not an object has no keys to merge with, so it stays as it is and the header
  // is dropped.
  if (!header || !header->is_object() || header->empty() || !own.is_object()) return merged;
  // An ordered object keeps a key where it first came, so a shared key stays
  // among the header's while taking the payload's value.
  nlohmann::ordered_json printed = *header;
  // A header {a: 1, b: 2} with a payload {b: 3, c: 4} gives {a: 1, b: 3, c: 4}.
  for (auto it = own.begin(); it != own.end(); ++it) printed[it.key()] = *it;
  merged.payload = sharePayload(std::move(printed));
  return merged;
}

nlohmann::ordered_json PrintJob::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = id;
  j["type"] = core::enumWire(type);
  j["payload"] = header ? withHeaderMerged().payloadJson() : payloadJson();
  if (targetPrinterId) j["targetPrinterId"] = *targetPrinterId;
  j["requestedBy"] = requestedBy;
  if (openCashDrawer) j["openCashDrawer"] = true;
  return j;
}

nlohmann::ordered_json PrintJobResult::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["jobId"] = job.id;
  // A default-built JSON value is null, so this key is written even without a printer, unlike
  // "error".
  j["printerId"] = printerId ? nlohmann::ordered_json(*printerId) : nlohmann::ordered_json();
  j["status"] = core::enumWire(outcome);
  if (error) j["error"] = *error;
  j["attempts"] = attempts;
  j["finishedAt"] = finishedAt.toIso8601();
  return j;
}

}  // namespace printing
