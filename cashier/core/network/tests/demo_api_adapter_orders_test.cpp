// What the demo server keeps for its life: orders with their lines, version
// and history, payments by order, table statuses and the shift.

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "cashier/core/network/tests/demo_api_fixture.h"

using namespace std::chrono_literals;
using nlohmann::json;

namespace cashier {
namespace {

// Product, unit price and quantity are the same in each line, and only the id and the total
// differ. The total is stored as given, not computed: l1 below matches 2 x 32000, while l2 carries
// 12000.
json line(const char* id, double totalPrice) {
  json item = sortedJsonOf(
      R"({"productId":"demo-p-osh","productName":"Osh","unitPrice":32000,"quantity":2})");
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

// Keeps the order of the answer, so comparing the ids also checks sorting. Each id converts
// implicitly to std::string, and one that is not a string throws.
std::vector<std::string> idsOf(const json& orders) {
  std::vector<std::string> ids;
  for (const auto& order : orders) ids.push_back(order["id"]);
  return ids;
}

TEST_F(DemoApiAdapterTest, KeepsAnOrderThroughItsLifeAndAnswersItAsItNowStands) {
  // The guest count goes out as 2.9 and is expected back as 2: the fraction is dropped, not
  // rounded.
  const json created = data(
      "POST", "/orders", R"({"orderType":"takeaway","tableId":"demo-table-2","guestCount":2.9})");
  EXPECT_EQ(created["version"], 1);
  EXPECT_TRUE(includes(
      created["order"],
      sortedJsonOf(R"({"id":"demo-order-1","orderType":"takeaway","tableId":"demo-table-2",)"
                   R"("guestCount":2,"items":[],"total":0.0,"status":"draft","source":"own",)"
                   R"("deviceId":"demo","cashierSessionId":"demo-shift-1"})")))
      << created;
  // Only the shape of the number is checked, three digits. The value is kept to prove that a later
  // GET still answers the same one.
  const std::string number = created["order"]["orderNumber"];
  EXPECT_EQ(number.size(), 3U);
  EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos);

  json items = sortedJsonOf(R"({"subtotal":76000,"discount":0,"serviceCharge":0,"total":76000})");
  // The two lines add up to the 76000 sent as subtotal and total: 64000 + 12000.
  items["items"] = listOf({line("l1", 64000), line("l2", 12000)});
  const json saved = data("PATCH", "/orders/demo-order-1/items", items);
  EXPECT_EQ(saved["version"], 2);
  EXPECT_EQ(saved["order"]["items"].size(), 2U);
  EXPECT_EQ(saved["order"]["total"], 76000.0);

  // Sending to the kitchen answers the order, its lines fired.
  const json fired = data("POST", "/orders/demo-order-1/fire", R"({"employeeId":"demo-emp-1"})");
  EXPECT_EQ(fired["version"], 3);
  ASSERT_EQ(fired["order"]["items"].size(), 2U);
  // Firing covers the whole line, so the fired quantity equals the 2 that line() sets.
  EXPECT_EQ(fired["order"]["items"][0]["firedQuantity"], 2);

  const json frozen =
      data("PATCH", "/orders/demo-order-1/status", R"({"status":"paymentWaiting"})");
  // Each change has added one so far: created 1, items 2, fired 3, status 4.
  EXPECT_EQ(frozen["version"], 4);
  EXPECT_EQ(frozen["order"]["status"], "paymentWaiting");
  EXPECT_EQ(frozen["order"]["items"].size(), 2U) << "a status change keeps the lines";
  EXPECT_EQ(frozen["order"]["orderType"], "takeaway");

  const json read = data("GET", "/orders/demo-order-1");
  // Reading is not a change, so the version is still 4.
  EXPECT_EQ(read["version"], 4);
  EXPECT_EQ(read["order"]["items"].size(), 2U);
  EXPECT_EQ(read["order"]["orderNumber"], number);
  // Creation is in the history too, as a step from null to draft.
  EXPECT_TRUE(includes(read["statusEvents"],
                       sortedJsonOf(R"([{"fromStatus":null,"toStatus":"draft"},)"
                                    R"({"fromStatus":"draft","toStatus":"paymentWaiting"}])")))
      << read["statusEvents"];

  // The type comes back as dineIn although it was sent in capitals, and a table that was not sent
  // comes back as null.
  const json second = data("POST", "/orders", R"({"orderType":"DINEIN"})")["order"];
  EXPECT_EQ(second["id"], "demo-order-2");
  EXPECT_EQ(second["orderType"], "dineIn");
  EXPECT_TRUE(second["tableId"].is_null());

  // As the till reads the lists: active ones, by status, by table.
  const auto listed = [&](QueryParameters query) {
    // Only the ids under "items" are compared; the paging fields beside them are left out.
    return idsOf(data("GET", "/orders", nullptr, query)["items"]);
  };
  const QueryParameters active{{"active", "true"}, {"page", "0"}, {"size", "100"}};
  const QueryParameters completed{{"status", "completed"}, {"page", "0"}, {"size", "100"}};
  using Ids = std::vector<std::string>;
  // The newest order comes first.
  EXPECT_EQ(listed(active), (Ids{"demo-order-2", "demo-order-1"}));
  // Pages count from 0: with two orders and a size of 100, page 1 is already past the end.
  EXPECT_EQ(listed({{"active", "true"}, {"page", "1"}, {"size", "100"}}), Ids{});
  // The second order has no table, so the filter leaves only the first, which was made at
  // demo-table-2.
  EXPECT_EQ(listed({{"tableId", "demo-table-2"}, {"size", "50"}}), Ids{"demo-order-1"});

  const json done = data("PATCH", "/orders/demo-order-1/status", R"({"status":"completed"})");
  EXPECT_EQ(done["order"]["status"], "completed");
  // Completing an order moves it from the active list to the one filtered by its status.
  EXPECT_EQ(listed(active), Ids{"demo-order-2"});
  EXPECT_EQ(listed(completed), Ids{"demo-order-1"});
}

TEST_F(DemoApiAdapterTest, EachChangeOfAnOrderIsKeptAndCountsAVersion) {
  // The paths below name demo-order-1, which holds because this is the first order made on this
  // test's server.
  data("POST", "/orders", R"({"orderType":"dineIn"})");
  struct Change {
    const char* path;
    const char* body;
    const char* expected;  // what the order then holds
  };
  // The rows run in order on one order, and two depend on that. The null customer must follow the
  // row that sets one, to show that the name is cleared although the body does not mention it. The
  // confirmed status comes last, so that the loop after this one can send it again as no change.
  // The first row also shows a rename: "notes" is sent, "note" is kept.
  const std::vector<Change> changes = {
      {"/notes", R"({"notes":"no onion"})", R"({"note":"no onion"})"},
      {"/customer", R"({"customerId":"c-1","customerName":"Aziz","customerPhone":"+998901112233"})",
       R"({"customerId":"c-1","customerName":"Aziz","customerPhone":"+998901112233"})"},
      {"/customer", R"({"customerId":null})", R"({"customerId":null,"customerName":null})"},
      {"/waiter", R"({"waiterId":"w-2"})", R"({"waiterId":"w-2"})"},
      {"/table", R"({"tableId":"demo-table-8","serviceCharge":500})",
       R"({"tableId":"demo-table-8","serviceCharge":500.0})"},
      {"/guests", R"({"guestCount":3})", R"({"guestCount":3})"},
      {"/label", R"({"label":"B","employeeId":null})", R"({"label":"B"})"},
      {"/status", R"({"status":"confirmed"})", R"({"status":"confirmed"})"},
  };
  int64_t version = 1;
  for (const Change& c : changes) {
    SCOPED_TRACE(std::string(c.path) + " " + c.body);
    const json answer = data("PATCH", std::string("/orders/demo-order-1") + c.path, c.body);
    // Creation gave version 1, so the eight rows must answer 2 to 9 with no gap.
    EXPECT_EQ(answer["version"], ++version);
    EXPECT_TRUE(includes(answer["order"], sortedJsonOf(c.expected))) << answer["order"];
    // A separate read shows that the change was stored and not merely echoed in the answer to the
    // PATCH.
    EXPECT_TRUE(includes(data("GET", "/orders/demo-order-1")["order"], sortedJsonOf(c.expected)));
  }
  // A status no order has, or the one it has already, changes nothing.
  for (const char* same :
       {R"({"status":"served"})", R"({"status":3})", "{}", R"({"status":"confirmed"})"}) {
    SCOPED_TRACE(same);
    const json answer = data("PATCH", "/orders/demo-order-1/status", same);
    // The four bodies are an unknown status, a number, no status at all and the current one. Each
    // must leave the version at 9.
    EXPECT_EQ(answer["version"], version);
    EXPECT_EQ(answer["order"]["status"], "confirmed");
  }
  // An order this server never saw is taken as the change describes it.
  const json unknown = data("PATCH", "/orders/o-3/status", R"({"status":"cancelled"})");
  EXPECT_EQ(unknown["order"]["id"], "o-3");
  EXPECT_EQ(unknown["order"]["status"], "cancelled");
  // The answer for an order the server does not hold carries no "table" entry.
  EXPECT_FALSE(unknown.contains("table"));
}

TEST_F(DemoApiAdapterTest, KeepsPaymentsByOrderAndSignsAFiscalSale) {
  // No order has been made in this test, so a payment is accepted for an order id the server does
  // not hold.
  const json first = data("POST", "/payments",
                          R"({"orderId":"demo-order-4","amount":44000,"method":"card",)"
                          R"("receivedAmount":50000,"changeAmount":6000})");
  EXPECT_TRUE(
      includes(first, sortedJsonOf(R"({"id":"demo-pay-1","orderId":"demo-order-4","amount":44000,)"
                                   R"("method":"card","receivedAmount":50000,"changeAmount":6000,)"
                                   R"("deviceId":"demo","cashierSessionId":"demo-shift-1"})")))
      << first;
  // Shows what replaces unusual or absent values: the number 17 becomes the text "17", "CARD" in
  // capitals becomes cash, a missing amount becomes 0, and the received and change amounts become
  // null.
  const json second = data("POST", "/payments", R"({"orderId":17,"method":"CARD"})");
  EXPECT_TRUE(includes(second, sortedJsonOf(R"({"id":"demo-pay-2","orderId":"17","amount":0,)"
                                            R"("method":"cash","receivedAmount":null,)"
                                            R"("changeAmount":null})")))
      << second;
  data("POST", "/payments", R"({"orderId":"demo-order-4","amount":6000,"method":"cash"})");
  // A payment that names no order is put under demo-order-1. It is the fourth payment, so it must
  // not show up in the lists read below.
  EXPECT_EQ(data("POST", "/payments")["orderId"], "demo-order-1");

  const json paid = data("GET", "/payments/order/demo-order-4");
  // Payment ids count across all orders, hence the gap: demo-pay-2 belongs to order "17".
  EXPECT_EQ(idsOf(paid), (std::vector<std::string>{"demo-pay-1", "demo-pay-3"}));
  // The payment sent with the number 17 is found by the path's text, because its order id was
  // stored as text.
  EXPECT_EQ(data("GET", "/payments/order/17").size(), 1U);

  const json receipt = data("POST", "/local/fiscal/sale", R"({"orderId":"demo-order-4"})");
  // Each of these must be a string, the sequence number included, which is why it is compared with
  // "1" and not 1.
  for (const char* key : {"fiscalSign", "receiptSeq", "qrCodeUrl", "dateTime", "terminalId"}) {
    EXPECT_TRUE(receipt[key].is_string()) << key << " " << receipt;
  }
  EXPECT_EQ(receipt["receiptSeq"], "1");
  // Even a sale with an empty body takes the next receipt number.
  EXPECT_EQ(data("POST", "/local/fiscal/sale", "{}")["receiptSeq"], "2");
}

TEST_F(DemoApiAdapterTest, KeepsAReturnOnceAndTheFiscalStatusOfSalesAndRefunds) {
  const json made = data("POST", "/orders", R"({"orderType":"takeaway"})");
  const std::string id = made["order"]["id"];
  // The refund is sent as 30 in cash and 70 by card, without a total. The details read below must
  // show the sum, 100.
  const std::string body = R"({"id":"ret-1","cashRefund":30,"cardRefund":70,"lines":[)"
                           R"({"orderItemId":"l1","quantity":2}]})";
  EXPECT_EQ(data("POST", "/orders/" + id + "/returns", body.c_str())["id"], "ret-1");
  // The same return id again is answered like the first time but must not add a second entry,
  // which the size check on the details proves.
  EXPECT_EQ(data("POST", "/orders/" + id + "/returns", body.c_str())["id"], "ret-1");
  const json details = data("GET", "/orders/" + id);
  ASSERT_EQ(details["returns"].size(), 1U) << details;
  EXPECT_EQ(details["returns"][0]["refundAmount"], 100.0);
  EXPECT_EQ(details["returns"][0]["lines"][0]["orderItemId"], "l1");

  // The sale carries no total of its own; the 10000 expected below is the sum of its items, 6000 +
  // 4000.
  data("POST", "/local/fiscal/sale",
       R"({"orderId":"o-9","items":[{"total":6000},{"total":4000}]})");
  const std::string refund = R"({"orderId":"o-9","refundId":"ret-1","cashAmount":3000,)"
                             R"("cardAmount":2000})";
  // Sales and refunds share one receipt sequence: the sale took 1, so this refund gets 2.
  EXPECT_EQ(data("POST", "/local/fiscal/refund", refund.c_str())["receiptSeq"], "2");
  // Repeating the refund with the same refundId must not count twice: refundedAmount stays 3000 +
  // 2000 = 5000, not 10000.
  data("POST", "/local/fiscal/refund", refund.c_str());
  const json orders = data("GET", "/local/fiscal/orders");
  EXPECT_TRUE(orders["linkableSince"].is_string()) << orders;
  // The refund is folded into the entry of its sale, which keeps the sale's own receipt number,
  // "1".
  ASSERT_EQ(orders["orders"].size(), 1U) << orders;
  EXPECT_TRUE(includes(orders["orders"][0],
                       sortedJsonOf(R"({"orderId":"o-9","status":"SUCCESS","receiptSeq":"1",)"
                                    R"("saleAmount":10000,"refundedAmount":5000})")))
      << orders;
}

TEST_F(DemoApiAdapterTest, KeepsATablesStatusUnderANewVersion) {
  const json occupied =
      data("PATCH", "/tables/demo-table-3/status",
           R"({"status":"occupied","currentOrderId":"demo-order-1","currentGuests":2})");
  EXPECT_TRUE(includes(occupied, sortedJsonOf(R"({"table":{"id":"demo-table-3","number":3,)"
                                              R"("status":"occupied","currentOrderId":)"
                                              R"("demo-order-1","currentGuests":2},"version":2})")))
      << occupied;
  // The request names no time; the server stamps the moment the table became occupied.
  EXPECT_EQ(occupied["table"]["occupiedAt"], clock.now().toIso8601());
  // The list is in table number order from 1, so index 2 is demo-table-3. Reading it there shows
  // that the status was kept.
  EXPECT_EQ(data("GET", "/tables")[2]["status"], "occupied");

  const json freed = data("PATCH", "/tables/demo-table-3/status",
                          R"({"status":"free","currentOrderId":null,"currentGuests":null})");
  // Freeing the table also clears occupiedAt, which the request does not mention. The version goes
  // from 2 to 3.
  EXPECT_TRUE(includes(freed, sortedJsonOf(R"({"table":{"status":"free","currentOrderId":null,)"
                                           R"("currentGuests":null,"occupiedAt":null},)"
                                           R"("version":3})")))
      << freed;

  // An id that names no table answers the first one, untouched.
  const json unknown = data("PATCH", "/tables/nope/status", R"({"status":"occupied"})");
  EXPECT_TRUE(includes(
      unknown, sortedJsonOf(R"({"table":{"id":"demo-table-1","status":"free"},"version":1})")))
      << unknown;
}

TEST_F(DemoApiAdapterTest, AClosedShiftStaysClosedUntilAnotherIsOpened) {
  const std::string start = clock.now().toIso8601();
  // Moves time on so that the shift's start and its end cannot be mistaken for each other.
  clock.advance(90s);
  const std::string later = clock.now().toIso8601();
  ASSERT_EQ(data("GET", "/sessions/active").size(), 1U);

  const json closed = data("POST", "/sessions/demo-shift-1/close", "{}");
  // The body gives no amounts, yet ending, expected and actual cash all come back as 100000, which
  // makes the variance 0.
  EXPECT_TRUE(includes(closed, sortedJsonOf(R"({"id":"demo-shift-1","status":"closed",)"
                                            R"("endingCash":100000,"expectedCash":100000,)"
                                            R"("actualCash":100000,"variance":0.0})")))
      << closed;
  EXPECT_EQ(closed["endTime"], later);
  EXPECT_EQ(closed["startTime"], start);
  // With the only shift closed the answer is an empty list, also when a waiter is asked for.
  EXPECT_EQ(data("GET", "/sessions/active"), json::array());
  EXPECT_EQ(data("GET", "/sessions/active", nullptr, {{"waiterId", "w-1"}}), json::array());

  // Another step, so that the new shift's start differs from the moment the old one closed.
  clock.advance(60s);
  const json opened = data("POST", "/sessions/open", R"({"beginningCash":50000})");
  EXPECT_EQ(opened["alreadyOpen"], false);
  EXPECT_TRUE(includes(opened["session"],
                       sortedJsonOf(R"({"id":"demo-shift-2","shiftNumber":"2","status":"open",)"
                                    R"("beginningCash":50000,"userId":"demo-emp-1"})")))
      << opened;
  EXPECT_EQ(opened["session"]["startTime"], clock.now().toIso8601());
  EXPECT_EQ(idsOf(data("GET", "/sessions/active")), std::vector<std::string>{"demo-shift-2"});
  // While a shift is open, opening again reports that one instead of starting a third.
  EXPECT_EQ(data("POST", "/sessions/open", "{}")["alreadyOpen"], true);
  // A new order is tied to the shift open now, not to the seeded one.
  EXPECT_EQ(data("POST", "/orders", "{}")["order"]["cashierSessionId"], "demo-shift-2");
}

}  // namespace
}  // namespace cashier
