#pragma once

// The serial port calls of the scale's driver, apart from the library that
// makes them: the till's layer is libserialport, tests run a layer over
// pseudo-terminals and a recording one. Free of Qt.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cashier {

/// A failure the port layer reports: its last error message and code.
class ScalePortError : public std::runtime_error {
 public:
  ScalePortError(const std::string& message, int code)
      : std::runtime_error(message + " (error " + std::to_string(code) + ")"), m_code(code) {}
  [[nodiscard]] int code() const { return m_code; }

 private:
  int m_code;
};

/// One serial port, looked up by name; destroying it releases it.
class ScalePort {
 public:
  virtual ~ScalePort() = default;

  /// Opens the port for reading only; false when that was refused.
  virtual bool openForReading() = 0;
  [[nodiscard]] virtual bool isOpen() const = 0;
  /// Sets the line speed and the data bits, no parity and one stop bit,
  /// nothing else; throws ScalePortError when the port refuses.
  virtual void configure(int baudRate, int dataBits) = 0;
  /// The bytes waiting to be read; negative when the port cannot tell.
  virtual int bytesWaiting() = 0;
  /// Up to `count` bytes, without waiting; throws ScalePortError.
  virtual std::string readNow(int count) = 0;
  virtual void close() = 0;
};

/// The system's serial ports.
class ScalePortLayer {
 public:
  virtual ~ScalePortLayer() = default;

  /// The names of the ports the system lists, in its order; throws
  /// ScalePortError.
  virtual std::vector<std::string> portNames() = 0;
  /// The port of that name; throws ScalePortError when it cannot be had.
  virtual std::unique_ptr<ScalePort> portByName(const std::string& name) = 0;
  /// The text of the layer's last failure, when it has one.
  [[nodiscard]] virtual std::optional<std::string> lastErrorMessage() const = 0;
};

}  // namespace cashier
