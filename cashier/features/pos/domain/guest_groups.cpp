/*
 * Redistributes order lines when the guest count drops, groups lines by guest for display, and
 * divides a bill into shares. In all the guest logic a line without a guest number counts as guest
 * 1, so reassignment, merging and grouping agree on who owns it. The check for vanishing rows runs
 * the real reassignment and compares sizes, so the two cannot drift apart. The split functions
 * work in integer hundredths, so the shares add up to the total as rounded to hundredths.
 */
#include "cashier/features/pos/domain/guest_groups.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "cashier/features/pos/domain/cart_signature.h"
#include "core/utils/real_text.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

int64_t guestOf(const core::OrderItem& line) {
  return line.guestNo.value_or(1);
}

// A combo component, a weighed or marked line and a sent one are the guest's
// own and never merge; merging across unit prices would charge one of them
// at the other's price.
bool canMerge(const core::OrderItem& line, const std::set<std::string>& sentIds) {
  // A weight of 0 and a marking that is blank after trimming count as absent, so such lines can
  // still merge.
  const bool combo = line.comboInstanceId && !line.comboInstanceId->empty();
  const bool weighed = line.weight && *line.weight > 0;
  const bool marked = line.marking && !core::trimText(*line.marking).empty();
  return !line.takeaway && !combo && !weighed && !marked && !isItemSent(line, sentIds);
}

// Two lines merge only when their keys are equal. The modifiers are sorted first, so the order in
// which they were picked does not matter: g2:b then g1:a gives "g1:a,g2:b" either way. The guest
// number is part of the key, so the key has to be built after the line has been moved.
std::string mergeKey(const core::OrderItem& line) {
  std::vector<std::string> modifiers;
  modifiers.reserve(line.modifiers.size());
  for (const auto& m : line.modifiers) modifiers.push_back(m.groupId + ":" + m.optionId);
  std::sort(modifiers.begin(), modifiers.end());
  std::string key = line.productId + "|" + line.variantId.value_or("") + "|" +
                    (line.takeaway ? "true" : "false") + "|" + line.note.value_or("") + "|";
  for (size_t i = 0; i < modifiers.size(); ++i) {
    if (i > 0) key += ',';
    key += modifiers[i];
  }
  key += "|" + std::to_string(guestOf(line)) + "|";
  core::appendRealText(key, line.unitPrice);
  return key;
}

}  // namespace

core::List<core::OrderItem> reassignItemsForGuestCount(const std::set<std::string>& sentIds,
                                                       int64_t guestCount,
                                                       const core::List<core::OrderItem>& lines) {
  if (guestCount <= 0) return lines;
  const auto moves = [&](const core::OrderItem& line) {
    return !line.takeaway && guestOf(line) > guestCount;
  };
  // Without a line to move nothing is merged either, even if equal lines are already present.
  if (std::none_of(lines.begin(), lines.end(), moves)) return lines;

  std::vector<core::OrderItem> result;
  result.reserve(lines.size());
  // Maps a merge key to the position in `result` of the first line with it. Lines are only
  // appended to `result`, so the positions stay valid.
  std::map<std::string, size_t> kept;
  for (const auto& original : lines) {
    core::OrderItem line = original;
    // With the count cut to 2, a line of guest 4 goes to guest 1 while guest 2 keeps theirs.
    if (moves(line)) line.guestNo = 1;
    if (canMerge(line, sentIds)) {
      const auto [at, first] = kept.try_emplace(mergeKey(line), result.size());
      if (!first) {
        core::OrderItem& into = result[at->second];
        into.quantity += line.quantity;
        // Recomputed from the first line's prices rather than summed: quantities 2 and 1 at 20000
        // plus 3000 of modifiers give 69000. The first line's other fields stand for both.
        into.totalPrice =
            (into.unitPrice + into.modifiersTotal) * static_cast<double>(into.quantity);
        continue;
      }
    }
    result.push_back(std::move(line));
  }
  return result;
}

bool guestCountReduceRemovesRows(const std::set<std::string>& sentIds, int64_t guestCount,
                                 const core::List<core::OrderItem>& lines) {
  return reassignItemsForGuestCount(sentIds, guestCount, lines).size() < lines.size();
}

std::vector<GuestGroup> guestGroups(std::optional<int64_t> guestCount,
                                    const core::List<core::OrderItem>& lines,
                                    bool takeawaySeparate) {
  // An absent count, or one of 1 or less, gives a single guest group without a number.
  const bool several = guestCount && *guestCount > 1;
  const int64_t guests = several ? *guestCount : 1;
  std::vector<GuestGroup> groups;
  groups.reserve(static_cast<size_t>(guests) + (takeawaySeparate ? 1 : 0));
  for (int64_t g = 1; g <= guests; ++g) {
    groups.push_back({GuestGroupKind::guest, several ? std::optional(g) : std::nullopt, {}});
  }
  if (takeawaySeparate) groups.push_back({GuestGroupKind::takeaway, std::nullopt, {}});
  for (size_t i = 0; i < lines.size(); ++i) {
    const core::OrderItem& line = lines[i];
    // The takeaway group was pushed last, hence `back()`. Other lines are clamped into range: with
    // 4 guests, a line of guest 7 lands in group 4 and one of guest 0 in group 1. When takeaway is
    // not separate, takeaway lines stay with their guest.
    GuestGroup& group =
        takeawaySeparate && line.takeaway
            ? groups.back()
            : groups[static_cast<size_t>(std::clamp<int64_t>(guestOf(line), 1, guests)) - 1];
    // The index ties the grouped copy back to its place in the order's lines.
    group.lines.push_back({line, i});
  }
  return groups;
}

std::vector<double> equalSplitAmounts(int64_t persons, double total, double roundingUnit) {
  if (persons < 1 || !std::isfinite(total)) return {};
  // Whole hundredths keep binary fractions out of the division.
  const int64_t hundredths = std::llround(total * 100);
  const int64_t step = roundingUnit >= 1 ? 100 : 1;
  // Integer division drops the part below one step. 100000 for 3 people with a unit of 1 is
  // 10000000 hundredths, so a share is 3333300 and the last person gets 3333400: 33333, 33333 and
  // 33334. With a unit below 1, a total of 10 gives 3.33, 3.33 and 3.34.
  const int64_t share = hundredths / persons / step * step;
  const int64_t last = hundredths - share * (persons - 1);
  std::vector<double> amounts(static_cast<size_t>(persons), static_cast<double>(share) / 100);
  amounts.back() = static_cast<double>(last) / 100;
  return amounts;
}

std::vector<double> firstLoadedSplitAmounts(int64_t persons, double total, double roundingUnit) {
  std::vector<double> amounts = equalSplitAmounts(persons, total, roundingUnit);
  std::reverse(amounts.begin(), amounts.end());
  return amounts;
}

}  // namespace cashier
