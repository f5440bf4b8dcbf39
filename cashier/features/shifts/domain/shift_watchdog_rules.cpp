/*
 * Holds the rules by which the till compares its stored reset time, branch id and current shift
 * with what the server reports. The functions are pure: they return a decision or a changed copy
 * and leave storing and applying it to the caller. sessionEventConcernsShift judges an event by
 * its payload alone, while shiftAfterRevalidation works out the new shift from a full session
 * list.
 */
#include "cashier/features/shifts/domain/shift_watchdog_rules.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/utils/text.h"

namespace cashier {
namespace {

// The id goes out in every "X-Branch-Id" header: nothing that could end it.
constexpr std::size_t kMaxBranchIdLength = 128;

bool isOpen(const core::Shift& shift) {
  return shift.status != core::ShiftStatus::closed;
}

// A missing key or a value of another type counts as no match, so a malformed payload gives false
// and get_ref is reached only for a string.
bool isText(const nlohmann::ordered_json& object, const char* key, std::string_view wanted) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() &&
         found->get_ref<const std::string&>() == wanted;
}

}  // namespace

DataResetDecision decideDataReset(const std::optional<core::DateTime>& serverResetAt,
                                  const std::optional<core::DateTime>& storedResetAt) {
  if (!serverResetAt) return DataResetDecision::none;
  if (!storedResetAt) return DataResetDecision::firstSight;
  // Equal times give none, so once the server's time is stored the same reset is not reported
  // again.
  return serverResetAt->isAfter(*storedResetAt) ? DataResetDecision::reset
                                                : DataResetDecision::none;
}

DataResetDecision decideServerBranch(const std::optional<std::string>& serverBranchId,
                                     const std::optional<std::string>& knownBranchId) {
  if (!serverBranchId || serverBranchId->empty()) return DataResetDecision::none;
  if (!knownBranchId || knownBranchId->empty()) return DataResetDecision::firstSight;
  return *serverBranchId == *knownBranchId ? DataResetDecision::none : DataResetDecision::reset;
}

std::optional<std::string> acceptedBranchId(std::string_view raw) {
  const std::string_view trimmed = core::trimText(raw);
  // The length is taken after the trim, in bytes: 130 bytes with four outer blanks leave 126 and
  // pass.
  if (trimmed.empty() || trimmed.size() > kMaxBranchIdLength) return std::nullopt;
  // Testing both ends works whether char is signed or not: a byte from 0x80 up is either negative
  // or above 0x7e, and fails one of the two comparisons.
  const bool printable =
      std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= ' ' && c < '\x7f'; });
  if (!printable) return std::nullopt;
  return std::string(trimmed);
}

std::optional<core::Shift> shiftAfterRevalidation(const std::vector<core::Shift>& sessions,
                                                  const std::optional<core::Shift>& current) {
  if (!current || !isOpen(*current)) return std::nullopt;
  // The id alone is not enough: a listed session with the same id but closed status does not keep
  // the current shift open.
  const bool stillOpen = std::any_of(sessions.begin(), sessions.end(), [&](const core::Shift& s) {
    return s.id == current->id && isOpen(s);
  });
  if (stillOpen) return std::nullopt;
  const core::Shift* successor = nullptr;
  // Without this test an empty device id would match every session that has none either.
  if (!current->deviceId.empty()) {
    for (const auto& shift : sessions) {
      if (!isOpen(shift) || shift.deviceId != current->deviceId ||
          shift.userId != current->userId) {
        continue;
      }
      if (successor == nullptr || successor->startTime.isBefore(shift.startTime)) {
        successor = &shift;
      }
    }
  }
  if (successor != nullptr) return *successor;
  // Only the status changes; the other fields stay as the till last knew them, since the list has
  // no open session to take them from.
  core::Shift closed = *current;
  closed.status = core::ShiftStatus::closed;
  return closed;
}

bool sessionEventConcernsShift(const std::optional<core::Shift>& current,
                               const nlohmann::ordered_json& payload, std::string_view eventType) {
  if (!current || !isOpen(*current) || !payload.is_object()) return false;
  if (eventType == "session.deleted") return isText(payload, "sessionId", current->id);
  if (eventType != "session.opened") return false;
  const auto session = payload.find("session");
  if (session == payload.end() || !session->is_object()) return false;
  if (current->deviceId.empty()) return false;
  // An event about the current shift itself changes nothing. A session without a readable "id"
  // counts as another one, but still has to match device and employee.
  return !isText(*session, "id", current->id) && isText(*session, "deviceId", current->deviceId) &&
         isText(*session, "userId", current->userId);
}

}  // namespace cashier
