/*
 * Reads the system clock as microseconds since the epoch, marked as local time, through one shared
 * instance built on first use.
 */
#include "core/utils/clock.h"

#include <chrono>

namespace core {

DateTime SystemClock::now() const {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::fromMicrosecondsSinceEpoch(
      std::chrono::duration_cast<std::chrono::microseconds>(since).count(), false);
}

const SystemClock& SystemClock::instance() {
  static const SystemClock clock;
  return clock;
}

}  // namespace core
