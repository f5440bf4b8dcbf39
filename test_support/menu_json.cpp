/*
 * Builds a menu of any length from the product index alone, so the same count gives the same text
 * each time. The ordered JSON type keeps keys in the order they are added here.
 */
#include "test_support/menu_json.h"

#include <nlohmann/json.hpp>

#include "core/utils/json_text.h"

namespace test_support {

std::string menuJson(int products) {
  // Starting from an explicit array makes a count of 0 give an empty list instead of null.
  nlohmann::ordered_json menu = nlohmann::ordered_json::array();
  for (int p = 0; p < products; ++p) {
    const std::string n = std::to_string(p);
    nlohmann::ordered_json variants = nlohmann::ordered_json::array();
    for (int v = 0; v < 3; ++v) {
      // The three prices come out as 9000, 12000 and 15000. These ids repeat in every product, and
      // option ids repeat in both groups too, so none of them is unique across the menu.
      variants.push_back({{"id", "v" + std::to_string(v)},
                          {"name", v == 0   ? "S"
                                   : v == 1 ? "M"
                                            : "L"},
                          {"price", 9000 + 3000 * v}});
    }
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (int g = 0; g < 2; ++g) {
      nlohmann::ordered_json options = nlohmann::ordered_json::array();
      for (int o = 0; o < 5; ++o) {
        options.push_back({{"id", "o" + std::to_string(o)}, {"name", "Sous"}, {"price", 500 * o}});
      }
      nlohmann::ordered_json group = {{"id", "g" + std::to_string(g)},
                                      {"name", g == 0 ? "Sous" : "Qo'shimcha"}};
      // Set before the options so that the key precedes them in the output.
      if (g == 1) group["type"] = "multiple";
      group["options"] = options;
      groups.push_back(group);
    }
    nlohmann::ordered_json product = {{"id", "p" + n},
                                      {"deviceId", "dev-01"},
                                      {"name", "Taom " + n},
                                      {"price", 12000 + p},
                                      {"categoryId", "c" + std::to_string(p % 40)},
                                      {"variants", variants},
                                      {"modifiers", groups},
                                      {"createdAt", "2025-03-05T14:07:09.120Z"},
                                      {"updatedAt", "2025-03-06T08:15:00.000Z"}};
    // Product 18 gets sort order 1, and product 19 gets no such key.
    if (p % 3 == 0) product["sortOrder"] = p % 17;
    // Product 10 has a stock of 3, while product 35 is tracked with a stock of 0.
    if (p % 5 == 0) {
      product["trackStock"] = true;
      product["stock"] = p % 7;
    }
    menu.push_back(product);
  }
  return core::dumpJson(menu);
}

}  // namespace test_support
