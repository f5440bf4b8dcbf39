#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/order.h"

namespace cashier {

/// The distinct marking codes of the order's lines, trimmed, blank ones left
/// out, in the order of their first line; empty for no order.
std::vector<std::string> orderMarkingCodes(const std::optional<core::Order>& order);

/// Whether a line of the order already carries `code` (compared trimmed); a
/// blank code is never in the cart.
bool cartHasMarking(const std::optional<core::Order>& order, std::string_view code);

/// The first line whose trimmed marking is the trimmed `code`; none for a
/// blank code.
std::optional<core::OrderItem> findItemByMarking(const std::optional<core::Order>& order,
                                                 std::string_view code);

/// The code as a line shows it: itself up to 8 characters, else "…" and its
/// last 8 characters.
std::string markingShortLabel(std::string_view code);

}  // namespace cashier
