/*
 * Makes the server's answers as plain JSON bodies with their HTTP status. A version passed as
 * nullopt leaves its key out instead of writing null, so the suites can test what the engine does
 * without one.
 */
#include "cashier/features/pos/tests/order_engine_json.h"

#include <nlohmann/json.hpp>

#include "cashier/features/settings/domain/branch_settings.h"
#include "core/models/order.h"
#include "test_support/pos_server_double.h"

namespace cashier {

using Json = nlohmann::ordered_json;
using test_support::PosAnswer;

PosAnswer orderAnswer(const core::Order& order, std::optional<int64_t> version) {
  Json body{{"order", order.toJson()}};
  if (version) body["version"] = *version;
  return PosAnswer::json(200, body);
}

// The holder is this till and the order is fixed as o1; just the expiry can be varied. The default
// falls two minutes after acquiredAt.
PosAnswer lockAnswer(const std::string& expiresAt) {
  return PosAnswer::json(200, {{"orderId", "o1"},
                               {"deviceId", "till-1"},
                               {"employeeId", "w1"},
                               {"acquiredAt", "2025-03-05T09:00:00Z"},
                               {"expiresAt", expiresAt},
                               {"lastHeartbeatAt", "2025-03-05T09:00:00Z"}});
}

// The engine shows heldBy as the state's lockedByOther.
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
  // Starts as an object because a default-made JSON value is null.
  return std::make_shared<nlohmann::json>(nlohmann::json::object());
}

BranchSettings branchSettingsOf(const nlohmann::json& settings) {
  return BranchSettings(settings);
}

}  // namespace cashier
