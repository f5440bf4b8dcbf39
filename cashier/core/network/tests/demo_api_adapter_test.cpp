/*
 * Checks the demo server's answers route by route, then its timestamps and its handling of
 * malformed bodies. The first test walks a table of requests against one server and compares each
 * answer with the JSON fields its row names. The second moves the fake clock to tell records
 * seeded at the start from answers stamped at the time of the request. The last posts raw text, to
 * separate bodies that fail the call from those treated as if nothing had been sent.
 */
#include <chrono>
#include <string>
#include <vector>

#include "cashier/core/network/tests/demo_api_fixture.h"

using namespace std::chrono_literals;
using nlohmann::json;

namespace cashier {
namespace {

// One request and what it must answer. The expected JSON may name just the fields that matter, as
// answers can hold more: the products row lists three paging fields and leaves out the items.
struct Route {
  const char* name;
  const char* method;
  // Any query is written straight into the path.
  const char* path;
  const char* body;  // JSON text, or none
  int status;
  const char* expected;  // JSON text
};

TEST_F(DemoApiAdapterTest, AnswersEveryRouteFromTheSeededBranch) {
  // All rows run on the same server, so their order counts. The row for an empty order list holds
  // because no earlier row creates an order, and opening a session reports alreadyOpen because the
  // seeded shift is still open. The products row asks for page 3 of 50 and must still get page 0
  // with all nine.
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
       R"({"page":0,"pageSize":9,"total":9})"},
      {"combos", "GET", "/menu/combos", nullptr, 200,
       R"([{"id":"demo-combo-tushlik","comboPrice":36000,"slots":[)"
       R"({"id":"demo-slot-taom","options":[{"productId":"demo-p-osh","isDefault":true},)"
       R"({"productId":"demo-p-lagmon"}]},)"
       R"({"id":"demo-slot-ichimlik","options":[{"productId":"demo-p-choy"},)"
       R"({"productId":"demo-p-kola"}]}]}])"},
      {"a plain product's variants", "GET", "/menu/products/demo-p-osh/variants", nullptr, 200,
       "[]"},
      {"a plain product's modifier groups", "GET", "/menu/products/demo-p-osh/modifier-groups",
       nullptr, 200, "[]"},
      {"variants", "GET", "/menu/products/demo-p-shashlik/variants", nullptr, 200,
       R"([{"id":"demo-v-mol","price":18000},{"id":"demo-v-qoy","price":22000}])"},
      {"modifier groups", "GET", "/menu/products/demo-p-shashlik/modifier-groups", nullptr, 200,
       R"([{"id":"demo-mg-garnir","required":true,"type":"single"},)"
       R"({"id":"demo-mg-sous","required":false,"type":"multiple"}])"},
      {"rooms", "GET", "/rooms", nullptr, 200,
       R"([{"id":"demo-room-1","name":"Asosiy zal","capacity":40},)"
       R"({"id":"demo-room-2","name":"Ayvon","displayOrder":2}])"},
      {"tables, any method", "PUT", "/tables", nullptr, 200,
       R"([{"id":"demo-table-1","number":1},{"number":2},)"
       R"({"id":"demo-table-3","number":3,"status":"free"},{"number":4},{"number":5},)"
       R"({"number":6,"roomId":"demo-room-1","capacity":4},)"
       R"({"id":"demo-table-7","number":7,"roomId":"demo-room-2","section":"Ayvon"},)"
       R"({"number":8},{"number":9},{"number":10,"roomId":"demo-room-2"}])"},
      {"the open shift", "GET", "/sessions/active", nullptr, 200,
       R"([{"id":"demo-shift-1","status":"open","beginningCash":100000}])"},
      {"session open", "POST", "/sessions/open", "{}", 200,
       R"({"session":{"id":"demo-shift-1","status":"open","beginningCash":100000},)"
       R"("alreadyOpen":true})"},
      {"lock released", "DELETE", "/orders/o-9/lock", nullptr, 204, "{}"},
      {"lock taken", "POST", "/orders/o-9/lock", "{}", 200,
       R"({"orderId":"o-9","deviceId":"demo","employeeId":"demo-emp-1"})"},
      {"no orders yet", "GET", "/orders", nullptr, 200,
       R"({"items":[],"page":0,"pageSize":0,"total":0})"},
      {"an order never made", "GET", "/orders/o-7", nullptr, 200,
       R"({"order":{"id":"o-7","items":[],"status":"draft"},"version":1,"statusEvents":[]})"},
      {"an order's payments", "GET", "/payments/order/o-7", nullptr, 200, "[]"},
      {"no platform's details", "GET", "/aggregator/orders", nullptr, 200, R"({"items":[]})"},
      {"branch settings", "GET", "/settings", nullptr, 200,
       R"({"serviceMode":"RESTAURANT","currency":"UZS","vatRate":12,)"
       R"("sessionTimeoutMinutes":5})"},
      {"tax integration off", "GET", "/settings/tax-integration", nullptr, 200,
       R"({"taxIntegrationEnabled":false})"},
      {"fiscal module", "GET", "/local/fiscal/status", nullptr, 200, R"({"localVkSerial":"demo"})"},
      {"unknown GET", "GET", "/reports/z", nullptr, 200, "[]"},
      {"unknown POST", "POST", "/reports/z", "{}", 200, "{}"},
      {"no reservations yet", "GET", "/reservations?date=2025-03-05&size=500", nullptr, 200, "[]"},
      {"status of a reservation never made", "PATCH", "/reservations/r-1/status",
       R"({"status":"seated"})", 200, R"({"id":"r-1","status":"seated","deviceId":"demo"})"},
  };
  for (const Route& r : routes) {
    // Names the row in a failure message, as all rows share the same checks.
    SCOPED_TRACE(r.name);
    const json expected = sortedJsonOf(r.expected);
    // A row without a body passes a null JSON value, while "{}" passes an empty object.
    const ApiResponse answer = call(r.method, r.path, r.body ? sortedJsonOf(r.body) : json());
    EXPECT_EQ(answer.statusCode(), r.status);
    EXPECT_TRUE(includes(answer.data(), expected)) << answer.body();
    // An unknown route's {} and [] must be exactly that, not a record.
    if (expected.empty()) {
      // Applies to rows expecting a bare [] or {}. One like {"items":[]} has a member, so it does
      // not count as empty and gets the looser check alone.
      EXPECT_EQ(answer.data(), expected) << answer.body();
    }
    // Together with the next check this makes Content-Type the only header, also on the 204
    // answer.
    ASSERT_EQ(answer.headers().entries().size(), 1U);
    EXPECT_EQ(answer.headers().value("Content-Type"), "application/json");
  }
}

TEST_F(DemoApiAdapterTest, SeedsItsRecordsAtTheStartTimeAndStampsAnswersNow) {
  const std::string start = clock.now().toIso8601();
  // After this step, start and later differ by 90 seconds, so each timestamp below shows which of
  // the two moments it was taken from.
  clock.advance(90s);
  const std::string later = clock.now().toIso8601();

  const json products = data("GET", "/menu/products")["items"];
  // Stops the test before the indexed reads below, which would be out of range on a shorter list.
  ASSERT_EQ(products.size(), 9U);
  EXPECT_EQ(products[2]["name"], "Lag'mon");
  EXPECT_EQ(products[2]["price"], 28000);
  EXPECT_EQ(products[3]["categoryId"], "demo-cat-drink");
  EXPECT_EQ(products[0]["createdAt"], start);
  // Opening answers the shift that is already open, so its start is the seeding time and not the
  // time of this request.
  EXPECT_EQ(data("POST", "/sessions/open")["session"]["startTime"], start);

  const json lock = data("POST", "/orders/o-1/lock");
  EXPECT_EQ(lock["acquiredAt"], later);
  // A lock lasts 300 seconds from the moment it is taken.
  EXPECT_EQ(lock["expiresAt"], clock.now().add(300s).toIso8601());

  const json order = data("POST", "/orders", json::object())["order"];
  EXPECT_EQ(order["createdAt"], later) << "made now, not with the branch";
  EXPECT_EQ(order["updatedAt"], later);

  // The six products as they always were, the additions after them.
  const std::vector<std::string> ids = {"demo-p-osh",      "demo-p-somsa", "demo-p-lagmon",
                                        "demo-p-choy",     "demo-p-kola",  "demo-p-suv",
                                        "demo-p-shashlik", "demo-p-qazi",  "demo-combo-tushlik"};
  // Both lists must be equally long before the loop uses one index for both.
  ASSERT_EQ(products.size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(products[i]["id"], ids[i]);
    // Only indexes 0 to 5 are plain products; the three after them have the types checked one by
    // one below.
    if (i < 6) {
      EXPECT_EQ(products[i]["productType"], "simple") << ids[i];
    }
  }
  EXPECT_TRUE(includes(products[0], sortedJsonOf(R"({"isAvailable":true,"isPopular":false,)"
                                                 R"("weighLater":false,"requiresMarking":false,)"
                                                 R"("trackStock":false,"deviceId":"demo",)"
                                                 R"("sortOrder":1,"price":32000})")))
      << products[0];
  // Indexes follow the id list above: 6 is demo-p-shashlik with its two variants and two modifier
  // groups, 7 is demo-p-qazi, sold by weight, and 8 is the combo, which is listed among the
  // products too.
  EXPECT_EQ(products[6]["productType"], "variant");
  EXPECT_EQ(products[6]["variants"].size(), 2U);
  EXPECT_EQ(products[6]["modifiers"].size(), 2U);
  EXPECT_EQ(products[7]["productType"], "weighted");
  EXPECT_EQ(products[7]["pricePerKg"], 160000);
  EXPECT_EQ(products[8]["productType"], "combo");
}

TEST_F(DemoApiAdapterTest, AValueOfTheWrongKindIsATransportErrorAndAnUnreadableBodyIsNone) {
  struct Case {
    const char* name;
    const char* path;
    std::string body;
    // Whether the call must end in a failure, or in a new order made as if the body had said
    // nothing.
    bool fails;
  };
  // A field of the wrong type inside a readable object fails the call. A body that is not an
  // object, or cannot be parsed, is ignored instead: {"tableId":4} fails, while the same object
  // wrapped in a list succeeds. Items follow a similar split: a list with a bad line fails, but an
  // object in place of the list counts as no items. The last row holds the byte 0xFF, which never
  // occurs in valid UTF-8.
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
    // The body is passed as text, because the malformed rows could not be expressed as a JSON
    // value.
    auto request = client.mutate("POST", c.path, RequestBody::jsonText(c.body));
    const Result<json> result =
        run(apiCall<json>(std::move(request), [](const ApiResponse& r) { return r.data(); }));
    if (c.fails) {
      EXPECT_NE(result.failureAs<NetworkFailure>(), nullptr);
    } else {
      // Must hold before value() is read below.
      ASSERT_TRUE(result.isSuccess());
      const json& order = result.value()["order"];
      // An ignored body leaves the defaults, an empty item list and no table, so nothing from the
      // text sent may show up here.
      EXPECT_EQ(order["items"], json::array());
      EXPECT_TRUE(order["tableId"].is_null());
    }
  }
}

}  // namespace
}  // namespace cashier
