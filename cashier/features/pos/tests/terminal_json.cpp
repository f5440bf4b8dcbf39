/*
 * Turns records into canned server answers and builds edited orders from the requests a test
 * receives, all by way of JSON. Records are written by their own toJson, so an answer has the
 * shape the records themselves produce. The helpers that take a request echo its body back, so the
 * answer agrees with what was sent. No state is kept between calls.
 */
#include "cashier/features/pos/tests/terminal_json.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/combo.h"
#include "core/models/order.h"
#include "core/models/product.h"
#include "core/models/shift.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"

namespace cashier {

using Json = nlohmann::ordered_json;

test_support::PosAnswer detailAnswer(int status, const std::string& detail) {
  return test_support::PosAnswer::json(status, {{"detail", detail}});
}

test_support::PosAnswer emptyListAnswer() {
  return test_support::PosAnswer::json(200, Json::array());
}

test_support::PosAnswer combosAnswer(const std::vector<core::Combo>& combos) {
  Json list = Json::array();
  for (const auto& combo : combos) list.push_back(combo.toJson());
  return test_support::PosAnswer::json(200, list);
}

test_support::PosAnswer variantsAnswer(const std::vector<core::ProductVariant>& variants) {
  Json list = Json::array();
  for (const auto& variant : variants) list.push_back(variant.toJson());
  return test_support::PosAnswer::json(200, list);
}

test_support::PosAnswer shiftsAnswer(const std::vector<core::Shift>& shifts) {
  Json list = Json::array();
  for (const auto& shift : shifts) list.push_back(shift.toJson());
  return test_support::PosAnswer::json(200, list);
}

test_support::PosAnswer paymentTakenAnswer(const test_support::PosRequest& request) {
  Json payment = request.json();
  // Replaces an id the body already carries, or adds one; the fields not named here return as they
  // were sent.
  payment["id"] = "pay-1";
  payment["deviceId"] = "srv";
  return test_support::PosAnswer::json(201, payment);
}

core::Order withStatusSent(core::Order order, const test_support::PosRequest& request) {
  Json json = order.toJson();
  // Swapped in the JSON form, so Order::fromJson turns the sent text into a status and no mapping
  // is needed here.
  json["status"] = request.json()["status"];
  return core::Order::fromJson(json);
}

core::Order withLinesSent(core::Order order, const test_support::PosRequest& request) {
  std::vector<core::OrderItem> items;
  // Kept in a local for the whole loop, because the range below refers into it. On a const value
  // operator[] needs the key to exist, so the request must carry "items".
  const auto body = request.json();
  for (const auto& item : body["items"]) items.push_back(core::OrderItem::fromJson(item));
  order.items = core::List<core::OrderItem>(std::move(items));
  return order;
}

void readSettings(nlohmann::json& settings, const std::string& json) {
  settings = nlohmann::json::parse(json);
}

void pushEvent(test_support::PosServerDouble& server, const char* type,
               const std::string& payload) {
  // The payload text is parsed first so that it nests as a JSON value; passed as it is, it would
  // arrive as one quoted string.
  server.pushJson(Json{{"type", type}, {"payload", Json::parse(payload)}});
}

}  // namespace cashier
