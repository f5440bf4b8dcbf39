#include "cashier/features/pos/tests/orders_fixture.h"

// Apart from the fixture's bodies: the JSON library with the tables or the
// containers of the fixtures took a file over the memory a compile may take.

#include <nlohmann/json.hpp>

namespace cashier {

PosAnswer ordersListAnswer(const std::vector<core::Order>& orders) {
  Json items = Json::array();
  for (const auto& o : orders) items.push_back(o.toJson());
  return PosAnswer::json(200, {{"items", items}});
}

}  // namespace cashier
