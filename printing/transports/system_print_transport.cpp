/*
 * Sends a job to a named system queue without blocking the event loop. A send trims the queue
 * name, then awaits the print on the global thread pool; the worker hands its failure back as
 * text, which is thrown again on the awaiting side and wrapped there as a transient transport
 * error. Listing the printers uses no worker and blocks its caller.
 */
#include "printing/transports/system_print_transport.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/thread_pool_task.h"
#include "core/utils/text.h"
#include "printing/transports/raw_spooler.h"

namespace printing {

SystemPrintTransport::SystemPrintTransport(std::string queue, std::shared_ptr<RawSpooler> spooler)
    : m_queue(std::move(queue)), m_spooler(std::move(spooler)) {}

QCoro::Task<> SystemPrintTransport::send(Bytes bytes) {
  const std::string name(core::trimText(m_queue));
  // Thrown outside the try block below, which would otherwise wrap it and mark it transient.
  if (name.empty()) throw PrintTransportException("Queue nomi bo'sh", false);
  std::exception_ptr failure;
  try {
    auto printing = printRawWindowsAsync(m_spooler, name, std::move(bytes));
    co_await std::move(printing);
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  throw PrintTransportException(
      "\"" + name + "\" printerga RAW chop xato: " + cashier::describeError(failure), true);
}

QCoro::Task<> printRawWindowsAsync(std::shared_ptr<RawSpooler> spooler, std::string name,
                                   Bytes bytes, QThreadPool* pool) {
  // Three states: outer empty means no worker ran, inner empty means the job printed, and an inner
  // text is the worker's failure.
  std::optional<std::optional<std::string>> outcome;
  if (pool != nullptr) {
    // The worker reports a failure as its text and throws nothing itself, so
    // an exception here means it never ran.
    try {
      // The lambda copies the bytes instead of moving them, because the direct print below still
      // needs them if the worker never starts.
      auto printing = cashier::onThreadPool<std::optional<std::string>>(
          *pool, [spooler, name, bytes]() -> std::optional<std::string> {
            try {
              printRawWindows(*spooler, name, bytes);
              return std::nullopt;
            } catch (...) {
              return cashier::describeError(std::current_exception());
            }
          });
      outcome.emplace(co_await std::move(printing));
    } catch (...) {
      outcome.reset();
    }
  }
  if (!outcome) {
    // Reached only without an outcome. A print that failed on the worker has one, so the job is
    // not printed a second time here.
    printRawWindows(*spooler, name, bytes);
    co_return;
  }
  if (*outcome) throw std::runtime_error(**outcome);
}

QCoro::Task<std::vector<std::string>> listSystemPrinters(std::shared_ptr<RawSpooler> spooler) {
  if (!spooler) spooler = defaultRawSpooler();
  co_return systemPrinterNames(*spooler);
}

}  // namespace printing
