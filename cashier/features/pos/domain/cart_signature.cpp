/*
 * Turns a cart into one text and finds unsaved changes by comparing it with the text of the stored
 * order. Both cleanSignatureFor and isBillDirty go through cartSignatureOf, so a field added to
 * appendLine takes part on both sides at once.
 */
#include "cashier/features/pos/domain/cart_signature.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/utils/real_text.h"

namespace cashier {

namespace {

void appendModifier(std::string& out, const core::SelectedModifier& m) {
  out += m.groupId;
  out += ':';
  out += m.optionId;
}

void appendModifiers(std::string& out, const core::List<core::SelectedModifier>& modifiers) {
  // Lines rarely carry more than a few options: sort pointers on the stack.
  constexpr size_t kOnStack = 8;
  std::array<const core::SelectedModifier*, kOnStack> onStack{};
  std::vector<const core::SelectedModifier*> onHeap;
  const size_t count = modifiers.size();
  const core::SelectedModifier** sorted = onStack.data();
  if (count > kOnStack) {
    onHeap.resize(count);
    sorted = onHeap.data();
  }
  // Only pointers are sorted, so the cart's own modifier order stays untouched; they are valid
  // just while the list is.
  for (size_t i = 0; i < count; ++i) sorted[i] = &modifiers[i];
  // The group breaks ties, so that the order the options were picked in never matters.
  std::sort(sorted, sorted + count, [](const auto* a, const auto* b) {
    return a->optionId != b->optionId ? a->optionId < b->optionId : a->groupId < b->groupId;
  });
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    appendModifier(out, *sorted[i]);
  }
}

// An absent value still writes its separator, so no value slides into its neighbour's place:
// product p1, quantity 2 and nothing else gives "p1||2||||false|".
void appendLine(std::string& out, const core::OrderItem& line) {
  out += line.productId;
  out += '|';
  if (line.variantId) out += *line.variantId;
  out += '|';
  out += std::to_string(line.quantity);
  out += '|';
  if (line.weight) core::appendRealText(out, *line.weight);
  out += '|';
  appendModifiers(out, line.modifiers);
  out += '|';
  if (line.note) out += *line.note;
  out += '|';
  out += line.takeaway ? "true" : "false";
  out += '|';
  if (line.guestNo) out += std::to_string(*line.guestNo);
}

}  // namespace

std::string cartSignatureOf(const core::List<core::OrderItem>& lines) {
  std::string out;
  out.reserve(lines.size() * 48);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += ';';
    appendLine(out, lines[i]);
  }
  return out;
}

std::optional<std::string> cleanSignatureFor(const core::Order& order) {
  // Without a signature there is no saved state to compare with, and isBillDirty then counts any
  // line as unsaved.
  if (order.items.empty() || order.status == core::OrderStatus::draft) return std::nullopt;
  return cartSignatureOf(order.items);
}

bool isBillDirty(const core::List<core::OrderItem>& lines,
                 const std::optional<std::string>& cleanSignature) {
  if (!cleanSignature) return !lines.empty();
  // An emptied cart gives the empty text, which differs from the signature of an order with lines,
  // so removing every line counts as a change.
  return cartSignatureOf(lines) != *cleanSignature;
}

bool isItemSent(const core::OrderItem& line, const std::set<std::string>& sentIds) {
  return line.firedQuantity >= 1 || sentIds.contains(line.id);
}

}  // namespace cashier
