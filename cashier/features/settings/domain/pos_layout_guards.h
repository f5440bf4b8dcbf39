#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cashier {

// The record keeps whatever a settings file or preference held, zero, negative
// and huge values included; screens pass what they lay out through these, so
// that no such value breaks a screen.

/// A count of columns: at least 1.
[[nodiscard]] inline int64_t usableCount(int64_t count) {
  return std::max<int64_t>(count, 1);
}

/// A size, padding, gap or radius: at least 0 (0 for a value that is no number).
[[nodiscard]] inline double usableSize(double size) {
  return std::isnan(size) ? 0.0 : std::max(size, 0.0);
}

/// A scale factor: the value when it is a finite number above 0, else 1.0.
[[nodiscard]] inline double usableScale(double scale) {
  return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

}  // namespace cashier
