#include "cashier/features/pos/tests/order_engine_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cashier/features/settings/domain/branch_settings.h"
#include "core/models/order.h"
#include "test_support/json_instances.h"
#include "test_support/pos_server_double.h"

namespace cashier {

using Json = nlohmann::ordered_json;
using test_support::PosAnswer;

PosAnswer orderAnswer(const core::Order& order, std::optional<int64_t> version) {
  Json body{{"order", order.toJson()}};
  if (version) body["version"] = *version;
  return PosAnswer::json(200, body);
}

PosAnswer lockAnswer(const std::string& expiresAt) {
  return PosAnswer::json(200, {{"orderId", "o1"},
                               {"deviceId", "till-1"},
                               {"employeeId", "w1"},
                               {"acquiredAt", "2025-03-05T09:00:00Z"},
                               {"expiresAt", expiresAt},
                               {"lastHeartbeatAt", "2025-03-05T09:00:00Z"}});
}

PosAnswer lockedAnswer() {
  return PosAnswer::json(423, {{"detail", "locked"},
                               {"heldBy", "till-2"},
                               {"heldByEmployeeName", "Bobur"},
                               {"expiresAt", "2025-03-05T09:05:00Z"}});
}

PosAnswer staleAnswer(std::optional<int64_t> currentVersion) {
  Json body{{"detail", "stale version"}};
  if (currentVersion) body["currentVersion"] = *currentVersion;
  return PosAnswer::json(412, body);
}

PosAnswer downAnswer() {
  return PosAnswer::json(503, {{"detail", "down"}});
}

std::shared_ptr<nlohmann::json> emptySettings() {
  return std::make_shared<nlohmann::json>(nlohmann::json::object());
}

BranchSettings branchSettingsOf(const nlohmann::json& settings) {
  return BranchSettings(settings);
}

namespace {

// The value at `pointer`, or none.
std::optional<Json> valueAt(const test_support::PosRequest& request, const std::string& pointer) {
  const Json body = request.json();
  const Json::json_pointer at(pointer);
  if (!body.contains(at)) return std::nullopt;
  return body.at(at);
}

}  // namespace

std::optional<std::string> textAt(const test_support::PosRequest& request,
                                  const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<double> decimalAt(const test_support::PosRequest& request,
                                const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  if (!value || !value->is_number()) return std::nullopt;
  return value->get<double>();
}

std::size_t sizeAt(const test_support::PosRequest& request, const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  return value ? value->size() : 0;
}

std::string dumpAt(const test_support::PosRequest& request, const std::string& pointer) {
  const auto value = valueAt(request, pointer);
  return value ? value->dump() : "null";
}

testing::AssertionResult bodyIs(const test_support::PosRequest& request, const std::string& json) {
  const Json body = request.json();
  if (body == Json::parse(json)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the body is " << body.dump();
}

}  // namespace cashier
