#include "cashier/features/pos/tests/order_views_fixture.h"

// The fixture's one answer, apart from its container: the JSON library and
// the overrides in one file took more memory to compile than either alone.

#include <nlohmann/json.hpp>

namespace cashier {

void OrderViewsTest::serveActive(const std::vector<core::Order>& orders) {
  Json items = Json::array();
  for (const auto& o : orders) items.push_back(o.toJson());
  server.route("GET", api("/orders")).answer(PosAnswer::json(200, {{"items", items}}));
}

}  // namespace cashier
