#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/network/api_call.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/core/network/tests/api_json.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/json_instances.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using nlohmann::json;

namespace cashier {
namespace {

// Whether every key of `expected` is in `actual` with a value it includes;
// lists must match element by element.
bool includes(const json& actual, const json& expected) {
  if (expected.is_object()) {
    if (!actual.is_object()) return false;
    for (const auto& [key, value] : expected.items()) {
      if (!actual.contains(key) || !includes(actual[key], value)) return false;
    }
    return true;
  }
  if (expected.is_array()) {
    if (!actual.is_array() || actual.size() != expected.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
      if (!includes(actual[i], expected[i])) return false;
    }
    return true;
  }
  return actual == expected;
}

// The adapter answers at once; the client still passes through the loop.
template <typename T>
T run(QCoro::Task<T> task) {
  const auto result = test_support::startTask(std::move(task));
  if (!test_support::waitUntil([&] { return result->done; })) throw std::runtime_error("stuck");
  if (result->error) std::rethrow_exception(result->error);
  return std::move(*result->value);
}

class DemoApiAdapterTest : public ::testing::Test {
 protected:
  DemoApiAdapterTest()
      : config(ConnectionConfig::demoConnection("till-1")),
        client(config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers)) {}

  ApiResponse call(const std::string& method, const std::string& path, const json& body = nullptr,
                   const QueryParameters& query = {}) {
    if (method == "GET") return run(client.get(path, query));
    RequestBody data = body.is_null() ? RequestBody() : RequestBody(body);
    return run(client.mutate(method, path, data));
  }

  json data(const std::string& method, const std::string& path, const json& body = nullptr) {
    const ApiResponse answer = call(method, path, body);
    EXPECT_EQ(answer.statusCode(), 200) << method << " " << path;
    return answer.data();
  }

  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  ConnectionConfig config;
  ApiClient client;
};

struct Route {
  const char* name;
  const char* method;
  const char* path;
  const char* body;  // JSON text, or none
  int status;
  const char* expected;  // JSON text
};

TEST_F(DemoApiAdapterTest, AnswersEveryRouteFromTheSeededBranch) {
  const std::vector<Route> routes = {
      {"employees", "GET", "/employees", nullptr, 200,
       R"([{"id":"demo-emp-1","name":"Demo Kassir","role":"cashier"}])"},
      {"any PIN", "POST", "/employees/verify-pin", R"({"pin":"0000"})", 200,
       R"({"valid":true,"user":{"id":"demo-emp-1"},"employeeId":"demo-emp-1",)"
       R"("employeeName":"Demo Kassir","role":"cashier"})"},
      {"categories", "GET", "/menu/categories", nullptr, 200,
       R"([{"id":"demo-cat-food","name":"Taomlar","sortOrder":1},)"
       R"({"id":"demo-cat-drink","name":"Ichimliklar","sortOrder":2}])"},
      {"query ignored", "GET", "/menu/products?page=3&pageSize=50", nullptr, 200,
       R"({"page":0,"pageSize":6,"total":6})"},
      {"variants", "GET", "/menu/products/demo-p-osh/variants", nullptr, 200, "[]"},
      {"modifier groups", "GET", "/menu/products/demo-p-osh/modifier-groups", nullptr, 200, "[]"},
      {"rooms", "GET", "/rooms", nullptr, 200,
       R"([{"id":"demo-room-1","name":"Asosiy zal","capacity":40}])"},
      {"tables, any method", "PUT", "/tables", nullptr, 200,
       R"([{"id":"demo-table-1","number":1},{"number":2},)"
       R"({"id":"demo-table-3","number":3,"status":"free"},{"number":4},{"number":5},)"
       R"({"number":6,"roomId":"demo-room-1","capacity":4}])"},
      {"table status unchanged", "PATCH", "/tables/demo-table-3/status", R"({"status":"occupied"})",
       200, R"({"table":{"id":"demo-table-3","number":3,"status":"free"},"version":1})"},
      {"unknown table", "PATCH", "/tables/nope/status", R"({"status":"occupied"})", 200,
       R"({"table":{"id":"demo-table-1","number":1},"version":1})"},
      {"no active sessions", "GET", "/sessions/active", nullptr, 200, "[]"},
      {"session open", "POST", "/sessions/open", "{}", 200,
       R"({"session":{"id":"demo-shift-1","status":"open","beginningCash":100000},)"
       R"("alreadyOpen":true})"},
      {"session close", "POST", "/sessions/demo-shift-1/close", "{}", 200,
       R"({"id":"demo-shift-1","status":"closed","endingCash":100000,"expectedCash":100000,)"
       R"("actualCash":100000,"variance":0.0})"},
      {"lock released", "DELETE", "/orders/o-9/lock", nullptr, 204, "{}"},
      {"lock taken", "POST", "/orders/o-9/lock", "{}", 200,
       R"({"orderId":"o-9","deviceId":"demo","employeeId":"demo-emp-1"})"},
      {"order list", "GET", "/orders", nullptr, 200,
       R"({"items":[],"page":0,"pageSize":0,"total":0})"},
      {"one order", "GET", "/orders/o-7", nullptr, 200,
       R"({"order":{"id":"o-7","items":[],"status":"draft"},"version":1,"statusEvents":[]})"},
      {"an order's payments", "GET", "/payments/order/o-7", nullptr, 200, "[]"},
      {"unknown GET", "GET", "/reports/z", nullptr, 200, "[]"},
      {"unknown POST", "POST", "/reports/z", "{}", 200, "{}"},
      {"reservation status", "PATCH", "/reservations/r-1/status", R"({"status":"seated"})", 200,
       "{}"},
  };
  for (const Route& r : routes) {
    SCOPED_TRACE(r.name);
    const json expected = sortedJsonOf(r.expected);
    const ApiResponse answer = call(r.method, r.path, r.body ? sortedJsonOf(r.body) : json());
    EXPECT_EQ(answer.statusCode(), r.status);
    EXPECT_TRUE(includes(answer.data(), expected)) << answer.body();
    // An unknown route's {} and [] must be exactly that, not a record.
    if (expected.empty()) {
      EXPECT_EQ(answer.data(), expected) << answer.body();
    }
    ASSERT_EQ(answer.headers().entries().size(), 1U);
    EXPECT_EQ(answer.headers().value("Content-Type"), "application/json");
  }
}

TEST_F(DemoApiAdapterTest, SeedsItsRecordsAtTheStartTimeAndStampsAnswersNow) {
  const std::string start = clock.now().toIso8601();
  clock.advance(90s);
  const std::string later = clock.now().toIso8601();

  const json products = data("GET", "/menu/products")["items"];
  ASSERT_EQ(products.size(), 6U);
  EXPECT_EQ(products[2]["name"], "Lag'mon");
  EXPECT_EQ(products[2]["price"], 28000);
  EXPECT_EQ(products[3]["categoryId"], "demo-cat-drink");
  EXPECT_EQ(products[0]["createdAt"], start);
  EXPECT_EQ(data("POST", "/sessions/open")["session"]["startTime"], start);

  const json lock = data("POST", "/orders/o-1/lock");
  EXPECT_EQ(lock["acquiredAt"], later);
  EXPECT_EQ(lock["expiresAt"], clock.now().add(300s).toIso8601());

  const json order = data("POST", "/orders", json::object())["order"];
  EXPECT_EQ(order["createdAt"], start);
  EXPECT_EQ(order["updatedAt"], later);
  EXPECT_EQ(data("POST", "/sessions/x/close")["endTime"], later);
  // Closing answered a copy: the shift itself stays open.
  EXPECT_EQ(data("POST", "/sessions/open")["session"]["status"], "open");
}

json line(const char* id, double totalPrice) {
  json item = sortedJsonOf(
      R"({"productId":"demo-p-osh","productName":"Osh","unitPrice":32000,"quantity":1})");
  item["id"] = id;
  item["totalPrice"] = totalPrice;
  return item;
}

// A list of `items`, made without the library's list literal.
json listOf(std::vector<json> items) {
  json list = json::array();
  for (json& item : items) list.push_back(std::move(item));
  return list;
}

TEST_F(DemoApiAdapterTest, BuildsOrdersFromTheBodyAndRemembersNone) {
  json body = sortedJsonOf(R"({"orderType":"takeaway","tableId":"demo-table-2","guestCount":2.9})");
  body["items"] = listOf({line("l1", 32000), line("l2", 12000.5)});
  const json first = data("POST", "/orders", body);
  EXPECT_EQ(first["version"], 1);
  const json& order = first["order"];
  EXPECT_TRUE(includes(
      order,
      sortedJsonOf(R"({"id":"demo-order-1","orderType":"takeaway","tableId":"demo-table-2",)"
                   R"("guestCount":2,"subtotal":44000.5,"total":44000.5,"status":"draft",)"
                   R"("source":"own","deviceId":"demo","cashierSessionId":"demo-shift-1"})")))
      << order;
  ASSERT_TRUE(order["orderNumber"].is_string());
  const std::string number = order["orderNumber"];
  EXPECT_EQ(number.size(), 3U);
  EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos);

  const json second = data("POST", "/orders", sortedJsonOf(R"({"orderType":"DINEIN"})"))["order"];
  EXPECT_EQ(second["id"], "demo-order-2");
  EXPECT_EQ(second["orderType"], "dineIn");
  EXPECT_TRUE(second["tableId"].is_null());
  EXPECT_TRUE(second["guestCount"].is_null());

  // Nothing was kept: the first order comes back without its lines, under
  // the same number, which depends on the id alone.
  const json again = data("GET", "/orders/demo-order-1")["order"];
  EXPECT_EQ(again["items"], json::array());
  EXPECT_EQ(again["total"], 0.0);
  EXPECT_EQ(again["orderNumber"], number);

  json items = json::object();
  items["items"] = listOf({line("a", 5000), line("b", 4000)});
  const json patched = data("PATCH", "/orders/o-5/items", items)["order"];
  EXPECT_EQ(patched["id"], "o-5");
  EXPECT_EQ(patched["items"].size(), 2U);
  EXPECT_EQ(patched["total"], 9000.0);
}

TEST_F(DemoApiAdapterTest, AnOrderStatusChangeAnswersTheOrderInItsNewStatus) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {R"({"status":"paymentWaiting"})", "paymentWaiting"},
      {R"({"status":"cancelled"})", "cancelled"},
      {R"({"status":"served"})", "draft"},
      {R"({"status":3})", "draft"},
      {"{}", "draft"},
  };
  for (const auto& [text, status] : cases) {
    const json body = sortedJsonOf(text);
    SCOPED_TRACE(body.dump());
    const json answer = data("PATCH", "/orders/o-3/status", body);
    EXPECT_FALSE(answer.contains("table"));
    EXPECT_EQ(answer["order"]["id"], "o-3");
    EXPECT_EQ(answer["order"]["status"], status);
  }
  // Only the status route takes a status from the body.
  EXPECT_EQ(data("PATCH", "/orders/o-3", sortedJsonOf(R"({"status":"ready"})"))["order"]["status"],
            "draft");
}

TEST_F(DemoApiAdapterTest, BuildsPaymentsFromTheBody) {
  const json first =
      data("POST", "/payments",
           sortedJsonOf(R"({"orderId":"demo-order-4","amount":44000,"method":"card",)"
                        R"("receivedAmount":50000,"changeAmount":6000})"));
  EXPECT_TRUE(
      includes(first, sortedJsonOf(R"({"id":"demo-pay-1","orderId":"demo-order-4","amount":44000,)"
                                   R"("method":"card","receivedAmount":50000,"changeAmount":6000,)"
                                   R"("deviceId":"demo","cashierSessionId":"demo-shift-1"})")))
      << first;

  const json second = data("POST", "/payments", sortedJsonOf(R"({"orderId":17,"method":"CARD"})"));
  EXPECT_TRUE(includes(second, sortedJsonOf(R"({"id":"demo-pay-2","orderId":"17","amount":0,)"
                                            R"("method":"cash","receivedAmount":null,)"
                                            R"("changeAmount":null})")))
      << second;
  EXPECT_EQ(data("POST", "/payments")["orderId"], "demo-order-1");
}

TEST_F(DemoApiAdapterTest, AValueOfTheWrongKindIsATransportErrorAndAnUnreadableBodyIsNone) {
  struct Case {
    const char* name;
    const char* path;
    std::string body;
    bool fails;
  };
  const std::vector<Case> cases = {
      {"amount as text", "/payments", R"({"amount":"12000"})", true},
      {"received as text", "/payments", R"({"receivedAmount":"1"})", true},
      {"table id as a number", "/orders", R"({"tableId":4})", true},
      {"guest count as text", "/orders", R"({"guestCount":"2"})", true},
      {"a line that is not an object", "/orders", R"({"items":[1]})", true},
      {"a line without its fields", "/orders", R"({"items":[{}]})", true},
      {"items that are not a list", "/orders", R"({"items":{"a":1}})", false},
      {"a list for a body", "/orders", R"([{"tableId":4}])", false},
      {"not JSON", "/orders", "tableId=4", false},
      {"not UTF-8", "/orders", "{\"tableId\":\"\xff\"}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = client.mutate("POST", c.path, RequestBody::jsonText(c.body));
    const Result<json> result =
        run(apiCall<json>(std::move(request), [](const ApiResponse& r) { return r.data(); }));
    if (c.fails) {
      EXPECT_NE(result.failureAs<NetworkFailure>(), nullptr);
    } else {
      ASSERT_TRUE(result.isSuccess());
      const json& order = result.value()["order"];
      EXPECT_EQ(order["items"], json::array());
      EXPECT_TRUE(order["tableId"].is_null());
    }
  }
}

}  // namespace
}  // namespace cashier
