#pragma once

// The queue of one physical printer behind `PrintDispatcher`; not for other
// callers.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>

#include "cashier/core/async/serial_task_queue.h"
#include "core/utils/date_time.h"
#include "printing/dispatch/print_dispatcher.h"

namespace printing {

/// What the workers of one dispatcher share, and outlive it with.
struct DispatchContext {
  PrintResultCallback onResult;
  PrintTemplateLookup templateFor;
  std::shared_ptr<cashier::TimerFactory> timers;
  PrintDispatcherSettings settings;

  /// The local time now.
  [[nodiscard]] core::DateTime now() const;
  /// Hands `result` to `onResult`; what that throws is logged, not passed on.
  void report(const PrintJobResult& result) const;
};

/// One renderer per printer id, made on first use.
class RendererCache {
 public:
  explicit RendererCache(PrintRendererFactory factory) : m_factory(std::move(factory)) {}

  /// Throws what the factory throws, or std::runtime_error when it gave none.
  [[nodiscard]] std::shared_ptr<const PrintRenderer> rendererFor(const PrinterConfig& printer);

 private:
  PrintRendererFactory m_factory;
  std::map<std::string, std::shared_ptr<const PrintRenderer>, std::less<>> m_renderers;
};

/// A job waiting for its turn.
struct QueuedJob {
  PrintJob job;
  std::shared_ptr<const PrinterConfig> printer;
  core::DateTime enqueuedAt;
};

/// Prints the jobs of one endpoint one at a time, in the order they came: a
/// task per job on a serial queue, which at its turn takes the job, reports
/// it stale or prints it, then pauses `jobGap` when more jobs wait. Each task
/// owns the worker, so a worker lives until its last job has ended.
class PrinterWorker : public std::enable_shared_from_this<PrinterWorker> {
 public:
  PrinterWorker(std::shared_ptr<PrintTransport> transport,
                std::shared_ptr<const DispatchContext> context,
                std::shared_ptr<RendererCache> renderers);

  void enqueue(QueuedJob job);

  [[nodiscard]] PrintTransport& transport() const { return *m_transport; }
  /// Jobs of that printer waiting for their turn.
  [[nodiscard]] int waiting(std::string_view printerId) const;

 private:
  QCoro::Task<> printNext();
  // Attempts until one prints, the failure is final, or attempts run out.
  QCoro::Task<PrintJobResult> execute(const QueuedJob& queued);
  QCoro::Task<std::optional<ReceiptTemplate>> resolveTemplate(PrintJobType type) const;
  [[nodiscard]] std::optional<PrintJobResult> staleResult(const QueuedJob& queued) const;
  [[nodiscard]] PrintJobResult resultOf(const QueuedJob& queued, PrintJobOutcome outcome,
                                        int attempts, std::optional<std::string> error) const;

  std::shared_ptr<PrintTransport> m_transport;
  std::shared_ptr<const DispatchContext> m_context;
  std::shared_ptr<RendererCache> m_renderers;
  std::deque<QueuedJob> m_waiting;
  cashier::SerialTaskQueue m_queue;
};

}  // namespace printing
