/*
 * Keeps one scale driver connected and turns its readings and errors into published states. start
 * and reconnect close the old driver and connect a new one; a failed connect or a later error sets
 * a timer that calls reconnect. Work resumes after awaits in which another call may have run, so
 * it checks the lifetime guard, the generation number and the disposed flag before it touches the
 * state.
 */
#include "cashier/features/scale/application/scale_service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {
const core::Logger& logger() {
  return core::Logger::get("cashier.scale");
}
}  // namespace

ScaleService::ScaleService(ScaleDriverFactory driverFactory, std::shared_ptr<TimerFactory> timers)
    : m_driverFactory(std::move(driverFactory)), m_timers(std::move(timers)) {}

ScaleService::~ScaleService() = default;

// Doubles the wait with each failure: 2 s after the first, 4 s after the second, 32 s after the
// fifth. The sixth would give 64 s and is cut to 60. The cap on the power keeps the shift small
// however long the failures go on.
std::chrono::milliseconds ScaleService::nextReconnectDelay(int failures) {
  constexpr std::chrono::milliseconds kLongest{60'000};
  if (failures <= 1) return std::chrono::milliseconds(2'000);
  const int power = std::min(failures - 1, 7);
  return std::min(std::chrono::milliseconds(2'000LL << power), kLongest);
}

QCoro::Task<> ScaleService::start(ScaleConfig config) {
  const LifetimeGuard alive(m_lifetime);
  // Taken before the first await, so of two overlapping starts the earlier one finds a newer
  // number when it resumes and gives way.
  const uint64_t generation = ++m_generation;
  m_reconnectTimer.reset();
  co_await closeDriver();
  // A later start or reconnect has taken over, or the service was disposed.
  if (!alive || m_generation != generation || m_disposed) co_return;
  publish(ScaleState::fresh(config));
  if (config.enabled) co_await connectWith(generation);
}

QCoro::Task<> ScaleService::reconnect() {
  // A connect still in flight makes this a no-op, so a second driver isn't opened beside it.
  if (m_disposed || !m_state.config.enabled || m_connecting != 0) co_return;
  const LifetimeGuard alive(m_lifetime);
  m_reconnectTimer.reset();
  co_await closeDriver();
  if (!alive) co_return;
  co_await connectWith(++m_generation);
}

QCoro::Task<> ScaleService::connectWith(uint64_t generation) {
  if (m_disposed || m_generation != generation) co_return;
  const LifetimeGuard alive(m_lifetime);
  ++m_connecting;
  std::shared_ptr<ScaleDriver> made;
  try {
    made = m_driverFactory(m_state.config);
  } catch (...) {
    --m_connecting;
    throw;
  }
  // This local pointer keeps the driver alive during the connect, even if closeDriver lets go of
  // m_driver meanwhile.
  const std::shared_ptr<ScaleDriver> driver = std::move(made);
  m_driver = driver;
  // Both streams are listened to before connecting, so what the driver reports during the connect
  // isn't missed.
  m_readingsSubscription =
      driver->readings().listen([this](const ScaleReading& reading) { onReading(reading); });
  m_errorsSubscription =
      driver->errors().listen([this](const std::string& text) { onError(text); });

  std::exception_ptr failure;
  try {
    co_await driver->connect();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  --m_connecting;
  // False once closeDriver has emptied m_driver or a newer generation has begun; the outcome then
  // must not be published over the newer state.
  const bool current = m_driver == driver && m_generation == generation;

  if (!failure) {
    if (!current || m_disposed) co_return;
    m_failures = 0;
    m_lastError.reset();
    publish(m_state.copyWith({.connected = true, .clearError = true}));
    co_return;
  }
  // An overtaken connect that failed still counts and is still logged.
  ++m_failures;
  const std::string error = describeError(failure);
  // An error equal to the last one is logged at a lower level, so a scale left unplugged doesn't
  // fill the log with warnings. A successful connect clears the memory, and the same error then
  // warns again.
  if (error == m_lastError) {
    logger().fine("connect failed again (x" + std::to_string(m_failures) + "): " + error);
  } else {
    m_lastError = error;
    logger().warning("connect failed: " + error, error);
  }
  if (!current) co_return;
  publish(m_state.copyWith({.connected = false, .error = error}));
  scheduleReconnect();
}

void ScaleService::onReading(const ScaleReading& reading) {
  // The first reading is published even if its weight equals the one already in the state, because
  // no reading time is set yet.
  if (reading.grams != m_state.grams || !m_state.lastReadingAt) {
    publish(m_state.copyWith({.connected = true,
                              .grams = reading.grams,
                              .lastReadingAt = reading.time,
                              .clearError = true}));
    return;
  }
  // The same weight again: nobody is told, but `state()` keeps the time fresh.
  m_state = m_state.copyWith({.lastReadingAt = reading.time});
}

void ScaleService::onError(const std::string& text) {
  logger().warning("connection lost: " + text);
  publish(m_state.copyWith({.connected = false, .error = text}));
  scheduleReconnect();
}

void ScaleService::scheduleReconnect() {
  if (m_disposed || !m_state.config.enabled) return;
  // A pending timer is kept, so a run of errors can't keep pushing the reconnect back.
  if (m_reconnectTimer != nullptr && m_reconnectTimer->isActive()) return;
  m_reconnectTimer = m_timers->singleShot(nextReconnectDelay(m_failures),
                                          [this, alive = LifetimeGuard(m_lifetime)] {
                                            if (alive) spawn(reconnect());
                                          });
}

// Listening stops before the disposal, so a driver that reports an error while closing doesn't
// schedule a reconnect. The member is emptied before the await, so an overlapping call finds
// nothing to dispose twice.
QCoro::Task<> ScaleService::closeDriver() {
  m_readingsSubscription.cancel();
  m_errorsSubscription.cancel();
  const std::shared_ptr<ScaleDriver> driver = std::exchange(m_driver, nullptr);
  if (driver != nullptr) co_await driver->dispose();
}

void ScaleService::publish(ScaleState state) {
  // Stored before it is sent, so a listener that asks for the state sees the new one.
  m_state = std::move(state);
  if (!m_states.isClosed()) m_states.add(m_state);
}

QCoro::Task<> ScaleService::stop() {
  const LifetimeGuard alive(m_lifetime);
  m_reconnectTimer.reset();
  co_await closeDriver();
  if (!alive) co_return;
  publish(m_state.copyWith({.connected = false}));
}

QCoro::Task<> ScaleService::dispose() {
  if (m_disposed) co_return;
  // Set before the await, so a start that resumes meanwhile stops instead of connecting again.
  m_disposed = true;
  const LifetimeGuard alive(m_lifetime);
  m_reconnectTimer.reset();
  co_await closeDriver();
  if (alive) m_states.close();
}

}  // namespace cashier
