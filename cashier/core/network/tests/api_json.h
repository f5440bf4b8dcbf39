#pragma once

// The JSON documents the client's and the demo adapter's tests send, serve
// and expect, made in api_json.cpp, so that the test files neither read a
// text nor build a literal of the JSON library themselves.

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace cashier {

/// The document of the JSON text `text`, in its order and in the library's
/// sorted one.
nlohmann::ordered_json jsonOf(std::string_view text);
nlohmann::json sortedJsonOf(std::string_view text);
/// A list of `count` products "p0", "p1", ... priced 0, 1.5, 3, ...
nlohmann::ordered_json productsList(int count);

}  // namespace cashier
