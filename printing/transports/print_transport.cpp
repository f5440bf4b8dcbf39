/*
 * Picks a transport for a printer by visiting the variant held in its config, and builds the error
 * type that failed sends throw. The returned factory owns shared pointers to the timers and the
 * spooler, so both live as long as the factory does and are shared by the transports that need
 * them.
 */
#include "printing/transports/print_transport.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "printing/transports/noop_print_transport.h"
#include "printing/transports/raw_spooler.h"
#include "printing/transports/system_print_transport.h"
#include "printing/transports/tcp_print_transport.h"

namespace printing {

// The base class is constructed before the members, so the text is built while `message` is still
// whole; only then is it moved away.
PrintTransportException::PrintTransportException(std::string message, bool transient)
    : std::runtime_error("PrintTransportException(transient=" +
                         std::string(transient ? "true" : "false") + "): " + message),
      m_message(std::move(message)),
      m_transient(transient) {}

QCoro::Task<> PrintTransport::close() {
  co_return;
}

PrintTransportFactory defaultPrintTransportFactory(std::shared_ptr<cashier::TimerFactory> timers,
                                                   std::shared_ptr<RawSpooler> spooler) {
  // Resolved once here, not per printer, so the system transports of one factory share a single
  // spooler.
  if (!spooler) spooler = defaultRawSpooler();
  return [timers = std::move(timers), spooler = std::move(spooler)](
             const PrinterConfig& config) -> std::shared_ptr<PrintTransport> {
    return std::visit(
        [&](const auto& transport) -> std::shared_ptr<PrintTransport> {
          using Kind = std::decay_t<decltype(transport)>;
          if constexpr (std::is_same_v<Kind, TcpPrinterTransport>) {
            return std::make_shared<TcpPrintTransport>(transport, timers);
          } else if constexpr (std::is_same_v<Kind, SystemPrinterTransport>) {
            return std::make_shared<SystemPrintTransport>(transport.queue, spooler);
          } else {
            // Takes whatever kind the branches above do not match, so a kind added to the variant
            // needs its own branch to print.
            return std::make_shared<NoopPrintTransport>();
          }
        },
        config.transport.kind());
  };
}

}  // namespace printing
