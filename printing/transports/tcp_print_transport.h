#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "printing/transports/print_transport.h"

namespace printing {

/// Raw bytes over a new TCP connection for every job: connect within the
/// configured time-out, write, flush and close within 8 s each. A socket
/// error fails the send with "TCP send to " host ":" port " failed: " and the
/// error, an 8 s time-out with "Printer " host ":" port " javob bermadi (band
/// yoki osilib qolgan)", both transient; after a failure the connection is
/// reset rather than closed, so that the printer drops what it has not read.
/// The time-outs run on the timers handed in; sockets live on the calling
/// thread's event loop.
class TcpPrintTransport final : public PrintTransport {
 public:
  static constexpr std::chrono::milliseconds kIoTimeout{8000};

  TcpPrintTransport(const TcpPrinterTransport& config,
                    std::shared_ptr<cashier::TimerFactory> timers);

  /// A port outside 0 to 65535 throws std::invalid_argument, not retried.
  QCoro::Task<> send(Bytes bytes) override;

  [[nodiscard]] const std::string& host() const { return m_host; }
  [[nodiscard]] int64_t port() const { return m_port; }
  [[nodiscard]] std::chrono::milliseconds connectTimeout() const { return m_connectTimeout; }

 private:
  std::string m_host;
  int64_t m_port;
  std::chrono::milliseconds m_connectTimeout;
  std::shared_ptr<cashier::TimerFactory> m_timers;
};

}  // namespace printing
