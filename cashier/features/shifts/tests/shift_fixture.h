#pragma once

// Sessions as the server sends them, for the shift suites; their JSON is
// written in shift_fixture.cpp, so that the test files need not compile the
// JSON library.

#include <string>
#include <vector>

#include "core/models/shift.h"
#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// An open session of `userId` on `deviceId`, started at 08:00 UTC plus
/// `minutesLater`.
core::Shift session(std::string id, std::string userId, std::string deviceId = "till-1",
                    int minutesLater = 0);
/// `shift`, closed.
core::Shift closedSession(core::Shift shift);

/// `shift` as the server's compact JSON.
std::string sessionText(const core::Shift& shift);
/// `shifts` as a JSON list.
std::string sessionsText(const std::vector<core::Shift>& shifts);
/// The ids of `shifts` joined by ",", in order.
std::string idsOf(const std::vector<core::Shift>& shifts);

/// The JSON text `text` as an event's payload.
core::SharedJsonObject payloadOf(const std::string& text);
/// A WebSocket message of `type` with the JSON text `payload` (none when
/// empty), as the server pushes it.
std::string eventText(const std::string& type, const std::string& payload);

}  // namespace cashier
