/*
 * Prices percentages, room time and weighed goods in double arithmetic and leaves money rounding
 * to roundMoney as the last step. Minutes from billableMinutes fit the first parameter of
 * roomTimeCharge, and a charge with nothing to bill is 0.
 */
#include "core/utils/charges.h"

#include <cmath>

#include "core/utils/money.h"

namespace core {
namespace {

constexpr int64_t kMaxBillableMinutes = 7 * 24 * 60;
constexpr int64_t kMicrosPerMinute = 60'000'000;

}  // namespace

double roundedPercentCharge(double base, double percent) {
  if (base <= 0 || percent <= 0) return 0;
  return roundMoney(base * percent / 100);
}

int64_t billableMinutes(const DateTime& start, const DateTime& end) {
  int64_t micros = 0;
  // Far-apart extremes of the date range do not fit one 64-bit difference.
  if (__builtin_sub_overflow(end.microsecondsSinceEpoch(), start.microsecondsSinceEpoch(),
                             &micros)) {
    // A gap too wide for 64 bits is far past seven days, so only the order of the two instants
    // matters.
    return end.isAfter(start) ? kMaxBillableMinutes : 0;
  }
  const int64_t minutes = micros / kMicrosPerMinute;
  if (minutes <= 0) return 0;
  return minutes > kMaxBillableMinutes ? kMaxBillableMinutes : minutes;
}

double roomTimeCharge(int64_t minutes, double hourlyPrice) {
  if (hourlyPrice <= 0 || minutes <= 0) return 0;
  // 90 minutes at 25000 an hour gives 37500.
  return roundMoney(hourlyPrice * static_cast<double>(minutes) / 60);
}

double roundWeightKg(double weightKg) {
  const double grams = weightKg * 1000;
  // A weight whose thousandfold overflows is whole already.
  if (!std::isfinite(grams)) return weightKg;
  return roundAfter15Digits(grams) / 1000;
}

double weighedLineTotal(std::optional<double> enteredAmount, double pricePerKg, double weightKg,
                        double modifiersTotal) {
  // An entered amount replaces price times weight even when it is 0, because only its presence is
  // tested.
  const double base = enteredAmount ? *enteredAmount : pricePerKg * roundWeightKg(weightKg);
  return roundMoney(base + modifiersTotal);
}

}  // namespace core
