#include "core/utils/json_parse.h"

#include <nlohmann/json.hpp>

namespace core {

nlohmann::json parseJson(std::string_view text) {
  return nlohmann::json::parse(text);
}

nlohmann::ordered_json parseOrderedJson(std::string_view text) {
  return nlohmann::ordered_json::parse(text);
}

nlohmann::json parseJsonOrDiscarded(std::string_view text) {
  return nlohmann::json::parse(text, nullptr, false);
}

nlohmann::ordered_json parseOrderedJsonOrDiscarded(std::string_view text) {
  return nlohmann::ordered_json::parse(text, nullptr, false);
}

nlohmann::json parseJsonArrayElements(std::string_view text,
                                      const std::function<void(nlohmann::json&)>& take,
                                      bool& isArray) {
  isArray = false;
  auto keep = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (depth == 0 && event == Event::array_start) isArray = true;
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
