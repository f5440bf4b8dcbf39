#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/models/order.h"

namespace cashier {

/// The table becomes free, its order and guest count cleared.
struct TableReleaseFree {
  bool operator==(const TableReleaseFree&) const = default;
};
/// The table stays occupied, now by the surviving bill.
struct TableReleaseKeepOccupied {
  std::string survivorOrderId;
  bool operator==(const TableReleaseKeepOccupied&) const = default;
};
using TableReleaseAction = std::variant<TableReleaseFree, TableReleaseKeepOccupied>;

/// What happens to a table when the order `endedOrderId` of it ends, given
/// its open bills newest first: the newest other bill keeps it occupied.
[[nodiscard]] TableReleaseAction decideTableRelease(const core::List<core::Order>& bills,
                                                    std::string_view endedOrderId);

}  // namespace cashier
