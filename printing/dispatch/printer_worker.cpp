/*
 * Carries queued jobs through to a reported result, one after another per worker. enqueue adds a
 * job and one task to the serial queue; printNext takes the oldest job, reports it stale or has
 * execute render and send it, and reports what came of it. execute retries inside the same task,
 * so jobs behind a failing one wait through its back-off. The context and the renderer cache are
 * shared between workers, while the waiting list belongs to one.
 */
#include "printing/dispatch/printer_worker.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/time/timer_factory.h"
#include "core/utils/logger.h"
#include "printing/render_error.h"

namespace printing {
namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.print.local");
}

// Doubles the base delay once for each attempt before this one and caps it: with 150 ms and 2000
// ms, attempts 0 to 4 give 150, 300, 600, 1200 and 2000. The loop stops at the cap, so a high
// attempt number does not keep doubling.
std::chrono::milliseconds backOff(const PrintDispatcherSettings& settings, int attempt) {
  std::chrono::milliseconds delay = settings.retryBaseDelay;
  for (int i = 0; i < attempt && delay < settings.retryMaxDelay; ++i) delay *= 2;
  return std::min(delay, settings.retryMaxDelay);
}

Bytes withDrawerKick(Bytes bytes, const PrintJob& job) {
  // The view carries its length of 5, so the zero byte inside the command is appended too.
  if (job.openCashDrawer && job.type == PrintJobType::receipt) bytes += EscPos::openDrawer;
  return bytes;
}

}  // namespace

core::DateTime DispatchContext::now() const {
  return timers->clock().now();
}

void DispatchContext::report(const PrintJobResult& result) const {
  try {
    // An empty callback throws std::bad_function_call, which ends up in the log as well.
    onResult(result);
  } catch (...) {
    const std::string error = cashier::describeError(std::current_exception());
    logger().warning("the result of print job " + result.job.id + " was not taken: " + error,
                     error);
  }
}

// Keyed by id alone. A factory that throws or gives null leaves no entry, so the next call asks it
// again.
std::shared_ptr<const PrintRenderer> RendererCache::rendererFor(const PrinterConfig& printer) {
  if (auto found = m_renderers.find(printer.id); found != m_renderers.end()) return found->second;
  auto renderer = m_factory(printer);
  if (!renderer) throw std::runtime_error("no renderer for printer " + printer.id);
  m_renderers.emplace(printer.id, renderer);
  return renderer;
}

PrinterWorker::PrinterWorker(std::shared_ptr<PrintTransport> transport,
                             std::shared_ptr<const DispatchContext> context,
                             std::shared_ptr<RendererCache> renderers)
    : m_transport(std::move(transport)),
      m_context(std::move(context)),
      m_renderers(std::move(renderers)) {}

// The job goes in before its task, one task per job, so printNext finds a job at the front. The
// lambda holds the worker, which must therefore be owned by a shared_ptr.
void PrinterWorker::enqueue(QueuedJob job) {
  m_waiting.push_back(std::move(job));
  cashier::spawn(m_queue.run([self = shared_from_this()] { return self->printNext(); }));
}

int PrinterWorker::waiting(std::string_view printerId) const {
  return static_cast<int>(std::count_if(m_waiting.begin(), m_waiting.end(),
                                        [&](const auto& q) { return q.printer->id == printerId; }));
}

QCoro::Task<> PrinterWorker::printNext() {
  // The first job of an idle queue would otherwise start inside `dispatch`.
  co_await cashier::laterTurn();
  // Up to here the job still counts as waiting; from here on queueDepths no longer includes it.
  QueuedJob queued = std::move(m_waiting.front());
  m_waiting.pop_front();
  bool reported = false;
  std::string escaped;
  try {
    if (auto stale = staleResult(queued)) {
      reported = true;
      m_context->report(*stale);
      co_return;
    }
    // The sender only passed the shared header along; merged once, for
    // every attempt.
    if (queued.job.header) queued.job = queued.job.withHeaderMerged();
    const PrintJobResult result = co_await execute(queued);
    reported = true;
    m_context->report(result);
    // The pause runs inside this job's task, which holds back the next one. The result is already
    // reported and does not wait for it.
    if (!m_waiting.empty())
      co_await cashier::sleepFor(*m_context->timers, m_context->settings.jobGap);
    co_return;
  } catch (...) {
    escaped = cashier::describeError(std::current_exception());
  }
  // Whatever went wrong around the job, it still ends in its one result and
  // the jobs behind it still print.
  logger().warning("print job " + queued.job.id + " broke off: " + escaped, escaped);
  // An exception after the report, such as one from the pause, must not produce a second result.
  if (!reported) m_context->report(resultOf(queued, PrintJobOutcome::failed, 0, escaped));
}

// attempt counts from 0, the reported number from 1. With the default settings and a transient
// failure each time, it sleeps 150 and 300 ms, then 2 + 1 < 3 is false and the job fails with 3
// attempts. One attempt is made even when maxAttempts is 0.
QCoro::Task<PrintJobResult> PrinterWorker::execute(const QueuedJob& queued) {
  const PrintDispatcherSettings& settings = m_context->settings;
  for (int attempt = 0;; ++attempt) {
    std::string error;
    bool again = false;
    try {
      const std::optional<ReceiptTemplate> tmpl = co_await resolveTemplate(queued.job.type);
      RenderResult rendered = m_renderers->rendererFor(*queued.printer)->render(queued.job, tmpl);
      if (!rendered) throw RenderError(rendered.error());
      Bytes bytes = withDrawerKick(withBuzzer(rendered.takeBytes(), *queued.printer), queued.job);
      co_await m_transport->send(std::move(bytes));
      co_return resultOf(queued, PrintJobOutcome::completed, attempt + 1, std::nullopt);
    } catch (const PrintTransportException& e) {
      error = e.what();
      again = e.transient() && attempt + 1 < settings.maxAttempts;
    } catch (...) {
      // Renderer and render errors land here; again stays false, so the first one ends the job.
      error = cashier::describeError(std::current_exception());
    }
    if (!again) co_return resultOf(queued, PrintJobOutcome::failed, attempt + 1, std::move(error));
    // Slept out here because C++ allows no co_await inside a catch handler.
    co_await cashier::sleepFor(*m_context->timers, backOff(settings, attempt));
  }
}

QCoro::Task<std::optional<ReceiptTemplate>> PrinterWorker::resolveTemplate(
    PrintJobType type) const {
  if (!m_context->templateFor) co_return std::nullopt;
  // A lookup that fails prints the job in the default layout.
  try {
    co_return co_await m_context->templateFor(type);
  } catch (...) {
    co_return std::nullopt;
  }
}

std::optional<PrintJobResult> PrinterWorker::staleResult(const QueuedJob& queued) const {
  const auto age = m_context->now().difference(queued.enqueuedAt);
  const auto limit = m_context->settings.staleAfter;
  // Checked once, before the first attempt, so retries do not turn a job stale. With a limit of
  // 120 s, a job aged exactly 120 s still prints.
  if (age <= limit) return std::nullopt;
  const auto seconds = [](auto d) {
    // Cuts off the fraction: 120.9 s is shown as 120.
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(d).count());
  };
  return resultOf(queued, PrintJobOutcome::stale, 0,
                  "Chop-ish eskirgan: navbatda " + seconds(age) + "s turdi (chegara " +
                      seconds(limit) + "s). Chek chop ETILMADI — kerak bo'lsa qayta chop eting.");
}

PrintJobResult PrinterWorker::resultOf(const QueuedJob& queued, PrintJobOutcome outcome,
                                       int attempts, std::optional<std::string> error) const {
  return PrintJobResult{queued.job,       queued.printer->id, outcome,
                        std::move(error), attempts,           m_context->now()};
}

}  // namespace printing
