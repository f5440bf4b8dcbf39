#include "cashier/features/shifts/domain/login_shift.h"

#include <algorithm>

namespace cashier {

QCoro::Task<LoginShiftOutcome> resolveLoginShift(std::string deviceId, ActiveSessionsLoader loader,
                                                 bool isWaiter, bool multiTill,
                                                 std::string userId) {
  auto loading = loader();
  const auto loaded = co_await loading;
  if (!loaded) co_return LoginShiftOutcome{LoginShiftAction::error, {}, loaded.sharedFailure()};
  std::vector<core::Shift> open;
  for (const auto& shift : loaded.value()) {
    if (shift.status == core::ShiftStatus::open) open.push_back(shift);
  }
  const auto find = [&](auto predicate) -> std::optional<core::Shift> {
    const auto found = std::find_if(open.begin(), open.end(), predicate);
    if (found == open.end()) return std::nullopt;
    return *found;
  };
  if (auto own = find([&](const core::Shift& s) { return s.userId == userId; })) {
    co_return LoginShiftOutcome{LoginShiftAction::enterPos, own, {}};
  }
  if (isWaiter) co_return LoginShiftOutcome{LoginShiftAction::waiterWait, {}, {}};
  if (!deviceId.empty()) {
    if (auto here = find([&](const core::Shift& s) { return s.deviceId == deviceId; })) {
      co_return LoginShiftOutcome{LoginShiftAction::handover, here, {}};
    }
  }
  if (!multiTill && !open.empty()) {
    co_return LoginShiftOutcome{LoginShiftAction::branchShiftOpen, open.front(), {}};
  }
  co_return LoginShiftOutcome{LoginShiftAction::openShiftModal, {}, {}};
}

}  // namespace cashier
