#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/shift.h"

namespace cashier {

/// The session a user works in: with `userId`, the first of that user's
/// sessions that is still open; without one, the open session that started
/// last (the first in list order among equal starts). None when no session
/// fits.
[[nodiscard]] std::optional<core::Shift> pickOwnActive(const std::vector<core::Shift>& sessions,
                                                       const std::optional<std::string>& userId);

/// The first session, in list order, that is still open on `deviceId`.
[[nodiscard]] std::optional<core::Shift> pickDeviceActive(const std::vector<core::Shift>& sessions,
                                                          std::string_view deviceId);

}  // namespace cashier
