#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <QCoro/QCoroTask>

#include "printing/esc_pos.h"
#include "printing/printer_config.h"

namespace cashier {
class TimerFactory;
}

namespace printing {

class RawSpooler;

/// A failed send that the transport understood. `transient` says whether the
/// same bytes may be sent again. Its text, "PrintTransportException(transient="
/// true or false "): " and the message, is what a failed job reports.
class PrintTransportException : public std::runtime_error {
 public:
  PrintTransportException(std::string message, bool transient);

  [[nodiscard]] const std::string& message() const { return m_message; }
  [[nodiscard]] bool transient() const { return m_transient; }

 private:
  std::string m_message;
  bool m_transient;
};

/// Delivers the finished bytes of one job to one printer. One job at a time:
/// the caller never sends twice at once on one transport. No transport holds
/// a connection or a handle between sends.
class PrintTransport {
 public:
  virtual ~PrintTransport() = default;

  /// Ends when the printer (or its spooler) took the bytes. Throws
  /// PrintTransportException when the transport knows what went wrong, and
  /// passes anything else on unchanged.
  virtual QCoro::Task<> send(Bytes bytes) = 0;
  /// Awaited when the owner is disposed; there is nothing to release.
  virtual QCoro::Task<> close();
};

/// Makes the transport of one printer.
using PrintTransportFactory =
    std::function<std::shared_ptr<PrintTransport>(const PrinterConfig& config)>;

/// The transport of each config's kind: TCP with its time-outs on `timers`,
/// the system spooler through `spooler` (the platform's when none), no-op.
[[nodiscard]] PrintTransportFactory defaultPrintTransportFactory(
    std::shared_ptr<cashier::TimerFactory> timers, std::shared_ptr<RawSpooler> spooler = nullptr);

}  // namespace printing
