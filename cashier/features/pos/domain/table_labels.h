#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/models/order.h"
#include "core/models/restaurant_table.h"

namespace cashier {

/// What an order without a table shows where its table would be.
inline constexpr std::string_view kNoTableLabel = "—";

/// Each table's name by its id: the trimmed label, or "Stol " and its number;
/// of two tables with one id the later one's.
[[nodiscard]] std::unordered_map<std::string, std::string> tableNamesById(
    const std::vector<core::RestaurantTable>& tables);

/// The table an order sits at: `kNoTableLabel` without a table id, the name
/// from `names`, or none when the table is not among them.
[[nodiscard]] std::optional<std::string> orderTableLabel(
    const core::Order& order, const std::unordered_map<std::string, std::string>& names);

}  // namespace cashier
