#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/order.h"

namespace cashier {

/// The bills of a table are labelled "Hisob 1", "Hisob 2"... in every
/// language; the word is stored with the order.
inline constexpr std::string_view kBillLabelPrefix = "Hisob ";

/// The number of a bill label: "Hisob " and a decimal number without a
/// leading zero ("Hisob 0" is 0). None for any other label, and for a number
/// that does not fit a signed 64-bit integer.
[[nodiscard]] std::optional<int64_t> billNumberOf(const std::optional<std::string>& label);

/// The label of a new bill beside `orders`: one above the highest bill number
/// among them, or above their count when that is higher.
[[nodiscard]] std::string nextBillLabel(const core::List<core::Order>& orders);

}  // namespace cashier
