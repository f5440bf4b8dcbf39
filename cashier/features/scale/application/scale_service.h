#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/timer.h"
#include "cashier/features/scale/data/scale_driver.h"
#include "cashier/features/scale/domain/scale_state.h"

namespace cashier {

class TimerFactory;

/// Owns the scale's connection, one driver at a time, publishes the state
/// the screens follow and reconnects with a growing back-off while the
/// configuration is enabled.
///
/// Every start and reconnect takes a new generation: a connect whose
/// generation or driver is no longer current is dropped when it ends, and a
/// reconnect is refused while a connect is in flight. The old driver is
/// closed, and its close awaited, before a new one is made.
class ScaleService {
 public:
  ScaleService(ScaleDriverFactory driverFactory, std::shared_ptr<TimerFactory> timers);
  ~ScaleService();
  ScaleService(const ScaleService&) = delete;
  ScaleService& operator=(const ScaleService&) = delete;

  /// Closes the current driver, publishes the fresh state of `config` and,
  /// when it is enabled, connects. Keeps the count of failures.
  QCoro::Task<> start(ScaleConfig config);
  /// A new connect on the current configuration; nothing while disabled,
  /// disposed or connecting.
  QCoro::Task<> reconnect();
  /// Closes the driver and publishes that the scale is not connected; a
  /// later start works again.
  QCoro::Task<> stop();
  /// Closes the driver and ends `states`; only the first call acts.
  QCoro::Task<> dispose();

  /// 2 s after 0 or 1 failures, doubling from there, 60 s from 6 on.
  static std::chrono::milliseconds nextReconnectDelay(int failures);

  /// The current state, with the silent refreshes of `lastReadingAt`.
  [[nodiscard]] const ScaleState& state() const { return m_state; }
  /// Every state published from now on.
  [[nodiscard]] Stream<ScaleState> states() const { return m_states.stream(); }

 private:
  QCoro::Task<> connectWith(uint64_t generation);
  QCoro::Task<> closeDriver();
  void onReading(const ScaleReading& reading);
  void onError(const std::string& text);
  void scheduleReconnect();
  void publish(ScaleState state);

  ScaleDriverFactory m_driverFactory;
  std::shared_ptr<TimerFactory> m_timers;
  ScaleState m_state = ScaleState::initial();
  StreamController<ScaleState> m_states;
  std::shared_ptr<ScaleDriver> m_driver;
  StreamSubscription m_readingsSubscription;
  StreamSubscription m_errorsSubscription;
  std::unique_ptr<Timer> m_reconnectTimer;
  int m_failures = 0;
  std::optional<std::string> m_lastError;
  uint64_t m_generation = 0;
  int m_connecting = 0;
  bool m_disposed = false;
  // The waits of the service may end after it is gone.
  Lifetime m_lifetime;
};

}  // namespace cashier
