/*
 * Looks up marking codes on the lines of an order and shortens them for display. Codes are trimmed
 * on both sides of each comparison, so surrounding blanks never make two codes differ.
 */
#include "cashier/features/pos/domain/order_markings.h"

#include <algorithm>

#include "core/utils/text.h"

namespace cashier {

namespace {

// The view points into the item's own string, so it must not outlive the item. A missing marking
// reads as empty.
std::string_view trimmedMarking(const core::OrderItem& item) {
  return item.marking ? core::trimText(*item.marking) : std::string_view();
}

}  // namespace

std::vector<std::string> orderMarkingCodes(const std::optional<core::Order>& order) {
  std::vector<std::string> codes;
  if (!order) return codes;
  for (const auto& item : order->items) {
    const std::string_view code = trimmedMarking(item);
    // The linear search keeps the codes in line order while dropping repeats.
    if (code.empty() || std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
    codes.emplace_back(code);
  }
  return codes;
}

bool cartHasMarking(const std::optional<core::Order>& order, std::string_view code) {
  const std::string_view wanted = core::trimText(code);
  // Needed because lines without a marking also trim to empty; in findItemByMarking a blank code
  // would otherwise match the first of them.
  if (wanted.empty()) return false;
  const auto codes = orderMarkingCodes(order);
  return std::find(codes.begin(), codes.end(), wanted) != codes.end();
}

std::optional<core::OrderItem> findItemByMarking(const std::optional<core::Order>& order,
                                                 std::string_view code) {
  const std::string_view wanted = core::trimText(code);
  if (wanted.empty() || !order) return std::nullopt;
  for (const auto& item : order->items) {
    if (trimmedMarking(item) == wanted) return item;
  }
  return std::nullopt;
}

std::string markingShortLabel(std::string_view code) {
  constexpr size_t kShown = 8;
  const std::string_view trimmed = core::trimText(code);
  // Counted in characters, not bytes.
  std::vector<size_t> starts;
  // Records the byte offset of each character; decodeUtf8 moves `pos` past the one it reads.
  for (size_t pos = 0; pos < trimmed.size();) {
    starts.push_back(pos);
    core::decodeUtf8(trimmed, pos);
  }
  if (starts.size() <= kShown) return std::string(trimmed);
  // With 10 characters the cut is at starts[2], which leaves the last 8 and never splits a
  // character.
  return "…" + std::string(trimmed.substr(starts[starts.size() - kShown]));
}

}  // namespace cashier
