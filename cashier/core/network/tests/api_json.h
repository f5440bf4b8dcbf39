#pragma once

// The JSON documents the client's tests send and serve, made in api_json.cpp,
// so that the test file neither reads a text nor builds a literal of the JSON
// library itself.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace cashier {

/// The document of the JSON text `text`.
nlohmann::ordered_json jsonOf(std::string_view text);
/// A list of `count` products "p0", "p1", ... priced 0, 1.5, 3, ...
nlohmann::ordered_json productsList(int count);

}  // namespace cashier
