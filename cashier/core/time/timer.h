#pragma once

namespace cashier {

/// A scheduled callback of a TimerFactory. Destroying the handle cancels it,
/// so a timer belongs to whoever holds the handle (a notifier, a provider's
/// dispose hook) and cannot outlive it.
class Timer {
 public:
  virtual ~Timer() = default;
  /// Stops the timer; its callback will not run again. Safe to call from the
  /// timer's own callback and more than once.
  virtual void cancel() = 0;
  /// A one-shot timer is active until it fired or was cancelled; a periodic
  /// one until it was cancelled.
  [[nodiscard]] virtual bool isActive() const = 0;
};

}  // namespace cashier
