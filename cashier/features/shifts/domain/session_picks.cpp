/*
 * Picks one open session out of a list by user, by latest start or by device. Both functions scan
 * once in list order, skip closed sessions and return a copy.
 */
#include "cashier/features/shifts/domain/session_picks.h"

namespace cashier {
namespace {

bool isOpen(const core::Shift& shift) {
  return shift.status != core::ShiftStatus::closed;
}

}  // namespace

std::optional<core::Shift> pickOwnActive(const std::vector<core::Shift>& sessions,
                                         const std::optional<std::string>& userId) {
  const core::Shift* found = nullptr;
  for (const auto& shift : sessions) {
    if (!isOpen(shift)) continue;
    if (userId) {
      if (shift.userId == *userId) return shift;
    } else if (found == nullptr || found->startTime.isBefore(shift.startTime)) {
      // The strict isBefore keeps the earlier entry on a tie: starts of 09:00, 11:00 and 11:00
      // give the second session.
      found = &shift;
    }
  }
  if (found == nullptr) return std::nullopt;
  return *found;
}

std::optional<core::Shift> pickDeviceActive(const std::vector<core::Shift>& sessions,
                                            std::string_view deviceId) {
  for (const auto& shift : sessions) {
    if (isOpen(shift) && shift.deviceId == deviceId) return shift;
  }
  return std::nullopt;
}

}  // namespace cashier
