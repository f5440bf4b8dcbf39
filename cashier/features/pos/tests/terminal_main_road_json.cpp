/*
 * Plays the server of the main road suite, with one order, o1, that lives in the caller's
 * variables. Posting creates it without lines, the item, status and fire routes then change it,
 * and each change raises the version sent with the answer. The handlers refer to the caller's
 * order, flag and version, so those must outlive the server's use of these routes. The tax, fiscal
 * and shift answers are fixed when the routes are made.
 */
#include "cashier/features/pos/tests/terminal_main_road_parts.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "cashier/features/pos/tests/order_engine_json.h"
#include "core/enums/wire_enum.h"
#include "core/models/order.h"
#include "core/models/shift.h"
#include "test_support/pos_server_double.h"

namespace cashier {
namespace {

using Json = nlohmann::ordered_json;
using test_support::PosAnswer;
using test_support::PosRequest;

}  // namespace

void serveMainRoad(test_support::PosServerDouble& server, const QString& apiRoot,
                   core::Order& onServer, bool& created, int64_t& version,
                   const core::Shift& counted) {
  const auto api = [&apiRoot](const char* path) {
    return QString(apiRoot + QString::fromUtf8(path));
  };
  // Shared by the two payment handlers, which keep the list alive after this function returns.
  auto payments = std::make_shared<Json>(Json::array());
  server.route("GET", api("/orders")).handle([&onServer, &created](const PosRequest&) {
    Json items = Json::array();
    // The list is empty before the order is posted and again once it is completed.
    if (created && onServer.status != core::OrderStatus::completed) {
      items.push_back(onServer.toJson());
    }
    return PosAnswer::json(200, {{"items", items}});
  });
  server.route("POST", api("/orders"))
      .handle([&onServer, &created, &version](const PosRequest& request) {
        // The till's own fields are kept and the ones a server decides are overwritten. Lines sent
        // along are dropped; they arrive through the items route.
        Json order = request.json();
        order["id"] = "o1";
        order["deviceId"] = "till-1";
        order["status"] = "draft";
        order["items"] = Json::array();
        order["total"] = 0;
        order["createdAt"] = "2025-03-05T09:00:00.000Z";
        order["updatedAt"] = "2025-03-05T09:00:00.000Z";
        onServer = core::Order::fromJson(order);
        created = true;
        return orderAnswer(onServer, version = 1);
      });
  server.route("GET", api("/orders/o1")).handle([&onServer, &version](const PosRequest&) {
    return orderAnswer(onServer, version);
  });
  server.route("PATCH", api("/orders/o1/items"))
      .handle([&onServer, &version](const PosRequest& request) {
        Json order = onServer.toJson();
        // The lines are replaced as a whole, not merged, so a request without "items" empties the
        // order. The total is summed anew: lines of 20000 and 5000 give 25000, and a line without
        // totalPrice adds 0.
        order["items"] = request.json().value("items", Json::array());
        double total = 0;
        for (const auto& line : order["items"]) total += line.value("totalPrice", 0.0);
        order["total"] = total;
        order["subtotal"] = total;
        onServer = core::Order::fromJson(order);
        return orderAnswer(onServer, ++version);
      });
  server.route("PATCH", api("/orders/o1/status"))
      .handle([&onServer, &version](const PosRequest& request) {
        // A missing or unknown status falls back to draft.
        onServer.status = core::enumFromWire<core::OrderStatus>(
                              request.json().value("status", std::string("draft")))
                              .value_or(core::OrderStatus::draft);
        return orderAnswer(onServer, ++version);
      });
  server.route("POST", api("/orders/o1/fire")).handle([&onServer, &version](const PosRequest&) {
    std::vector<core::OrderItem> fired = onServer.items.items();
    // Every line counts as fully sent, whatever part of it was fired before.
    for (auto& line : fired) line.firedQuantity = line.quantity;
    onServer.items = std::move(fired);
    return orderAnswer(onServer, ++version);
  });
  server.route("GET", api("/payments/order/o1")).handle([payments](const PosRequest&) {
    return PosAnswer::json(200, *payments);
  });
  server.route("POST", api("/payments")).handle([payments](const PosRequest& request) {
    Json payment = request.json();
    payment["deviceId"] = "srv";
    payments->push_back(payment);
    return PosAnswer::json(201, payment);
  });
  server.route("GET", api("/settings/tax-integration"))
      .answer(PosAnswer::jsonText(200, R"({"taxIntegrationEnabled": true})"));
  server.route("GET", api("/local/fiscal/status"))
      .answer(PosAnswer::jsonText(200, R"({"localVkSerial": "VK-SERIAL-9"})"));
  server.route("POST", api("/local/fiscal/sale"))
      .answer(PosAnswer::jsonText(200, R"({"fiscalSign": "FS-77",
                                           "receiptSeq": "12",
                                           "qrCodeUrl": "https://ofd.example/q/77",
                                           "dateTime": "2025-03-05 09:10:00",
                                           "terminalId": "VK-1"})"));
  // The shift is turned into JSON here, once, so later changes to `counted` don't reach the
  // answer.
  server.route("GET", api("/sessions/active"))
      .answer(PosAnswer::json(200, Json::array({counted.toJson()})));
}

void serveLinesForgotten(test_support::PosServerDouble& server, const QString& apiRoot,
                         core::Order& order, int64_t& version) {
  server.route("PATCH", apiRoot + QStringLiteral("/orders/o1/items"))
      .handle([&order, &version](const PosRequest&) {
        // Only a copy loses its lines; `order` keeps them, while the version moves on as for a
        // real change.
        core::Order forgot = order;
        forgot.items = {};
        return orderAnswer(forgot, ++version);
      });
}

}  // namespace cashier
