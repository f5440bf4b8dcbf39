#pragma once

#include <optional>
#include <span>
#include <string>

#include "core/models/order.h"
#include "core/models/user.h"

namespace cashier {

/// The first employee of that id; none for no id or an empty one.
const core::User* employeeFor(const std::optional<std::string>& id,
                              std::span<const core::User> employees);

/// The name of `employeeFor`, or none.
std::optional<std::string> employeeNameFor(const std::optional<std::string>& id,
                                           std::span<const core::User> employees);

/// The name of the waiter of the table's earliest order (the first of those
/// made at the same time), shown as the table's owner; none without orders.
std::optional<std::string> tableOwnerName(std::span<const core::Order> orders,
                                          std::span<const core::User> employees);

}  // namespace cashier
