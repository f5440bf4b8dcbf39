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

void pushStatusChanged(test_support::PosServerDouble& server, const std::string& orderId,
                       const std::string& toStatus) {
  server.pushJson({{"type", "order.statusChanged"},
                   {"payload", {{"orderId", orderId}, {"toStatus", toStatus}}}});
}

void pushItemStatusChanged(test_support::PosServerDouble& server, const std::string& orderId,
                           const std::string& itemId, const std::string& itemStatus,
                           int64_t readyQuantity) {
  server.pushJson({{"type", "order.itemStatusChanged"},
                   {"payload",
                    {{"orderId", orderId},
                     {"itemId", itemId},
                     {"itemStatus", itemStatus},
                     {"readyQuantity", readyQuantity}}}});
}

}  // namespace cashier
