/*
 * Parses JSON text into key-ordered or key-sorted documents and builds numbered product lists;
 * malformed text makes the library throw.
 */
#include "cashier/core/network/tests/api_json.h"

#include <string>

#include "test_support/json_instances.h"

namespace cashier {

nlohmann::ordered_json jsonOf(std::string_view text) {
  return nlohmann::ordered_json::parse(text);
}

nlohmann::json sortedJsonOf(std::string_view text) {
  return nlohmann::json::parse(text);
}

nlohmann::ordered_json productsList(int count) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int i = 0; i < count; ++i) {
    // For i = 2 this appends {"id":"p2","price":3.0}.
    list.push_back({{"id", "p" + std::to_string(i)}, {"price", i * 1.5}});
  }
  return list;
}

}  // namespace cashier
