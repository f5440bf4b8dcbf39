// The server's answers of the shell till's suites, apart from its overrides,
// since with them the JSON library took one file above the memory a compile
// may take.
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/app/tests/shell_till.h"

namespace cashier {

test_support::PosAnswer staffAnswer(const std::vector<core::User>& users) {
  // Made as an array from the start, so that no users at all gives [] and not null.
  auto list = nlohmann::ordered_json::array();
  for (const auto& user : users) list.push_back(user.toJson());
  return test_support::PosAnswer::json(200, list);
}

test_support::PosAnswer sessionsAnswer(const std::vector<core::Shift>& shifts) {
  auto list = nlohmann::ordered_json::array();
  for (const auto& shift : shifts) list.push_back(shift.toJson());
  return test_support::PosAnswer::json(200, list);
}

test_support::PosAnswer sessionAnswer(const core::Shift& shift) {
  // The shift sits under "session" here, while closedSessionAnswer sends it bare; the two shapes
  // are not interchangeable.
  return test_support::PosAnswer::json(200, nlohmann::ordered_json{{"session", shift.toJson()}});
}

// Taken by value, so the caller's shift keeps its own status while the copy is marked closed.
test_support::PosAnswer closedSessionAnswer(core::Shift shift) {
  shift.status = core::ShiftStatus::closed;
  return test_support::PosAnswer::json(200, shift.toJson());
}

test_support::PosAnswer pinAnswer(const core::User& user) {
  return test_support::PosAnswer::json(
      200, nlohmann::ordered_json{{"valid", true}, {"user", user.toJson()}});
}

test_support::PosRoute::Handler pinCheckOf(const core::User& approver) {
  const auto answer = nlohmann::ordered_json{{"valid", true}, {"user", approver.toJson()}};
  // The handler runs later, when a request arrives, so it holds copies of the PIN and the answer
  // and not a reference to the approver.
  return [pin = approver.pin, answer](const test_support::PosRequest& request) {
    // A body without "pin" is compared as an empty text instead of throwing; a PIN that differs
    // gets the 401.
    return request.json().value("pin", "") == pin
               ? test_support::PosAnswer::json(200, answer)
               : test_support::PosAnswer::json(401, {{"detail", "Invalid PIN"}});
  };
}

}  // namespace cashier
