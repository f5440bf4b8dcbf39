#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/models/user.h"

namespace cashier {

/// An employee as the server sends it, with every PIN field blanked at once:
/// the till checks no PIN itself, so none may linger in its lists, its
/// signed-in user, its logs or its files.
[[nodiscard]] core::User staffMemberFromJson(const nlohmann::json& j);

}  // namespace cashier
