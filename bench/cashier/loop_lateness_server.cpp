#include "bench/cashier/loop_lateness_server.h"

#include <string>

#include <nlohmann/json.hpp>

#include "test_support/json_instances.h"
#include "test_support/menu_json.h"
#include "test_support/pos_server_double.h"

namespace bench {

void scriptLatenessServer(test_support::PosServerDouble& server, std::vector<QByteArray>& pages,
                          int products, size_t pageSize) {
  using test_support::PosAnswer;
  server.route("GET", u"/health").answer(PosAnswer::json(200, {{"deviceId", "srv-1"}}));
  const auto menu = nlohmann::ordered_json::parse(test_support::menuJson(products));
  for (size_t start = 0; start < menu.size(); start += pageSize) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (size_t i = start; i < start + pageSize && i < menu.size(); ++i) items.push_back(menu[i]);
    pages.push_back(QByteArray::fromStdString(
        nlohmann::ordered_json{{"items", items}, {"total", products}}.dump()));
  }
  server.route("GET", u"/api/v1/pos/menu/products")
      .handle([&pages](const test_support::PosRequest& r) {
        const auto page = static_cast<size_t>(r.queryValue(u"page").toInt());
        return PosAnswer::bytes(200,
                                page < pages.size() ? pages[page] : QByteArray(R"({"items":[]})"),
                                "application/json");
      });
  for (const auto* path : {u"/api/v1/pos/menu/categories", u"/api/v1/pos/menu/combos"}) {
    server.route("GET", path).answer(PosAnswer::json(200, {{"items", nlohmann::json::array()}}));
  }
  server.routePrefix("PATCH", u"/api/v1/pos/orders/").answer(PosAnswer::json(200, {}));
}

void pushItemStatus(test_support::PosServerDouble& server, int n) {
  server.pushJson({{"type", "order.itemStatusChanged"},
                   {"payload",
                    {{"orderId", "o-" + std::to_string(n % 40)},
                     {"itemId", "i-" + std::to_string(n)},
                     {"itemStatus", n % 3 == 0 ? "READY" : "COOKING"},
                     {"itemName", "Lagman"},
                     {"tableNumber", n % 40 + 1},
                     {"allFiredReady", n % 6 == 0}}}});
}

}  // namespace bench
