/*
 * Builds the replies the payment dialog's tests serve and turns requests the dialog sent into text
 * a test can compare in one go. The answer functions wrap a JSON value in a PosAnswer with its
 * status: 201 for a created payment, 200 for the rest. The two functions ending in Sent parse a
 * request's body and join its fields in a fixed order. Json is the ordered variant, so keys keep
 * the order they were added in.
 */
#include "cashier/features/payment/tests/payment_modal_answers.h"

#include <nlohmann/json.hpp>

#include "test_support/json_instances.h"

namespace cashier {

using Json = nlohmann::ordered_json;
using test_support::PosAnswer;
using test_support::PosRequest;

PosAnswer createdPaymentAnswer(const PosRequest& request) {
  Json payment = request.json();
  // Sets or overwrites this one field; the rest, such as the id and the amount, goes back as it
  // came.
  payment["deviceId"] = "srv";
  return PosAnswer::json(201, payment);
}

PosAnswer taxIntegrationAnswer(bool on) {
  return PosAnswer::json(200, {{"taxIntegrationEnabled", on}});
}

PosAnswer orderDetailsAnswer(const core::Order& order, std::string_view returns) {
  // `returns` must be valid JSON, as parse throws on anything else; "[]" stands for no returns.
  return PosAnswer::json(200, {{"order", order.toJson()},
                               {"version", 4},
                               {"statusEvents", Json::array()},
                               {"returns", Json::parse(returns)}});
}

PosAnswer pastOrderDetailsAnswer(const core::Order& order, std::string_view returns) {
  Json events = Json::array();
  // The first event has no `fromStatus`, since nothing came before it; the second starts from the
  // status this one set.
  events.push_back({{"id", "e1"},
                    {"orderId", "o1"},
                    {"toStatus", "confirmed"},
                    {"occurredAt", "2025-03-05T09:07:00Z"}});
  events.push_back({{"id", "e2"},
                    {"orderId", "o1"},
                    {"fromStatus", "confirmed"},
                    {"toStatus", "completed"},
                    {"occurredAt", "2025-03-05T09:41:00Z"}});
  return PosAnswer::json(200, {{"order", order.toJson()},
                               {"version", 4},
                               {"statusEvents", events},
                               {"returns", Json::parse(returns)}});
}

PosAnswer paymentsAnswer(const std::vector<core::Payment>& payments) {
  // Starting from an array makes an empty vector answer `[]` rather than null.
  Json list = Json::array();
  for (const auto& payment : payments) list.push_back(payment.toJson());
  return PosAnswer::json(200, list);
}

// Id r1, one line of two i1, 100 in cash, and neither reason nor names sent reads "r1 i1x2 cash
// 100 card 0 by - shift - reason - restock true".
std::string returnSent(const PosRequest& request) {
  const Json body = request.json();
  std::string out = body.value("id", "-");
  // `lines`, the two refunds and `restock` must be in the body: it is const, so operator[] cannot
  // add a missing key. The fields read with value() fall back to "-" or 0 when absent.
  for (const Json& line : body["lines"]) {
    out += " " + line.value("orderItemId", "-") + "x" + std::to_string(line.value("quantity", 0));
  }
  out += " cash " + Json(body["cashRefund"]).dump() + " card " + Json(body["cardRefund"]).dump();
  out += " by " + body.value("returnedBy", "-") + " shift " + body.value("cashierSessionId", "-");
  out += " reason " + body.value("reason", "-") + " restock " + Json(body["restock"]).dump();
  return out;
}

std::string fiscalRefundSent(const PosRequest& request) {
  const Json body = request.json();
  std::string out = body.value("orderId", "-") + " " + body.value("refundId", "-");
  for (const Json& line : body["items"]) {
    // dump() keeps the number as JSON writes it, so 500 and 500.0 give different text.
    out += " " + line.value("productId", "-") + "=" + Json(line["total"]).dump();
  }
  out += " cash " + Json(body["cashAmount"]).dump() + " card " + Json(body["cardAmount"]).dump();
  return out;
}

PosAnswer waitersAnswer(const std::vector<std::pair<std::string, std::string>>& staff) {
  Json list = Json::array();
  for (const auto& [id, name] : staff) {
    list.push_back({{"id", id},
                    {"deviceId", "srv"},
                    {"name", name},
                    {"role", "waiter"},
                    {"pin", "0000"},
                    {"isActive", true},
                    {"permissions", Json::array()},
                    {"createdAt", "2025-03-01T08:00:00.000Z"},
                    {"updatedAt", "2025-03-01T08:00:00.000Z"}});
  }
  return PosAnswer::json(200, list);
}

}  // namespace cashier
