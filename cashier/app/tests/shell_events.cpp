/*
 * Builds the JSON the tests push to the till and reads back the JSON the till sent. The path
 * readers share valueAt, which turns unreadable text or a missing step into null, so a failed
 * lookup shows up as an empty string or no number instead of an exception. Ordered JSON is used
 * throughout, so that frames written back to text keep their keys in the order they were received.
 */
#include "cashier/app/tests/shell_events.h"

#include <nlohmann/json.hpp>

#include "core/models/shift.h"
#include "core/utils/json_parse.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"

namespace cashier {

namespace {

using Json = nlohmann::ordered_json;

// The value at `path` in `json`, or null when a step is missing.
Json valueAt(const std::string& json, std::initializer_list<std::string_view> path) {
  Json value = core::parseOrderedJsonOrDiscarded(json);
  for (const auto key : path) {
    if (!value.is_object()) return nullptr;
    const auto it = value.find(key);
    if (it == value.end()) return nullptr;
    // Moved out first because the found element lives inside value, which the next assignment
    // replaces.
    Json next = std::move(*it);
    value = std::move(next);
  }
  return value;
}

}  // namespace

void pushWsEvent(test_support::PosServerDouble& server, const char* type,
                 const std::string& payload) {
  Json message{{"type", type}};
  // With an empty payload the key is left out altogether, which is not the same message as one
  // with a null payload.
  if (!payload.empty()) message["payload"] = core::parseOrderedJson(payload);
  server.pushJson(message);
}

std::string shiftText(const core::Shift& shift) {
  return shift.toJson().dump();
}

std::shared_ptr<const nlohmann::ordered_json> jsonObjectOf(const std::string& json) {
  return std::make_shared<const Json>(core::parseOrderedJson(json));
}

std::vector<std::string> displayFramesOf(const test_support::PosServerDouble& server) {
  std::vector<std::string> frames;
  for (const auto& frame : server.wsFrames()) {
    const Json message = core::parseOrderedJsonOrDiscarded(frame.data.toStdString());
    // Frames that are not JSON objects are skipped, as are the till's messages of other types.
    if (message.is_object() && message.value("type", "").starts_with("display.")) {
      frames.push_back(message.dump());
    }
  }
  return frames;
}

std::string textAt(const std::string& json, std::initializer_list<std::string_view> path) {
  const Json value = valueAt(json, path);
  return value.is_string() ? value.get<std::string>() : std::string();
}

std::optional<double> numberAt(const std::string& json,
                               std::initializer_list<std::string_view> path) {
  const Json value = valueAt(json, path);
  if (!value.is_number()) return std::nullopt;
  return value.get<double>();
}

}  // namespace cashier
