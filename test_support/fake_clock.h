#pragma once

#include <chrono>

#include "core/utils/clock.h"

namespace test_support {

/// A clock that stands still until a test moves it.
class FakeClock : public core::Clock {
 public:
  explicit FakeClock(core::DateTime start = core::DateTime::local(2025, 3, 5, 12, 0, 0))
      : m_now(start) {}

  [[nodiscard]] core::DateTime now() const override { return m_now; }
  void set(core::DateTime t) { m_now = t; }
  void advance(std::chrono::microseconds d) { m_now = m_now.add(d); }

 private:
  core::DateTime m_now;
};

}  // namespace test_support
