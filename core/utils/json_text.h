#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace core {

/// Thrown when a value cannot be written as JSON: a real that is not finite,
/// or text that is not valid UTF-8.
class JsonWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Compact JSON text (no white space between tokens, keys in their stored
/// order). Reals use the one real text form of the till, so 12000.0 stays
/// 12000.0 and 1e-7 is not written as 1e-07 as the JSON library would.
std::string dumpJson(const nlohmann::ordered_json& value);
std::string dumpJson(const nlohmann::json& value);

/// Appends `text` as a quoted, escaped JSON string.
void appendJsonString(std::string& out, std::string_view text);

/// Whether `text` is well-formed UTF-8.
bool isValidUtf8(std::string_view text);

}  // namespace core
