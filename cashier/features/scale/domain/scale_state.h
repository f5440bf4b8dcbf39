#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cashier/features/scale/domain/scale_config.h"
#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The scale as the screens see it. `grams` and `lastReadingAt` outlive a
/// lost connection: whether a weight is fresh is told by `connected` and
/// `lastReadingAt`, never by `grams` alone.
struct ScaleState {
  ScaleConfig config;
  bool connected = false;
  int64_t grams = 0;
  std::optional<core::DateTime> lastReadingAt;
  std::optional<std::string> error;

  static constexpr std::string_view kTypeName = "ScaleState";
  static constexpr auto fields() {
    using S = ScaleState;
    return core::record::FieldList{
        core::record::field("config", &S::config).keptByCopies(),
        core::record::field("connected", &S::connected),
        core::record::field("grams", &S::grams),
        core::record::field("lastReadingAt", &S::lastReadingAt).noneKeptByCopies(),
        core::record::field("error", &S::error),
    };
  }
  bool operator==(const ScaleState&) const = default;

  /// Not connected, no weight, no reading and no error, for `config`.
  static ScaleState fresh(const ScaleConfig& config);
  /// The fresh state of the default configuration.
  static ScaleState initial() { return fresh(ScaleConfig::defaults()); }

  /// What a copy changes; the rest stays. `clearError` wins over `error`.
  struct Changes {
    std::optional<bool> connected{};
    std::optional<int64_t> grams{};
    std::optional<core::DateTime> lastReadingAt{};
    std::optional<std::string> error{};
    bool clearError = false;
  };
  /// The configuration is never changed and the time of the last reading
  /// never cleared by a copy.
  [[nodiscard]] ScaleState copyWith(const Changes& changes) const;

  [[nodiscard]] std::string toString() const;
};

}  // namespace cashier
