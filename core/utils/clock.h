#pragma once

#include "core/utils/date_time.h"

namespace core {

/// The source of "now" for everything that depends on the time of day. Rules
/// take the time from their caller; services are given a clock, so tests can
/// run them on a clock of their own.
class Clock {
 public:
  virtual ~Clock() = default;
  /// The current instant as a local time.
  [[nodiscard]] virtual DateTime now() const = 0;
};

/// The machine's clock.
class SystemClock final : public Clock {
 public:
  [[nodiscard]] DateTime now() const override;
  static const SystemClock& instance();
};

}  // namespace core
