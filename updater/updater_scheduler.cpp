/*
 * Runs the injected check on a timer and turns its progress, result or failure into states on a
 * stream. start and the timer both spawn tickOnce, which emits checking, then downloading as
 * percents arrive, and finally readyToApply, error or idle. The calls share m_state and m_busy
 * without a lock, so they belong on one thread.
 */
#include "updater/updater_scheduler.h"

#include <exception>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "core/utils/logger.h"

namespace updater {
namespace {

const core::Logger& logger() {
  return core::Logger::get("updater.scheduler");
}

}  // namespace

UpdaterScheduler::UpdaterScheduler(CheckFunction check,
                                   std::shared_ptr<cashier::TimerFactory> timers,
                                   cashier::TimerFactory::Duration interval)
    : m_check(std::move(check)), m_timers(std::move(timers)), m_interval(interval) {}

UpdaterScheduler::~UpdaterScheduler() {
  // Ended first, so that a check still suspended finds its guard dead when it resumes and returns
  // without touching destroyed members.
  m_lifetime.end();
  stop();
}

void UpdaterScheduler::start() {
  if (m_timer) return;
  m_timer = m_timers->periodic(m_interval, [this] { cashier::spawn(tickOnce()); });
  cashier::spawn(tickOnce());
}

QCoro::Task<> UpdaterScheduler::tickOnce() {
  if (m_busy || m_state.phase == UpdatePhase::readyToApply) co_return;
  const cashier::LifetimeGuard alive = m_lifetime.guard();
  m_busy = true;
  // The local copy keeps the callable, and whatever it captured, alive while its coroutine is
  // suspended, even if the scheduler goes away.
  const auto check = m_check;
  std::optional<QString> ready;
  std::exception_ptr failure;
  try {
    emitState(m_state.copyWith(UpdatePhase::checking));
    // Named, not a temporary of the awaiting expression: g++ 12 destroys
    // those twice in a coroutine.
    ProgressCallback onProgress = [this, alive](int percent) {
      if (alive) emitState(m_state.copyWith(UpdatePhase::downloading, percent));
    };
    auto running = check(std::move(onProgress), std::nullopt, false);
    ready = co_await std::move(running);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  // Cleared before the last state goes out, so that no listener can leave
  // the scheduler busy for good.
  m_busy = false;
  // The error phase does not hold back later ticks, so the next interval tries again; readyToApply
  // does.
  if (failure) {
    const std::string text = cashier::describeError(failure);
    logger().fine("update check failed: " + text);
    emitState(UpdaterState{UpdatePhase::error, std::nullopt, 0, QString::fromStdString(text)});
  } else if (ready) {
    UpdaterState next = m_state.copyWith(UpdatePhase::readyToApply, 100);
    next.version = ready;
    emitState(std::move(next));
  } else {
    emitState(UpdaterState{});
  }
}

void UpdaterScheduler::stop() {
  m_timer.reset();
  m_states.close();
}

void UpdaterScheduler::emitState(UpdaterState next) {
  m_state = std::move(next);
  if (!m_states.isClosed()) m_states.add(m_state);
}

}  // namespace updater
