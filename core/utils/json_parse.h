#pragma once

// The JSON library's reading of text, compiled once in this header's .cpp
// rather than in each file that reads JSON, where the parser costs seconds
// and a hundred megabytes.
//
// Every form refuses text that nests arrays and objects deeper than
// `kMaxJsonDepth`, as it reads: the library copies, compares and writes a
// value by recursion, so a value read from outside must not be deeper than
// the stack can take.

#include <functional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace core {

/// The deepest nesting of arrays and objects that is read; the top-level
/// array or object is level 1.
inline constexpr int kMaxJsonDepth = 64;
/// The id of the library's parse error thrown for deeper text.
inline constexpr int kJsonTooDeepErrorId = 164;

/// The value `text` holds; malformed text, or text nested deeper than
/// `kMaxJsonDepth`, throws the library's parse error.
nlohmann::json parseJson(std::string_view text);
nlohmann::ordered_json parseOrderedJson(std::string_view text);

/// The same, but malformed or too deep text gives a discarded value instead of
/// throwing.
nlohmann::json parseJsonOrDiscarded(std::string_view text);
nlohmann::ordered_json parseOrderedJsonOrDiscarded(std::string_view text);

/// Parses `text`; when it holds an array, hands each element to `take` as soon
/// as the element is read and keeps none of them. Gives the value read (an
/// empty array for an array) and whether the text held an array. Malformed
/// or too deep text throws the library's parse error; what `take` throws
/// passes through.
nlohmann::json parseJsonArrayElements(std::string_view text,
                                      const std::function<void(nlohmann::json&)>& take,
                                      bool& isArray);

}  // namespace core
