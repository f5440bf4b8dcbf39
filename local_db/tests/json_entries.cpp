#include "local_db/tests/json_entries.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/utils/json_text.h"

namespace local_db::testing {

std::string jsonTextAt(std::string_view json, std::string_view key) {
  const nlohmann::json entry = nlohmann::json::parse(json).at(key);
  if (!entry.is_string()) {
    throw std::runtime_error(std::string(key) + " holds " + core::dumpJson(entry) + ", no text");
  }
  return entry.get<std::string>();
}

std::string withJsonEntry(std::string_view json, std::string_view key,
                          const std::optional<std::string>& entryJson) {
  nlohmann::ordered_json object = nlohmann::ordered_json::parse(json);
  object.erase(std::string(key));
  if (entryJson) object[std::string(key)] = nlohmann::ordered_json::parse(*entryJson);
  return core::dumpJson(object);
}

}  // namespace local_db::testing
