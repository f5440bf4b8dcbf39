#pragma once

#include <memory>
#include <string>

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/timer.h"
#include "cashier/features/scale/data/scale_driver.h"
#include "cashier/features/scale/data/scale_port.h"
#include "cashier/features/scale/domain/scale_frame_parser.h"

namespace cashier {

class TimerFactory;

/// A scale on a serial port, read at 8N1 and polled every 50 ms for
/// whatever has arrived; the read never blocks. A failed poll stops the
/// polling and keeps the port open until the owner disconnects.
class SerialScaleDriver final : public ScaleDriver {
 public:
  static constexpr std::chrono::milliseconds kPollInterval{50};

  SerialScaleDriver(ScaleConfig config, std::shared_ptr<ScalePortLayer> ports,
                    std::shared_ptr<TimerFactory> timers);
  ~SerialScaleDriver() override;

  QCoro::Task<> connect() override;
  QCoro::Task<> disconnect() override;
  QCoro::Task<> dispose() override;

  [[nodiscard]] Stream<ScaleReading> readings() const override { return m_readings.stream(); }
  [[nodiscard]] Stream<std::string> errors() const override { return m_errors.stream(); }
  [[nodiscard]] bool isConnected() const override;

 private:
  void open();
  void poll();
  void fail(const std::string& text);
  void release();

  ScaleConfig m_config;
  std::shared_ptr<ScalePortLayer> m_ports;
  std::shared_ptr<TimerFactory> m_timers;
  StreamController<ScaleReading> m_readings;
  StreamController<std::string> m_errors;
  ScaleFrameBuffer m_buffer;
  std::unique_ptr<ScalePort> m_port;
  std::unique_ptr<Timer> m_poll;
  // A listener may drop the driver while a poll publishes.
  Lifetime m_lifetime;
};

}  // namespace cashier
