#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/timer_factory.h"
#include "updater/updater_state.h"

namespace updater {

/// Looks for an update at start and then every 120 s, and publishes what it
/// found as an UpdaterState. A check never overlaps another: a tick that comes
/// while one runs is dropped, and once an update is ready to apply no further
/// check runs in this process.
class UpdaterScheduler {
 public:
  using ProgressCallback = std::function<void(int percent)>;
  /// Answers the version of an update that is ready, or none.
  using CheckFunction = std::function<QCoro::Task<std::optional<QString>>(
      ProgressCallback onProgress, std::optional<QString> channel, bool allowDowngrade)>;

  static constexpr std::chrono::seconds kInterval{120};

  UpdaterScheduler(CheckFunction check, std::shared_ptr<cashier::TimerFactory> timers,
                   cashier::TimerFactory::Duration interval = kInterval);
  ~UpdaterScheduler();
  UpdaterScheduler(const UpdaterScheduler&) = delete;
  UpdaterScheduler& operator=(const UpdaterScheduler&) = delete;

  /// Checks at once and then every interval; nothing when already started.
  void start();
  /// One check, unless one runs or an update is ready; ends with the check.
  QCoro::Task<> tickOnce();
  /// Stops the timer and ends the stream of states.
  void stop();

  [[nodiscard]] const UpdaterState& state() const { return m_state; }
  /// Every state emitted from now on.
  [[nodiscard]] cashier::Stream<UpdaterState> states() const { return m_states.stream(); }
  [[nodiscard]] bool isBusy() const { return m_busy; }

 private:
  void emitState(UpdaterState next);

  CheckFunction m_check;
  std::shared_ptr<cashier::TimerFactory> m_timers;
  cashier::TimerFactory::Duration m_interval;
  UpdaterState m_state;
  bool m_busy = false;
  std::unique_ptr<cashier::Timer> m_timer;
  cashier::StreamController<UpdaterState> m_states;
  cashier::Lifetime m_lifetime;
};

}  // namespace updater
