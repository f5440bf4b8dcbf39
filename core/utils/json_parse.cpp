/*
 * Reads JSON text into nlohmann values while limiting how deep arrays and objects nest. The
 * whole-value functions share parseLimited, which runs the library's SAX parser into a reader that
 * counts levels; their flag chooses between throwing and a discarded value. parseJsonArrayElements
 * applies the same limit in a parser callback and hands out elements one by one.
 */
#include "core/utils/json_parse.h"

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace core {

namespace {

const std::string kTooDeep = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";

template <typename Json>
typename Json::parse_error tooDeep() {
  return Json::parse_error::create(kJsonTooDeepErrorId, 0, kTooDeep, nullptr);
}

// The library's own reader into a value, stopping at the first array or
// object one level too deep.
template <typename Json>
class DepthLimitedReader : public nlohmann::detail::json_sax_dom_parser<Json> {
  using Base = nlohmann::detail::json_sax_dom_parser<Json>;

 public:
  using Base::Base;

  // enter runs first, so a container one level too deep is refused before the base class stores
  // it, and the false result stops the parser.
  bool start_object(std::size_t length) { return enter() && Base::start_object(length); }
  bool start_array(std::size_t length) { return enter() && Base::start_array(length); }
  bool end_object() {
    // Undoes the increment made in enter, so siblings do not add up and only open containers
    // count.
    --m_depth;
    return Base::end_object();
  }
  bool end_array() {
    --m_depth;
    return Base::end_array();
  }

  [[nodiscard]] bool tooDeep() const { return m_tooDeep; }

 private:
  bool enter() {
    if (++m_depth <= kMaxJsonDepth) return true;
    m_tooDeep = true;
    return false;
  }

  int m_depth = 0;
  bool m_tooDeep = false;
};

template <typename Json>
Json parseLimited(std::string_view text, bool allowExceptions) {
  Json result;
  DepthLimitedReader<Json> reader(result, allowExceptions);
  if (Json::sax_parse(text, &reader) && !reader.is_errored()) return result;
  // Syntax errors and excess depth both end here when exceptions are off, so the caller cannot
  // tell them apart.
  if (!allowExceptions) return Json(Json::value_t::discarded);
  // A malformed text threw inside the reader already.
  throw tooDeep<Json>();
}

}  // namespace

nlohmann::json parseJson(std::string_view text) {
  return parseLimited<nlohmann::json>(text, true);
}

nlohmann::ordered_json parseOrderedJson(std::string_view text) {
  return parseLimited<nlohmann::ordered_json>(text, true);
}

nlohmann::json parseJsonOrDiscarded(std::string_view text) {
  return parseLimited<nlohmann::json>(text, false);
}

nlohmann::ordered_json parseOrderedJsonOrDiscarded(std::string_view text) {
  return parseLimited<nlohmann::ordered_json>(text, false);
}

nlohmann::json parseJsonArrayElements(std::string_view text,
                                      const std::function<void(nlohmann::json&)>& take,
                                      bool& isArray) {
  // Set before parsing, so the flag holds a definite value even if the parse throws.
  isArray = false;
  auto keep = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    // `depth` counts the levels around the array or object that starts.
    if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth) {
      // The top-level container starts at depth 0, so depth 64 would be level 65.
      throw tooDeep<nlohmann::json>();
    }
    if (depth == 0 && event == Event::array_start) isArray = true;
    // Only finished values directly inside the top-level array pass. For [1,[2,3]] `take` gets 1
    // and then [2,3]; 2 and 3 arrive at depth 2 and stay in their array.
    if (!isArray || depth != 1 ||
        !(event == Event::object_end || event == Event::array_end || event == Event::value)) {
      return true;
    }
    take(parsed);
    return false;  // the element's JSON is dropped at once
  };
  return nlohmann::json::parse(text, keep);
}

}  // namespace core
