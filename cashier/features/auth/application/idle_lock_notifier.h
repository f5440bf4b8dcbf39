#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/time/timer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The time of the idle lock: the clock of the till's timers, read at each use.
extern const Provider<std::function<core::DateTime()>> idleClockProvider;

/// Locks the till after the branch's session time-out without pointer or key
/// input, or at once on request; true while locked. Locking signs nobody out
/// and touches neither the shift nor the order: it only hides them until an
/// employee unlocks. Checked every 10 s from its first read, so the lock
/// engages between the time-out and ten seconds after it; input while locked
/// does not count.
class IdleLockNotifier : public Notifier<bool> {
 public:
  static constexpr std::chrono::seconds kCheckInterval{10};

  /// An activity: pointer or key input anywhere in the application.
  void touch();
  void lockNow();
  /// Also restarts the idle time when the till was not locked.
  void unlock();
  void checkNow();
  /// The branch's "sessionTimeoutMinutes", read anew at every check.
  [[nodiscard]] std::chrono::minutes timeout();

 protected:
  bool build() override;

 private:
  void _restartTimer();
  [[nodiscard]] core::DateTime _now();

  core::DateTime m_lastActivity;
  std::unique_ptr<Timer> m_timer;
};

extern const NotifierProvider<IdleLockNotifier> idleLockProvider;

}  // namespace cashier
