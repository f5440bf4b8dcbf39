#pragma once

#include <optional>
#include <string_view>

#include "core/models/user.h"

namespace cashier {

/// Whether two records of an employee grant the same: the same role and the
/// same permissions as a set (order and repeats aside).
[[nodiscard]] bool sameRights(const core::User& a, const core::User& b);

/// Whether `user` may approve: holding `permission` when one is asked for,
/// otherwise being an administrator.
[[nodiscard]] bool mayApprove(const core::User& user, std::optional<std::string_view> permission);

}  // namespace cashier
