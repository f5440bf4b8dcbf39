#pragma once

#include <optional>
#include <string>

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

// Declared apart from the JSON library, which costs a screen that reads two
// or three members of an event some 130 MB to compile.
namespace cashier {

/// An event's payload as a map; an absent payload reads as an empty map.
[[nodiscard]] const nlohmann::ordered_json& payloadMap(const core::SharedJsonObject& payload);

/// The member `key` as text: a text as it is, another value in its JSON form,
/// `fallback` when absent.
[[nodiscard]] QString payloadText(const nlohmann::ordered_json& map, const char* key,
                                  const QString& fallback);

/// The member `key` when it is a text.
[[nodiscard]] std::optional<std::string> payloadString(const nlohmann::ordered_json& map,
                                                       const char* key);

/// The member `key` when it is a map, else null.
[[nodiscard]] const nlohmann::ordered_json* payloadObject(const nlohmann::ordered_json& map,
                                                          const char* key);

}  // namespace cashier
