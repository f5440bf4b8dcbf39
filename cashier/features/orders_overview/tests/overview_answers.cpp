/*
 * Builds the JSON bodies of a test server's replies: two functions send a payment request back as
 * a 201 answer, and one writes a staff list as text. Ordered JSON keeps the keys in the order they
 * were inserted.
 */
#include "cashier/features/orders_overview/tests/overview_answers.h"

#include <nlohmann/json.hpp>

namespace cashier {

using test_support::PosAnswer;
using test_support::PosRequest;

PosAnswer acceptPayment(const PosRequest& request) {
  nlohmann::ordered_json payment = request.json();
  payment["deviceId"] = "srv";
  payment["createdAt"] = "2025-03-05T09:00:00Z";
  // An id in the request is kept. Without one the payment becomes pay-1, so two such requests get
  // the same id back.
  if (!payment.contains("id")) payment["id"] = "pay-1";
  return PosAnswer::json(201, payment);
}

PosAnswer echoedPayment(const PosRequest& request, const std::string& deviceId) {
  nlohmann::ordered_json payment = request.json();
  // Replaces any deviceId the request had; unlike acceptPayment, no id or createdAt is filled in.
  payment["deviceId"] = deviceId;
  return PosAnswer::json(201, payment);
}

std::string staffJson(const std::vector<std::pair<std::string, std::string>>& staff) {
  // Starting from an explicit array makes an empty staff list dump as [] and not as null.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& [id, name] : staff) {
    list.push_back({{"id", id},
                    {"deviceId", "srv"},
                    {"name", name},
                    {"role", "waiter"},
                    {"pin", "0000"},
                    {"isActive", true},
                    {"permissions", nlohmann::ordered_json::array()},
                    {"createdAt", "2025-03-01T08:00:00.000Z"},
                    {"updatedAt", "2025-03-01T08:00:00.000Z"}});
  }
  return list.dump();
}

}  // namespace cashier
