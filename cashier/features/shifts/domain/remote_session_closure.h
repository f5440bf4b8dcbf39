#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/models/shift.h"

namespace cashier {

/// The till's open shift `openShiftId` as a session event reports it closed
/// elsewhere: "session.closed" with that shift closed in "session", or
/// "session.deleted" naming it in "sessionId" (the shift in "session",
/// marked closed). None for anything else, a session that cannot be read
/// included, and without an open shift.
[[nodiscard]] std::optional<core::Shift> remoteSessionClosure(
    const std::optional<std::string>& openShiftId, const nlohmann::ordered_json& payload,
    std::string_view eventType);

}  // namespace cashier
