#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// How the till reaches its weighing scale. Only `enabled` and `portName`
/// are ever edited; the line speed and the data bits change only in the
/// stored JSON, so copies carry them over.
struct ScaleConfig {
  bool enabled = false;
  std::string portName = "COM1";
  int64_t baudRate = 9600;
  int64_t dataBits = 8;

  static constexpr std::string_view kTypeName = "ScaleConfig";
  static constexpr auto fields() {
    using S = ScaleConfig;
    return core::record::FieldList{
        core::record::field("enabled", &S::enabled),
        core::record::field("portName", &S::portName),
        core::record::field("baudRate", &S::baudRate).keptByCopies(),
        core::record::field("dataBits", &S::dataBits).keptByCopies(),
    };
  }
  bool operator==(const ScaleConfig&) const = default;

  /// Disabled, "COM1", 9600, 8.
  static ScaleConfig defaults() { return {}; }

  /// Missing or null keys take their defaults and numbers are truncated; a
  /// value of another JSON type, or a value that is no object, throws.
  static ScaleConfig fromJson(const nlohmann::json& j);
  /// All four keys, always.
  [[nodiscard]] std::string toJsonText() const;
  [[nodiscard]] std::string toString() const;

  [[nodiscard]] ScaleConfig copyWith(std::optional<bool> enabled,
                                     std::optional<std::string> portName = std::nullopt) const;
};

/// One weight the scale sent, with the local time it was read at.
struct ScaleReading {
  int64_t grams = 0;
  core::DateTime time;

  bool operator==(const ScaleReading&) const = default;
};

}  // namespace cashier
