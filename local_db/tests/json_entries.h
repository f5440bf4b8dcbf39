#pragma once

// Reading and changing one entry of a row's raw JSON without the JSON library
// in the test file: its parser and printers cost every file that names them
// hundreds of megabytes to compile.

#include <optional>
#include <string>
#include <string_view>

namespace local_db::testing {

/// The text held at `key` of the JSON object `json`; throws when the entry is
/// missing or holds anything but a text.
std::string jsonTextAt(std::string_view json, std::string_view key);

/// The JSON object `json` with its entry `key` taken out and, when `entryJson`
/// (a JSON value as text) is given, put back last with that value.
std::string withJsonEntry(std::string_view json, std::string_view key,
                          const std::optional<std::string>& entryJson);

}  // namespace local_db::testing
