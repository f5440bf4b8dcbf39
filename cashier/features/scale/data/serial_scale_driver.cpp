/*
 * Polls a serial port on a timer and turns its bytes into weight readings. Connecting finds, opens
 * and configures the port, and only then stores it and starts the timer. Each poll feeds the
 * waiting bytes to the frame buffer and publishes one reading per completed frame. A failed poll
 * stops the timer but leaves the port held, so a disconnect must come before another connect has
 * any effect.
 */
#include "cashier/features/scale/data/serial_scale_driver.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {
const core::Logger& logger() {
  return core::Logger::get("cashier.scale.serial");
}
}  // namespace

SerialScaleDriver::SerialScaleDriver(ScaleConfig config, std::shared_ptr<ScalePortLayer> ports,
                                     std::shared_ptr<TimerFactory> timers)
    : m_config(std::move(config)), m_ports(std::move(ports)), m_timers(std::move(timers)) {}

SerialScaleDriver::~SerialScaleDriver() {
  m_poll.reset();
  release();
}

bool SerialScaleDriver::isConnected() const {
  return m_port != nullptr && m_port->isOpen();
}

QCoro::Task<> SerialScaleDriver::connect() {
  if (isConnected()) co_return;
  open();
}

// Everything of a connect happens at once: the calls of the port layer do not wait.
void SerialScaleDriver::open() {
  const std::string& name = m_config.portName;
  logger().info("connecting " + name + " " + std::to_string(m_config.baudRate) + " 8N1");
  const std::vector<std::string> listed = m_ports->portNames();
  if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
    throw ScaleConnectError(name + " topilmadi");
  }
  std::unique_ptr<ScalePort> port = m_ports->portByName(name);
  if (!port->openForReading()) {
    // Read before the port is released, while the refused open is still the layer's last result.
    const std::string message = m_ports->lastErrorMessage().value_or("portni ochib bo'lmadi");
    port.reset();
    throw ScaleConnectError(message);
  }
  try {
    port->configure(static_cast<int>(m_config.baudRate), static_cast<int>(m_config.dataBits));
  } catch (...) {
    // The port is not in `m_port` yet, so release() would not find it to close.
    port->close();
    port.reset();
    throw;
  }
  m_port = std::move(port);
  m_poll = m_timers->periodic(kPollInterval, [this] { poll(); });
  logger().info(name + " opened");
}

void SerialScaleDriver::poll() {
  if (m_port == nullptr) return;
  const LifetimeGuard alive(m_lifetime);
  try {
    const int waiting = m_port->bytesWaiting();
    if (waiting < 0) {
      fail("Portni o'qib bo'lmadi (" + m_config.portName + ")");
      return;
    }
    if (waiting == 0) return;
    // A frame may be split between polls: "WS+0012" yields nothing and waits, then "50" completes
    // it as 1250.
    const std::vector<int64_t> weights = m_buffer.addBytes(m_port->readNow(waiting));
    for (const int64_t grams : weights) {
      logger().fine("parsed weight: " + std::to_string(grams) + "g");
      m_readings.add(ScaleReading{grams, m_timers->clock().now().toLocal()});
      // The listener may have destroyed the driver, after which neither the members nor the loop
      // may go on.
      if (!alive) return;
    }
  } catch (...) {
    if (!alive) return;
    const std::string error = describeError(std::current_exception());
    logger().warning("serial read failed: " + error, error);
    fail(error);
  }
}

void SerialScaleDriver::fail(const std::string& text) {
  // Stopped before the error is published, since a listener may drop the driver in response; no
  // member is touched after that.
  m_poll.reset();
  if (!m_errors.isClosed()) m_errors.add(text);
}

void SerialScaleDriver::release() {
  // Moving the port out leaves `m_port` null, so a second release does nothing.
  std::unique_ptr<ScalePort> port = std::move(m_port);
  if (port != nullptr && port->isOpen()) port->close();
}

QCoro::Task<> SerialScaleDriver::disconnect() {
  m_poll.reset();
  release();
  // Half a frame left from this connection must not join the first bytes of the next.
  m_buffer.clear();
  logger().info(m_config.portName + " closed");
  co_return;
}

QCoro::Task<> SerialScaleDriver::dispose() {
  co_await disconnect();
  m_readings.close();
  m_errors.close();
}

}  // namespace cashier
