#pragma once

#include <optional>
#include <string>

#include "core/enums/order_enums.h"

namespace cashier {

/// Whether a ready dish of an order concerns this user: a waiter sees only
/// the orders that are theirs or have no waiter (an absent or empty id);
/// every other role sees all.
[[nodiscard]] bool readyDishVisibleTo(const std::optional<std::string>& orderWaiterId,
                                      core::UserRole role, const std::string& userId);

}  // namespace cashier
