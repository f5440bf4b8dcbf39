#pragma once

#include <vector>

#include "core/enums/order_enums.h"
#include "core/models/user.h"

namespace cashier {

/// The order types `user` may open: every type but the kiosk for anybody but
/// a waiter; a waiter gets dine-in, and takeaway and delivery only with their
/// own permissions.
[[nodiscard]] std::vector<core::OrderType> allowedOrderTypes(bool isWaiter, const core::User& user);

/// Whether the waiter rules leave `user` more than one order type to choose.
[[nodiscard]] bool canPickOrderType(const core::User& user);

/// Whether `user` may see the till's cash view.
[[nodiscard]] bool canViewTill(const core::User& user);

}  // namespace cashier
