#pragma once

#include <chrono>
#include <cstdint>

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

}  // namespace cashier
