#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/records/list.h"

namespace core {

/// One slot of a combo being priced: the slot and the option chosen for it.
struct ComboSlotSpec {
  std::string slotId;
  std::string productId;
  std::optional<std::string> variantId;
  double sharePercent = 0;
  int64_t quantity = 1;
  double priceDelta = 0;  // may be negative
  std::optional<double> weight;
};

/// One priced order line made from a combo slot.
struct ComboLine {
  std::string slotId;
  std::string productId;
  std::optional<std::string> variantId;
  int64_t quantity = 1;
  double unitPrice = 0;  // a whole number of hundredths divided by 100
  std::optional<double> weight;
};

/// `x` rounded to hundredths, halves away from zero, with `x * 100` taken as
/// it falls in double arithmetic (so 1.005 gives 1.00 and 0.125 gives 0.13).
double roundCents(double x);

/// `x * 100` rounded the same way, as whole hundredths. Throws
/// std::out_of_range for a value that is not finite or leaves the 64-bit range.
int64_t toCents(double x);

/// Splits `comboPrice` over the slots by their shares, adds each chosen
/// option's surcharge to its slot, and turns each slot into one or two lines
/// whose amounts add up to the slot's amount in exact hundredths; the cheaper
/// units come first. Shares need not add up to 100: the difference goes to the
/// slot with the largest share (ties to the smallest slot id in UTF-16 order).
/// Throws std::invalid_argument for an empty slot list, and std::out_of_range
/// for amounts beyond the 64-bit range of hundredths.
List<ComboLine> allocateCombo(const std::vector<ComboSlotSpec>& slots, double comboPrice);

}  // namespace core
