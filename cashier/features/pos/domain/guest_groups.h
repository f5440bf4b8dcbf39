#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/models/order_item.h"

namespace cashier {

/// The lines of a dine-in order as moved to guest 1 when the guest count
/// drops to `guestCount`, with equal unsent plain lines of one guest merged.
/// Takeaway lines never move; a count not above 0, or one that moves no
/// line, gives the given list itself (its storage shared).
[[nodiscard]] core::List<core::OrderItem> reassignItemsForGuestCount(
    const std::set<std::string>& sentIds, int64_t guestCount,
    const core::List<core::OrderItem>& lines);

/// Whether that reassignment would merge lines away.
[[nodiscard]] bool guestCountReduceRemovesRows(const std::set<std::string>& sentIds,
                                               int64_t guestCount,
                                               const core::List<core::OrderItem>& lines);

enum class GuestGroupKind { guest, takeaway };

struct GuestGroupLine {
  core::OrderItem item;
  size_t index = 0;  // in the order's lines

  bool operator==(const GuestGroupLine&) const = default;
};

struct GuestGroup {
  GuestGroupKind kind = GuestGroupKind::guest;
  std::optional<int64_t> guestNo;  // none with a single guest and for takeaway
  std::vector<GuestGroupLine> lines;

  bool operator==(const GuestGroup&) const = default;
};

/// One group per guest in guest order (lines of unknown guests go to the
/// nearest one), then, when asked, the takeaway lines in their own group.
/// Every group is there even when empty.
[[nodiscard]] std::vector<GuestGroup> guestGroups(std::optional<int64_t> guestCount,
                                                  const core::List<core::OrderItem>& lines,
                                                  bool takeawaySeparate);

/// One person's share of a split bill.
struct SplitPerson {
  std::string label;
  double percent = 0;
  double amount = 0;

  [[nodiscard]] SplitPerson withLabel(std::string newLabel) const {
    SplitPerson copy = *this;
    copy.label = std::move(newLabel);
    return copy;
  }
  bool operator==(const SplitPerson&) const = default;
};

/// `total` in equal shares of whole money units (of cents when
/// `roundingUnit` is below 1), the last person carrying the remainder. Empty
/// for fewer than one person or a total that is not finite.
[[nodiscard]] std::vector<double> equalSplitAmounts(int64_t persons, double total,
                                                    double roundingUnit);

/// The same shares with the remainder on the first person.
[[nodiscard]] std::vector<double> firstLoadedSplitAmounts(int64_t persons, double total,
                                                          double roundingUnit);

}  // namespace cashier
