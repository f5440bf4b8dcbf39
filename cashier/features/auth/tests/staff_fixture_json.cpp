// The staff fixture's JSON: the employees as the server sends them and the
// readers of what a PIN check sent.
#include "cashier/features/auth/tests/staff_fixture.h"

#include <nlohmann/json.hpp>

#include "cashier/features/auth/data/staff_record.h"
#include "test_support/json_instances.h"

namespace cashier {
namespace {

using Json = nlohmann::ordered_json;

Json employeeJson(const EmployeeRow& row) {
  Json employee{{"id", row.id},
                {"deviceId", "srv-1"},
                {"name", row.name},
                {"role", row.role},
                {"pin", row.pin},
                {"pinHash", "hash-" + row.pin},
                {"pinLookup", "lookup-" + row.pin},
                {"isActive", row.active},
                {"permissions", row.permissions},
                {"createdAt", "2025-03-01T08:00:00.000Z"},
                {"updatedAt", "2025-03-01T08:00:00.000Z"}};
  for (const auto& key : row.leftOut) employee.erase(key);
  return employee;
}

}  // namespace

std::string employeeText(const EmployeeRow& row) {
  return employeeJson(row).dump();
}

PosAnswer employeesAnswer(const std::vector<EmployeeRow>& rows) {
  Json list = Json::array();
  for (const auto& r : rows) list.push_back(employeeJson(r));
  return PosAnswer::json(200, list);
}

core::User staffMember(const EmployeeRow& row) {
  return staffMemberFromJson(employeeJson(row));
}

PosAnswer userAnswer(const EmployeeRow& row, int status) {
  return PosAnswer::json(status, {{"user", employeeJson(row)}});
}

PosAnswer validPinAnswer(const EmployeeRow& user) {
  return PosAnswer::json(200, {{"valid", true}, {"user", employeeJson(user)}});
}

bool namesEmployee(const test_support::PosRequest& pinCheck) {
  return pinCheck.json().contains("employeeId");
}

}  // namespace cashier
