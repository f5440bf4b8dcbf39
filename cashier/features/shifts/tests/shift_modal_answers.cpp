// The people, shifts and server answers of the shift dialog suites, apart
// from the till's screens, since with them the JSON library took the till's
// file above the memory a compile may take.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/shifts/tests/shift_modal_till.h"

namespace cashier {

core::User cashierWith(std::vector<std::string> permissions) {
  core::User user = employee("u1", core::UserRole::cashier, std::move(permissions));
  user.name = "Aziza Karimova";
  return user;
}

core::User totalsViewer() {
  return cashierWith({"finance.sessions.view_totals"});
}

core::Shift runningShift(std::optional<double> expectedCash) {
  core::Shift shift = openShift("s1", "u1");
  shift.userName = "Aziza Karimova";
  shift.shiftNumber = "7";
  // The till's clock stands at 12:00 local.
  shift.startTime = core::DateTime::local(2025, 5, 3, 9, 0, 1);
  shift.netRevenue = 3450000;
  shift.totalOrders = 42;
  shift.cashSales = 1500000;
  shift.cardSales = 1950000;
  shift.expectedCash = expectedCash;
  return shift;
}

test_support::PosAnswer closedAnswer(const core::Shift& shift) {
  core::Shift closed = shift;
  closed.status = core::ShiftStatus::closed;
  closed.endTime = core::DateTime::local(2025, 5, 3, 12, 0, 0);
  return test_support::PosAnswer::json(200, closed.toJson());
}

test_support::PosAnswer lastClosedAnswer(std::optional<double> leftInDrawer) {
  core::Shift last = openShift("s0", "u9");
  last.status = core::ShiftStatus::closed;
  last.leftInDrawer = leftInDrawer;
  return test_support::PosAnswer::json(200, last.toJson());
}

}  // namespace cashier
