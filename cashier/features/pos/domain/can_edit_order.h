#pragma once

#include <optional>
#include <string>

#include "core/models/user.h"

namespace cashier {

/// The permission that lets an employee edit another employee's order.
inline constexpr const char* kEditOthersOrdersPermission = "orders.orders.edit_others";

/// Whether `user` may edit an order owned by `waiterId`: nobody signed in may
/// not; an order of another waiter needs the permission to edit others'
/// orders; an order without a waiter, or of the user, may be edited.
[[nodiscard]] bool canEditOrder(const std::optional<core::User>& user,
                                const std::optional<std::string>& waiterId);

}  // namespace cashier
