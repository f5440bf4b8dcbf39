/*
 * Answers the demo server's cash movement requests from memory. route() matches method and path,
 * writes status and answer, and returns false when nothing matches. A posted movement gets its
 * type's name through type(), is read into a record and appended to m_movements, which the session
 * listing then filters. m_types is filled by the constructor and only read afterwards.
 */
#include "cashier/core/network/demo_cash_movements.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace cashier {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr std::string_view kSessionList = "/cash-movements/session/";

core::CashMovementType demoType(const char* id, const char* name,
                                core::CashMovementOperation operation, int64_t order) {
  core::CashMovementType type;
  type.id = id;
  type.name = name;
  type.operation = operation;
  type.sortOrder = order;
  return type;
}

}  // namespace

DemoCashMovements::DemoCashMovements()
    : m_types{demoType("demo-cash-in", "Naqd qo'shish", core::CashMovementOperation::deposit, 1),
              demoType("demo-cash-expense", "Xo'jalik xarajati",
                       core::CashMovementOperation::withdrawal, 2),
              demoType("demo-cash-handover", "Tushumni topshirish",
                       core::CashMovementOperation::revenueWithdrawal, 3)} {}

// Null for an unknown id. The pointer leads into m_types and stays good because that vector does
// not change after construction.
const core::CashMovementType* DemoCashMovements::type(std::string_view id) const {
  for (const auto& known : m_types) {
    if (known.id == id) return &known;
  }
  return nullptr;
}

bool DemoCashMovements::route(std::string_view method, std::string_view path,
                              const std::optional<json>& body, core::DateTime now, int& status,
                              ordered_json& answer) {
  // Written before any route is matched, so status changes even when the result is false; answer
  // does not.
  status = 200;
  if (method == "GET" && path == "/cash-movement-types") {
    answer = ordered_json::array();
    for (const auto& known : m_types) answer.push_back(known.toJson());
    return true;
  }
  if (method == "GET" && path.starts_with(kSessionList)) {
    const std::string_view sessionId = path.substr(kSessionList.size());
    answer = ordered_json::array();
    for (const auto& movement : m_movements) {
      if (movement.cashierSessionId == sessionId) answer.push_back(movement.toJson());
    }
    return true;
  }
  if (method != "POST" || path != "/cash-movements") return false;
  // What the till sent, with the type's name as the server adds it.
  json sent = body.value_or(json::object());
  // A type id that is missing, not text or unknown leaves the body's own movementTypeName as it
  // came.
  const auto typeId = sent.find("movementTypeId");
  if (typeId != sent.end() && typeId->is_string()) {
    if (const auto* known = type(typeId->get<std::string>()))
      sent["movementTypeName"] = known->name;
  }
  core::CashMovement movement = core::CashMovement::fromJson(sent, now);
  movement.createdAt = now;
  status = 201;
  // A resend gets the first record back, still with 201, even if its other fields differ now.
  for (const auto& kept : m_movements) {
    if (kept.id == movement.id) {
      answer = kept.toJson();
      return true;
    }
  }
  m_movements.push_back(movement);
  answer = movement.toJson();
  return true;
}

}  // namespace cashier
