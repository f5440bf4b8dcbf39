/*
 * Turns orders, lines and events into the JSON that the server double answers or pushes, and into
 * text for hand-built bodies. Orders and lines go through their own toJson, so the tests follow
 * the models' field names. List answers share an `items` array, and pushes share an envelope of
 * `type` and `payload`.
 */
#include "cashier/features/pos/tests/orders_fixture.h"

// Apart from the fixture's bodies: the JSON library with the tables or the
// containers of the fixtures took a file over the memory a compile may take.

#include <nlohmann/json.hpp>

#include "core/utils/json_text.h"
#include "test_support/json_instances.h"

namespace cashier {

PosAnswer ordersListAnswer(const std::vector<core::Order>& orders) {
  // Starts as an array, so no orders give `[]`; a default Json would be null.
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

PosAnswer ordersPageAnswer(const std::vector<core::Order>& orders, std::optional<int> total) {
  Json items = Json::array();
  for (const auto& o : orders) items.push_back(o.toJson());
  Json body{{"items", items}};
  // Without a total the key is left out, not sent as null.
  if (total) body["total"] = *total;
  return PosAnswer::json(200, body);
}

std::string orderText(const core::Order& order) {
  return order.toJson().dump();
}

std::string lineText(const core::OrderItem& line) {
  return core::dumpJson(line.toJson());
}

core::WsPayload wsPayloadOf(const std::string& object) {
  // Malformed text makes parse throw.
  return core::makeWsPayload(Json::parse(object));
}

void pushWithOrder(test_support::PosServerDouble& server, const std::string& type,
                   const core::Order& order) {
  server.pushJson({{"type", type}, {"payload", {{"order", order.toJson()}}}});
}

}  // namespace cashier
