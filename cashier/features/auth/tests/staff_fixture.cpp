#include "cashier/features/auth/tests/staff_fixture.h"

#include <nlohmann/json.hpp>

#include "cashier/features/auth/data/staff_record.h"

namespace cashier {

Json employeeJson(const std::string& id, const std::string& name, const std::string& role,
                  const std::string& pin, const std::vector<std::string>& permissions) {
  return Json{{"id", id},
              {"deviceId", "srv-1"},
              {"name", name},
              {"role", role},
              {"pin", pin},
              {"pinHash", "hash-" + pin},
              {"pinLookup", "lookup-" + pin},
              {"isActive", true},
              {"permissions", permissions},
              {"createdAt", "2025-03-01T08:00:00.000Z"},
              {"updatedAt", "2025-03-01T08:00:00.000Z"}};
}

PosAnswer employeesAnswer(const std::vector<EmployeeRow>& rows) {
  Json list = Json::array();
  for (const auto& r : rows) {
    list.push_back(employeeJson(r.id, r.name, r.role, r.pin, r.permissions));
  }
  return PosAnswer::json(200, list);
}

core::User staffMember(const EmployeeRow& row) {
  return staffMemberFromJson(employeeJson(row.id, row.name, row.role, row.pin, row.permissions));
}

PosAnswer userAnswer(const EmployeeRow& row) {
  return PosAnswer::json(
      200, {{"user", employeeJson(row.id, row.name, row.role, row.pin, row.permissions)}});
}

PosAnswer validPinAnswer(const Json& user) {
  return PosAnswer::json(200, {{"valid", true}, {"user", user}});
}

bool namesEmployee(const test_support::PosRequest& pinCheck) {
  return pinCheck.json().contains("employeeId");
}

void StaffTest::answerEmployees(const Json& list) {
  server.route("GET", api("/employees")).answer(PosAnswer::json(200, list));
}

}  // namespace cashier
