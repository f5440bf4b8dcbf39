#pragma once

// The pricing rules behind an order's service, room-time and weighed-line
// amounts. Every money result goes through roundMoney.

#include <cstdint>
#include <optional>

#include "core/utils/date_time.h"

namespace core {

/// `roundMoney(base * percent / 100)`; 0 when the base or the percentage is 0
/// or less.
[[nodiscard]] double roundedPercentCharge(double base, double percent);

/// Whole minutes from `start` to `end`, truncated, within 0 and 10080 (seven days).
[[nodiscard]] int64_t billableMinutes(const DateTime& start, const DateTime& end);

/// `roundMoney(hourlyPrice * minutes / 60)`; 0 when either is 0 or less.
[[nodiscard]] double roomTimeCharge(int64_t minutes, double hourlyPrice);

/// The weight rounded to whole grams, halves away from zero, after the same
/// 15-significant-digit guard as money: 0.5005 gives 0.501.
[[nodiscard]] double roundWeightKg(double weightKg);

/// `roundMoney` of the entered amount, or without one of the price per kilogram
/// times the rounded weight, plus the modifiers total.
[[nodiscard]] double weighedLineTotal(std::optional<double> enteredAmount, double pricePerKg,
                                      double weightKg, double modifiersTotal = 0);

}  // namespace core
