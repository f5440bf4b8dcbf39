#include "cashier/features/auth/tests/staff_fixture.h"

#include <nlohmann/json.hpp>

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

void StaffTest::answerEmployees(const Json& list) {
  server.route("GET", api("/employees")).answer(PosAnswer::json(200, list));
}

}  // namespace cashier
