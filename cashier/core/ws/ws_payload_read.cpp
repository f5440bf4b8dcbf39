/*
 * Reads single members of an event's payload, with an empty map, a fallback or nothing standing in
 * for what is absent or, in most readers, of another kind.
 */
#include "cashier/core/ws/ws_payload_read.h"

#include <nlohmann/json.hpp>

#include "core/records/lenient_json.h"

namespace cashier {

const nlohmann::ordered_json& payloadMap(const core::SharedJsonObject& payload) {
  // Static, so that the returned reference stays valid after the call; a reference into the
  // payload lasts no longer than the payload does.
  static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
  return payload && payload->is_object() ? *payload : empty;
}

QString payloadText(const nlohmann::ordered_json& map, const char* key, const QString& fallback) {
  const nlohmann::ordered_json* found = core::lenient::present(map, key);
  if (found == nullptr) return fallback;
  if (found->is_string()) return QString::fromStdString(found->get_ref<const std::string&>());
  // The number 12 becomes the text "12", and a map becomes its JSON.
  return QString::fromStdString(found->dump());
}

std::optional<std::string> payloadString(const nlohmann::ordered_json& map, const char* key) {
  const std::string* text = core::lenient::textAt(map, key);
  return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

const nlohmann::ordered_json* payloadObject(const nlohmann::ordered_json& map, const char* key) {
  const nlohmann::ordered_json* found = core::lenient::present(map, key);
  return found != nullptr && found->is_object() ? found : nullptr;
}

}  // namespace cashier
