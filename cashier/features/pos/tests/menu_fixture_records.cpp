#include "cashier/features/pos/tests/menu_fixture.h"

// Apart from the texts as well: reading the records took the texts' file
// over the memory a compile may take.

#include <nlohmann/json.hpp>

namespace cashier::menu_test {

std::vector<core::Product> productRecordsOf(const std::vector<Json>& products) {
  std::vector<core::Product> records;
  for (const auto& p : products) records.push_back(core::Product::fromJson(p));
  return records;
}

std::vector<core::Category> categoryRecordsOf(const std::vector<Json>& categories) {
  std::vector<core::Category> records;
  for (const auto& c : categories) records.push_back(core::Category::fromJson(c));
  return records;
}

}  // namespace cashier::menu_test
