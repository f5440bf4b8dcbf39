#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/enums/order_enums.h"
#include "core/models/restaurant_table.h"
#include "core/utils/date_time.h"

namespace cashier {

// The floor plan's small rules. None of them reads providers, the server or
// the clock: callers pass the time and the data.

/// A busy time in whole hours and the whole minutes beyond them.
struct ElapsedParts {
  int64_t hours = 0;
  int64_t minutes = 0;

  bool operator==(const ElapsedParts&) const = default;
};

/// Both parts cut toward zero.
[[nodiscard]] ElapsedParts splitElapsed(std::chrono::microseconds elapsed);

/// How long a table has been busy: since `occupiedSince` when known, else
/// since the earliest of `starts`; none without either, zero for a start
/// after `now`.
[[nodiscard]] std::optional<std::chrono::microseconds> tableElapsed(
    const std::vector<core::DateTime>& starts, const core::DateTime& now,
    const std::optional<core::DateTime>& occupiedSince);

/// Whether choosing dine-in goes straight to the terminal: never for a
/// waiter, in the restaurant mode or while the tables have not loaded
/// (`tables` null); otherwise exactly when the branch has no tables.
[[nodiscard]] bool dineInSkipsFloorPlan(bool isWaiter, core::ServiceMode mode,
                                        const std::vector<core::RestaurantTable>* tables);

}  // namespace cashier
