#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "cashier/core/time/timer_factory.h"
#include "test_support/fake_clock.h"

namespace cashier {

/// Virtual time for tests: timers fire only inside `advance`, in the order in
/// which they fall due (timers due at the same instant in the order they were
/// scheduled), with the clock set to each timer's due time while its callback
/// runs. Nothing waits for real time.
///
///     test_support::FakeClock clock;
///     FakeTimerFactory timers(clock);
///     auto t = timers.periodic(10s, [&] { ++ticks; });
///     timers.advance(121s);   // ticks == 12, clock is 121 s later
///
/// Callbacks may start and cancel timers; a timer started by a callback fires
/// in the same `advance` when it falls due within it.
class FakeTimerFactory final : public TimerFactory {
 public:
  explicit FakeTimerFactory(test_support::FakeClock& clock);
  ~FakeTimerFactory() override;
  FakeTimerFactory(const FakeTimerFactory&) = delete;
  FakeTimerFactory& operator=(const FakeTimerFactory&) = delete;

  [[nodiscard]] const core::Clock& clock() const override { return m_clock; }
  [[nodiscard]] std::unique_ptr<Timer> singleShot(Duration delay,
                                                  std::function<void()> callback) override;
  [[nodiscard]] std::unique_ptr<Timer> periodic(Duration interval,
                                                std::function<void()> callback) override;

  /// Moves the clock forward by `by`, firing every timer that falls due on
  /// the way. Not re-entrant: calling it from a timer callback throws
  /// std::logic_error.
  void advance(std::chrono::microseconds by);

  /// Timers that are scheduled and not cancelled.
  [[nodiscard]] std::size_t activeCount() const;
  /// Whether a timer falls due `after` from now: a test waits on it until a
  /// service has begun the wait that the test means to cut short.
  [[nodiscard]] bool hasTimerDueIn(std::chrono::microseconds after) const;

  struct State;

 private:
  test_support::FakeClock& m_clock;
  std::shared_ptr<State> m_state;
};

}  // namespace cashier
