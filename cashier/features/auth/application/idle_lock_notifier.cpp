/*
 * Keeps the locked flag as the notifier's state and, at each tick of a periodic timer, compares
 * the time since the last activity with the branch's limit. touch() moves the activity stamp and
 * checkNow() measures from it. Stamps and checks both go through _now(), so they share one clock.
 */
#include "cashier/features/auth/application/idle_lock_notifier.h"

#include <string>

#include "cashier/features/settings/providers/settings_providers.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.idle");
}

}  // namespace

bool IdleLockNotifier::build() {
  m_lastActivity = _now();
  _restartTimer();
  // The timer's callback holds a bare this, so the timer goes when the provider is disposed.
  ref().onDispose([this] { m_timer.reset(); });
  return false;
}

void IdleLockNotifier::touch() {
  if (!state()) m_lastActivity = _now();
}

void IdleLockNotifier::lockNow() {
  if (state()) return;
  logger().info("idle lock manually triggered");
  setState(true);
}

void IdleLockNotifier::unlock() {
  m_lastActivity = _now();
  if (!state()) return;
  logger().info("idle lock released");
  setState(false);
}

void IdleLockNotifier::checkNow() {
  if (state()) return;
  using std::chrono::duration_cast;
  using std::chrono::minutes;
  const auto elapsed = _now().difference(m_lastActivity);
  const minutes limit = timeout();
  // Reaching the limit is enough: with 5 minutes, 4:59 returns here and 5:00 locks.
  if (elapsed < limit) return;
  // The cast drops the seconds, so 5:09 is logged as 5m.
  logger().info("idle " + std::to_string(duration_cast<minutes>(elapsed).count()) + "m (limit " +
                std::to_string(limit.count()) + "m) \u2192 lock");
  setState(true);
}

std::chrono::minutes IdleLockNotifier::timeout() {
  return std::chrono::minutes(ref().read(branchSettingsProvider).sessionTimeoutMinutes());
}

void IdleLockNotifier::_restartTimer() {
  m_timer.reset();
  m_timer = ref().read(timerFactoryProvider)->periodic(kCheckInterval, [this] { checkNow(); });
}

core::DateTime IdleLockNotifier::_now() {
  return ref().read(idleClockProvider)();
}

const Provider<std::function<core::DateTime()>> idleClockProvider(
    "idleClockProvider", [](Ref& ref) -> std::function<core::DateTime()> {
      return [timers = ref.watch(timerFactoryProvider)] { return timers->clock().now(); };
    });

const NotifierProvider<IdleLockNotifier> idleLockProvider("idleLockProvider");

}  // namespace cashier
