#pragma once

#include <optional>
#include <string>

#include "core/models/user.h"

namespace cashier {

/// Which reports `user` may see: the empty text for all of them, the user's
/// own id for their own only, none when they may see no reports.
[[nodiscard]] std::optional<std::string> reportsScopeFor(const core::User& user);

}  // namespace cashier
