#include "cashier/features/pos/tests/terminal_json.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/models/order.h"
#include "test_support/pos_server_double.h"

namespace cashier {

using Json = nlohmann::ordered_json;

test_support::PosAnswer detailAnswer(int status, const std::string& detail) {
  return test_support::PosAnswer::json(status, {{"detail", detail}});
}

test_support::PosAnswer emptyListAnswer() {
  return test_support::PosAnswer::json(200, Json::array());
}

std::string textIn(const test_support::PosRequest& request, const std::string& key,
                   const std::string& fallback) {
  return request.json().value(key, fallback);
}

core::Order withLinesSent(core::Order order, const test_support::PosRequest& request) {
  std::vector<core::OrderItem> items;
  const auto body = request.json();
  for (const auto& item : body["items"]) items.push_back(core::OrderItem::fromJson(item));
  order.items = core::List<core::OrderItem>(std::move(items));
  return order;
}

void readSettings(nlohmann::json& settings, const std::string& json) {
  settings = nlohmann::json::parse(json);
}

void pushEvent(test_support::PosServerDouble& server, const char* type, const Json& payload) {
  server.pushJson(Json{{"type", type}, {"payload", payload}});
}

}  // namespace cashier
