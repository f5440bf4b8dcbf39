/*
 * Builds shifts with fixed, predictable fields and turns them into the JSON texts and payloads
 * that the suites feed to the code under test. The texts come from the model's own toJson(), so
 * they follow its field names without a second copy here.
 */
#include "cashier/features/shifts/tests/shift_fixture.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"

namespace cashier {

core::Shift session(std::string id, std::string userId, std::string deviceId, int minutesLater) {
  core::Shift shift;
  shift.id = std::move(id);
  // Derived from the id, so "s1" gets "Ns1" and a test can tell whose fields it received.
  shift.shiftNumber = "N" + shift.id;
  shift.userId = std::move(userId);
  shift.userName = "Employee " + shift.userId;
  shift.deviceId = std::move(deviceId);
  shift.startTime = core::DateTime::utc(2025, 5, 3, 8, 0).add(std::chrono::minutes(minutesLater));
  shift.beginningCash = 100000;
  shift.status = core::ShiftStatus::open;
  shift.createdAt = shift.startTime;
  shift.updatedAt = shift.startTime;
  return shift;
}

// Changes the status alone: no end time or counted cash is filled in.
core::Shift closedSession(core::Shift shift) {
  shift.status = core::ShiftStatus::closed;
  return shift;
}

std::string sessionText(const core::Shift& shift) {
  return core::dumpJson(shift.toJson());
}

std::string sessionsText(const std::vector<core::Shift>& shifts) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& shift : shifts) list.push_back(shift.toJson());
  return core::dumpJson(list);
}

std::string idsOf(const std::vector<core::Shift>& shifts) {
  std::string ids;
  // The comma goes before each id but the first, so "s1" and "s2" give "s1,s2" and an empty list
  // gives "".
  for (const auto& shift : shifts) ids += (ids.empty() ? "" : ",") + shift.id;
  return ids;
}

core::SharedJsonObject payloadOf(const std::string& text) {
  return std::make_shared<const nlohmann::ordered_json>(core::parseOrderedJson(text));
}

std::string eventText(const std::string& type, const std::string& payload) {
  nlohmann::ordered_json message{{"type", type}};
  // Parsed first, so that the payload nests as JSON and not as a quoted string. An empty text
  // leaves the key out altogether.
  if (!payload.empty()) message["payload"] = core::parseOrderedJson(payload);
  return message.dump();
}

}  // namespace cashier
