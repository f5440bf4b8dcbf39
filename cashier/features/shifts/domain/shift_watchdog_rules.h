#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/models/shift.h"
#include "core/utils/date_time.h"

namespace cashier {

/// What a value the server reports (a reset time, a branch id) means against
/// the one the till knows, in this order.
enum class DataResetDecision { none, firstSight, reset };

/// No server time: none; no stored time: first sight; a server time strictly
/// later than the stored one: reset; else none.
[[nodiscard]] DataResetDecision decideDataReset(const std::optional<core::DateTime>& serverResetAt,
                                                const std::optional<core::DateTime>& storedResetAt);

/// A missing or empty server id: none; a missing or empty known id: first
/// sight; the same id: none; another: reset.
[[nodiscard]] DataResetDecision decideServerBranch(const std::optional<std::string>& serverBranchId,
                                                   const std::optional<std::string>& knownBranchId);

/// A branch id from a peer as the till may store and send it in a header:
/// trimmed, printable ASCII and at most 128 characters; anything else is none.
[[nodiscard]] std::optional<std::string> acceptedBranchId(std::string_view raw);

/// What the current shift becomes after the server's open sessions: none
/// (no change) without a current open shift or while a session of its id is
/// open; else the same employee's open session on this device that started
/// last (the first in list order among equal starts); else the current shift,
/// closed. An empty device id is no device and matches no session.
[[nodiscard]] std::optional<core::Shift> shiftAfterRevalidation(
    const std::vector<core::Shift>& sessions, const std::optional<core::Shift>& current);

/// Whether a session event may change the current open shift: "session.deleted"
/// naming it, or "session.opened" of another session of the same employee on
/// this device. "session.closed" is the app shell's to apply.
[[nodiscard]] bool sessionEventConcernsShift(const std::optional<core::Shift>& current,
                                             const nlohmann::ordered_json& payload,
                                             std::string_view eventType);

}  // namespace cashier
