#pragma once

#include <chrono>
#include <cstdint>

namespace core {

/// A busy time in whole hours and the whole minutes beyond them.
struct ElapsedParts {
  int64_t hours = 0;
  int64_t minutes = 0;

  bool operator==(const ElapsedParts&) const = default;
};

/// Both parts cut toward zero.
[[nodiscard]] inline ElapsedParts splitElapsed(std::chrono::microseconds elapsed) {
  const int64_t hours = std::chrono::duration_cast<std::chrono::hours>(elapsed).count();
  const int64_t minutes = std::chrono::duration_cast<std::chrono::minutes>(elapsed).count();
  return {hours, minutes - 60 * hours};
}

}  // namespace core
