#pragma once

// What the orders overview shows of the branch's orders: which belong to a
// screen, the search, the sort orders, the staff sections, the shift's closed
// orders and the grid's column count. Every function is pure.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashier/features/orders_overview/domain/orders_view_types.h"
#include "core/models/order.h"
#include "core/models/user.h"
#include "core/utils/date_time.h"

namespace cashier {

using OrderList = core::List<core::Order>;

/// Whether orders of `type` belong to `scope`; kiosk orders only to `all`.
[[nodiscard]] bool isInScope(core::OrderType type, OrdersScope scope);
/// The orders in scope, in their order; for `all` the very list given.
[[nodiscard]] OrderList filterByScope(const OrderList& orders, OrdersScope scope);

/// The orders where the trimmed query occurs, in any case, in the number, the
/// customer's name or phone, the note, the waiter's name (only when the
/// waiter is among `employees`) or a line's product name; a blank query
/// keeps the list as it is.
[[nodiscard]] OrderList filterOrders(const OrderList& orders, std::string_view query,
                                     const std::vector<core::User>& employees = {});
/// The same search as the places of the orders kept, in their order, and
/// none for a blank query (every order kept): a keystroke copies no order.
[[nodiscard]] std::optional<std::vector<size_t>> searchOrders(
    const OrderList& orders, std::string_view query, const std::vector<core::User>& employees);

/// A sorted copy; orders of equal keys keep no set order.
[[nodiscard]] OrderList sortOrders(const OrderList& orders, OrderSortMode mode);

/// The staff sections: "all" first (always), then each employee with orders,
/// most orders first, then by name and id, then the orders of nobody on the
/// staff when there are any.
[[nodiscard]] std::vector<OwnerBucket> ownerBuckets(std::string_view allLabel,
                                                    const std::vector<core::User>& staff,
                                                    const OrderList& orders,
                                                    std::string_view unassignedLabel);

/// How many tiles of `tile` with `gap` between them fit in `width`; at least
/// 1, also for a width that is not a finite positive number.
[[nodiscard]] int autoFillColumns(double width, double gap, double tile);

/// The orders of the shift: made in it (its session id) or since it began.
[[nodiscard]] OrderList filterToShift(const OrderList& orders, std::string_view sessionId,
                                      core::DateTime shiftStart);

}  // namespace cashier
