/*
 * Turns a session event into the closed form of the till's own open shift, or into nothing.
 * remoteSessionClosure filters by event type and id, and sessionIn reads the embedded session
 * without letting a parse error out.
 */
#include "cashier/features/shifts/domain/remote_session_closure.h"

#include <exception>

#include <nlohmann/json.hpp>

namespace cashier {
namespace {

std::optional<core::Shift> sessionIn(const nlohmann::ordered_json& payload) {
  const auto session = payload.find("session");
  if (session == payload.end() || !session->is_object()) return std::nullopt;
  try {
    // The ordered object is copied into a plain nlohmann::json for the parser; a throw from either
    // step counts as an unreadable session.
    return core::Shift::fromJson(nlohmann::json(*session));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<core::Shift> remoteSessionClosure(const std::optional<std::string>& openShiftId,
                                                const nlohmann::ordered_json& payload,
                                                std::string_view eventType) {
  if (!openShiftId || openShiftId->empty() || !payload.is_object()) return std::nullopt;
  if (eventType == "session.deleted") {
    const auto named = payload.find("sessionId");
    if (named == payload.end() || !named->is_string() || *named != *openShiftId) {
      return std::nullopt;
    }
    auto shift = sessionIn(payload);
    // Both ids must agree with the open shift: the one in "sessionId" and the one inside
    // "session".
    if (!shift || shift->id != *openShiftId) return std::nullopt;
    // The status in the payload is overwritten, so a session deleted while still open also comes
    // out closed.
    shift->status = core::ShiftStatus::closed;
    return shift;
  }
  if (eventType == "session.closed") {
    auto shift = sessionIn(payload);
    if (!shift || shift->id != *openShiftId || shift->status != core::ShiftStatus::closed) {
      return std::nullopt;
    }
    return shift;
  }
  return std::nullopt;
}

}  // namespace cashier
