/*
 * Parses bill numbers out of order labels and continues from the highest, so a gap is not filled:
 * "Hisob 1" and "Hisob 5" lead to "Hisob 6".
 */
#include "cashier/features/pos/domain/bill_labels.h"

#include <algorithm>
#include <charconv>

namespace cashier {

std::optional<int64_t> billNumberOf(const std::optional<std::string>& label) {
  if (!label || !label->starts_with(kBillLabelPrefix)) return std::nullopt;
  const std::string_view digits = std::string_view(*label).substr(kBillLabelPrefix.size());
  const bool decimal =
      !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
  // Refusing "Hisob 07" leaves each number exactly one label text.
  if (!decimal || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  int64_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc()) return std::nullopt;  // past 64 bits
  return number;
}

std::string nextBillLabel(const core::List<core::Order>& orders) {
  // Starting from the count makes bills without a numbered label count too: three of them give
  // "Hisob 4".
  auto highest = static_cast<int64_t>(orders.size());
  for (const auto& order : orders) {
    if (const auto number = billNumberOf(order.label)) highest = std::max(highest, *number);
  }
  // Unsigned, so that the highest number still has a successor.
  return std::string(kBillLabelPrefix) + std::to_string(static_cast<uint64_t>(highest) + 1);
}

}  // namespace cashier
