#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QCoro/QCoroTask>

#include "cashier/core/time/timer.h"
#include "core/utils/clock.h"

namespace cashier {

/// The source of time of every timed service: the clock it reads and the
/// timers it starts. The till uses the Qt loop (QtTimerFactory); tests use
/// FakeTimerFactory, which fires timers only when the test advances it.
///
/// Callbacks run on the loop of the thread that created the timer (the UI
/// loop), never inside the call that started the timer. A callback that
/// throws is reported through reportUncaughtError.
class TimerFactory {
 public:
  using Duration = std::chrono::milliseconds;

  virtual ~TimerFactory() = default;

  /// The clock whose time these timers follow.
  [[nodiscard]] virtual const core::Clock& clock() const = 0;

  /// Calls `callback` once, `delay` from now (zero or negative: as soon as the
  /// loop is free).
  [[nodiscard]] virtual std::unique_ptr<Timer> singleShot(Duration delay,
                                                          std::function<void()> callback) = 0;

  /// Calls `callback` every `interval` (first call one interval from now)
  /// until cancelled. The interval must be positive (std::invalid_argument).
  [[nodiscard]] virtual std::unique_ptr<Timer> periodic(Duration interval,
                                                        std::function<void()> callback) = 0;
};

namespace detail {
// The awaiter only points at the timer slot in the coroutine's frame: the
// compiler may copy an awaiter, and a copy must not own the timer.
class SleepAwaiter {
 public:
  SleepAwaiter(TimerFactory& timers, TimerFactory::Duration delay, std::unique_ptr<Timer>& slot)
      : m_timers(&timers), m_delay(delay), m_slot(&slot) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) {
    *m_slot = m_timers->singleShot(m_delay, [handle] { handle.resume(); });
  }
  void await_resume() const noexcept {}

 private:
  TimerFactory* m_timers;
  TimerFactory::Duration m_delay;
  std::unique_ptr<Timer>* m_slot;
};
}  // namespace detail

/// Suspends the calling coroutine for `delay` on the given timers:
///
///     co_await sleepFor(timers, std::chrono::seconds(2));
///     if (!alive) co_return;
///
/// The factory must outlive the wait.
inline QCoro::Task<> sleepFor(TimerFactory& timers, TimerFactory::Duration delay) {
  std::unique_ptr<Timer> timer;
  co_await detail::SleepAwaiter(timers, delay, timer);
}

}  // namespace cashier
