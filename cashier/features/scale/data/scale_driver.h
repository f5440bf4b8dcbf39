#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/stream.h"
#include "cashier/features/scale/domain/scale_config.h"

namespace cashier {

/// A refused connect: "Bad state: " and why ("Bad state: COM3 topilmadi").
class ScaleConnectError : public std::runtime_error {
 public:
  explicit ScaleConnectError(const std::string& message)
      : std::runtime_error("Bad state: " + message) {}
};

/// One connection to a scale, which only reads: it sends the scale nothing.
/// Its owner makes a new driver for every attempt and disposes each one.
class ScaleDriver {
 public:
  virtual ~ScaleDriver() = default;

  /// Opens and configures the port and starts polling; nothing while
  /// connected (a failed driver counts as connected until it is
  /// disconnected).
  virtual QCoro::Task<> connect() = 0;
  /// Stops polling, closes and releases the port.
  virtual QCoro::Task<> disconnect() = 0;
  /// Disconnects, then ends both channels.
  virtual QCoro::Task<> dispose() = 0;

  /// Every weight read.
  [[nodiscard]] virtual Stream<ScaleReading> readings() const = 0;
  /// A failure that stopped the polling.
  [[nodiscard]] virtual Stream<std::string> errors() const = 0;
  /// A port is held and open.
  [[nodiscard]] virtual bool isConnected() const = 0;
};

using ScaleDriverFactory = std::function<std::shared_ptr<ScaleDriver>(const ScaleConfig&)>;

}  // namespace cashier
