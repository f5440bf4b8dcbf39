#include "cashier/core/ws/ws_payload_read.h"

#include <nlohmann/json.hpp>

namespace cashier {

const nlohmann::ordered_json& payloadMap(const core::SharedJsonObject& payload) {
  static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
  return payload && payload->is_object() ? *payload : empty;
}

QString payloadText(const nlohmann::ordered_json& map, const char* key, const QString& fallback) {
  const auto found = map.find(key);
  if (found == map.end() || found->is_null()) return fallback;
  if (found->is_string()) return QString::fromStdString(found->get<std::string>());
  return QString::fromStdString(found->dump());
}

std::optional<std::string> payloadString(const nlohmann::ordered_json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

const nlohmann::ordered_json* payloadObject(const nlohmann::ordered_json& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end() || !found->is_object()) return nullptr;
  return &*found;
}

}  // namespace cashier
