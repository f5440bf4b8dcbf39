#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

#include "printing/print_job.h"
#include "printing/print_renderer_factory.h"
#include "printing/printer_config.h"
#include "printing/receipt_template.h"
#include "printing/transports/print_transport.h"

namespace cashier {
class TimerFactory;
}

namespace printing {

class PrinterWorker;
class RendererCache;
struct DispatchContext;

/// Receives the one result of every job.
using PrintResultCallback = std::function<void(const PrintJobResult& result)>;
/// The template a job type is laid out by, or none.
using PrintTemplateLookup =
    std::function<QCoro::Task<std::optional<ReceiptTemplate>>(PrintJobType type)>;

/// How a dispatcher retries, spaces and expires jobs.
struct PrintDispatcherSettings {
  std::chrono::milliseconds retryBaseDelay{150};
  std::chrono::milliseconds retryMaxDelay{2000};
  int maxAttempts = 3;
  /// The pause between two jobs of one printer, while more wait.
  std::chrono::milliseconds jobGap{150};
  /// A job that waited longer than this is not printed.
  std::chrono::milliseconds staleAfter{std::chrono::seconds(120)};
};

/// What a dispatcher is built with beside its printers; empty factories are
/// the defaults (`defaultPrintTransportFactory` on the dispatcher's timers,
/// `defaultPrintRendererFactory`).
struct PrintDispatcherOptions {
  PrintTemplateLookup templateFor{};
  PrintTransportFactory transportFactory{};
  PrintRendererFactory rendererFactory{};
  PrintDispatcherSettings settings{};
};

/// Chooses the printer of each job and prints it there: one queue per
/// physical printer (`endpointKey`), first in first out, one job at a time,
/// `jobGap` apart. A job is rendered afresh for each attempt, followed by the
/// beep and, for a receipt that asks for it, the drawer kick; only transport
/// failures marked transient are tried again, after a back-off. A job that
/// waited more than `staleAfter` is reported stale instead of printed late.
/// Every job ends in exactly one call of `onResult`, on the event loop that
/// dispatched it: at once when no printer matches, else on a later turn.
///
/// A queue owns what it prints with: it drains to its end when the dispatcher
/// is disposed or destroyed, reporting through the same callback.
class PrintDispatcher {
 public:
  PrintDispatcher(PrintResultCallback onResult, std::vector<PrinterConfig> printers,
                  std::shared_ptr<cashier::TimerFactory> timers,
                  PrintDispatcherOptions options = {});
  ~PrintDispatcher();
  PrintDispatcher(const PrintDispatcher&) = delete;
  PrintDispatcher& operator=(const PrintDispatcher&) = delete;

  [[nodiscard]] const std::vector<PrinterConfig>& printers() const { return *m_printers; }

  /// Queues `job` on its printer and returns; never waits.
  void dispatch(PrintJob job);

  /// One key per physical printer: "noop://" and the id, "system://" and the
  /// queue, "tcp://" and host ":" port; queue and host trimmed and lower-cased.
  [[nodiscard]] static std::string endpointKey(const PrinterConfig& printer);

  /// Every configured printer id with the number of its jobs waiting in a
  /// queue; the job being printed is not counted.
  [[nodiscard]] std::map<std::string, int> queueDepths() const;

  /// Closes every transport, in the order they were made, and forgets the
  /// queues and renderers; jobs already queued still print and report.
  QCoro::Task<> dispose();

 private:
  struct Endpoint {
    std::string key;
    std::shared_ptr<PrinterWorker> worker;
  };

  // The index in `printers` of the job's printer, or none.
  [[nodiscard]] std::optional<std::size_t> resolvePrinter(const PrintJob& job) const;
  PrinterWorker& workerFor(std::size_t printer);

  std::shared_ptr<const std::vector<PrinterConfig>> m_printers;
  std::vector<std::string> m_endpointKeys;  // of each printer
  std::shared_ptr<const DispatchContext> m_context;
  PrintTransportFactory m_transportFactory;
  PrintRendererFactory m_rendererFactory;
  std::shared_ptr<RendererCache> m_renderers;
  std::vector<Endpoint> m_endpoints;                       // in creation order
  std::vector<std::shared_ptr<PrinterWorker>> m_workerOf;  // of each printer, once used
};

}  // namespace printing
