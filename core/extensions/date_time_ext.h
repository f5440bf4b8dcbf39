#pragma once

#include <string>

#include "core/utils/date_time.h"

namespace core {

/// Display texts of a date-time, in the value's own zone (a UTC value shows its
/// UTC fields, a local value its local ones), 24-hour clock, zero-padded.
struct DateTimeExt {
  DateTimeExt() = delete;

  /// "dd.MM.yyyy": 05.03.2025
  [[nodiscard]] static std::string formatted(const DateTime& value);
  /// "dd.MM.yyyy HH:mm": 05.03.2025 14:07
  [[nodiscard]] static std::string formattedWithTime(const DateTime& value);
  /// "HH:mm": 14:07
  [[nodiscard]] static std::string timeOnly(const DateTime& value);
  /// "HH:mm:ss": 14:07:09
  [[nodiscard]] static std::string timeWithSeconds(const DateTime& value);
};

}  // namespace core
