#pragma once

#include <optional>

#include "core/models/user.h"

namespace cashier {

/// Whether `user` may see a shift's figures; nobody signed in may not.
[[nodiscard]] bool canViewShiftTotals(const std::optional<core::User>& user);

}  // namespace cashier
