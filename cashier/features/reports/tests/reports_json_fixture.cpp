// The reports suites' JSON: the orders and pages the double answers with, and
// the empty answer of every report route. Apart from the fixture's widgets, so
// that neither compile carries both.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/reports/tests/reports_screen_fixture.h"

namespace cashier::reports_test {

// `total` is sent as given and never summed from the lines: two lines with the default total give
// 2 x 4000 = 8000 in items beside a total of 12000. Line ids derive from the order's, so order
// "o1" holds "o1-l0" and "o1-l1".
Json orderJson(const std::string& id, const std::string& createdAt, int lines,
               const std::string& source, const std::string& status, double total) {
  // An explicit array, so that an order without lines sends [] and not null.
  Json items = Json::array();
  for (int i = 0; i < lines; ++i) {
    items.push_back({{"id", id + "-l" + std::to_string(i)},
                     {"productId", "p" + std::to_string(i)},
                     {"productName", "Choy"},
                     {"unitPrice", 4000},
                     {"quantity", 1},
                     {"totalPrice", 4000}});
  }
  return {{"id", id},
          {"deviceId", "d"},
          {"orderType", "takeaway"},
          {"status", status},
          {"source", source},
          {"items", items},
          {"total", total},
          {"subtotal", total},
          {"createdAt", createdAt},
          {"updatedAt", createdAt}};
}

// `total` is independent of `count`, so a page can claim more orders than it carries. Without a
// total the key is left out altogether, while a total of 0 is still written.
Json ordersPage(int count, std::optional<int> total, const std::string& prefix) {
  Json items = Json::array();
  for (int i = 0; i < count; ++i) items.push_back(orderJson(prefix + std::to_string(i)));
  Json page{{"items", items}};
  if (total) page["total"] = *total;
  return page;
}

test_support::PosAnswer ordersPageAnswer(int count, std::optional<int> total,
                                         const std::string& prefix) {
  return test_support::PosAnswer::json(200, ordersPage(count, total, prefix));
}

test_support::PosAnswer ordersAnswer(const std::vector<OrderRow>& rows, std::optional<int> total) {
  Json items = Json::array();
  for (const OrderRow& r : rows) {
    items.push_back(orderJson(r.id, r.createdAt, r.lines, r.source, r.status, r.total));
  }
  Json page = Json::object();
  if (total) page["total"] = *total;
  page["items"] = std::move(items);
  return test_support::PosAnswer::json(200, page);
}

// The summary's body is a bare {}: its zeros come from the reader's defaults for absent fields,
// not from the server. The orders page does state its total, 0, beside an empty list.
void ReportsTest::serveEmptyReports() {
  server.route("GET", api("/reports/summary")).answer(PosAnswer::jsonText(200, "{}"));
  for (const char* path : {"/reports/employees", "/reports/categories", "/reports/products"}) {
    server.route("GET", api(path)).answer(PosAnswer::jsonText(200, "[]"));
  }
  server.route("GET", api("/orders")).answer(PosAnswer::json(200, ordersPage(0, 0)));
}

}  // namespace cashier::reports_test
