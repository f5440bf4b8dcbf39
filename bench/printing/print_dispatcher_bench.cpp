/*
 * Times print jobs passing through a PrintDispatcher and, beside each timing, a reference that
 * does less: a bare socket sending the raster bytes, or a bare serial queue taking the small jobs.
 * The raster pair shares one cached receipt and the same printer settings, and the other pair
 * shares one recipe for its jobs. Results come back through a callback that raises a counter, so a
 * benchmark dispatches first and then waits on the Qt loop until the counter, and for paper the
 * printer's own record, has caught up. The application object has to exist before any of this
 * starts.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <nlohmann/json.hpp>

#include "bench/printing/printing_bench_support.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/serial_task_queue.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "printing/dispatch/print_dispatcher.h"
#include "printing/monospace_raster_renderer.h"
#include "printing/plain_text_renderer.h"
#include "printing/print_renderer_factory.h"
#include "test_support/loopback_printer.h"
#include "test_support/wait_until.h"

namespace {

using namespace std::chrono_literals;
using test_support::LoopbackPrinter;

// A 150 mm/s printer: 1,200 dot rows of 72 bytes a second.
constexpr std::size_t kPaperBytesPerSecond = 1200 * 72;
// At 1,200 rows a second this is two seconds of paper, 2400 * 72 = 172,800 bytes, so three
// iterations take about six seconds and each 30 s wait has ample room.
constexpr std::size_t kRasterRows = 2400;  // 300 mm
constexpr std::size_t kDispatchedJobs = 1000;

// The payload grows by one numbered entry for each line, so `lines` sets the height of the printed
// image.
printing::PrintJob linesJob(std::string id, int lines) {
  std::vector<std::string> texts;
  for (int i = 0; i < lines; ++i) texts.push_back("Qator " + std::to_string(i) + " Osh 1 x 25000");
  printing::PrintJob job;
  job.id = std::move(id);
  job.type = printing::PrintJobType::custom;
  job.payload =
      printing::sharePayload(nlohmann::ordered_json{{"title", "Sinov"}, {"lines", texts}});
  job.requestedBy = "bench";
  return job;
}

printing::PrinterConfig rasterPrinter(int64_t port) {
  printing::PrinterConfig printer;
  printer.id = "till";
  printer.name = "Till";
  printer.transport = printing::TcpPrinterTransport{"127.0.0.1", port};
  printer.renderMode = printing::PrinterRenderMode::raster;
  printer.paperWidthMm = 80;
  return printer;
}

// The fewest lines whose raster image is at least 2,400 rows of 72 bytes.
const printing::PrintJob& rasterReceipt() {
  // Searched for once and kept. Both benchmarks call this before their timed loop, since the first
  // call renders the receipt over and over.
  static const printing::PrintJob job = [] {
    const auto renderer = printing::defaultPrintRendererFactory(rasterPrinter(9100));
    int lines = 40;
    // Starts at 40 lines and steps by two, so the answer is the first even count from 40 up whose
    // bytes reach 172,800. The search ends only because more lines make a larger image.
    while (renderer->render(linesJob("raster", lines), std::nullopt).bytes().size() <
           kRasterRows * 72) {
      lines += 2;
    }
    return linesJob("raster", lines);
  }();
  return job;
}

// The raster receipt dispatched to a printer reading at paper speed: its
// render, queue turn, connect and the paper time of its bytes.
void BM_DispatchRasterReceiptAtPaperSpeed(benchmark::State& state) {
  bench::application();
  LoopbackPrinter printer(
      {.mode = LoopbackPrinter::Mode::paced, .bytesPerSecond = kPaperBytesPerSecond});
  // Declared before the dispatcher, whose callback refers to it, so the counter outlives the
  // dispatcher.
  std::size_t results = 0;
  printing::PrintDispatcher dispatcher([&](const printing::PrintJobResult&) { ++results; },
                                       {rasterPrinter(printer.port())},
                                       std::make_shared<cashier::QtTimerFactory>());
  const printing::PrintJob& job = rasterReceipt();
  std::size_t sent = 0;
  for (auto _ : state) {
    dispatcher.dispatch(job);
    // With `sent` at 1 this waits for a second result, then for connection 1 to end: each job is
    // taken to use one connection, numbered from 0. The result alone does not show that the slow
    // printer has read everything. `sent` rises only once the result is in.
    if (!test_support::waitOnLoopUntil([&] { return results > sent; }, 30s) ||
        !bench::delivered(printer, sent++, 30s)) {
      state.SkipWithError("the receipt was not printed");
      break;
    }
  }
  // Without a counted job, the unsigned `sent - 1` would wrap round.
  if (sent > 0) {
    state.counters["bytes"] = static_cast<double>(printer.bytesOf(sent - 1).size());
  }
}
// Real time is needed because the thread mostly waits for the printer, which CPU time would leave
// out.
BENCHMARK(BM_DispatchRasterReceiptAtPaperSpeed)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The reference: a bare socket writing the same bytes to the same printer,
// that is the paper time itself.
void BM_PaperTimeOfRasterReceipt(benchmark::State& state) {
  bench::application();
  LoopbackPrinter printer(
      {.mode = LoopbackPrinter::Mode::paced, .bytesPerSecond = kPaperBytesPerSecond});
  // Rendering and `withBuzzer` are finished before the loop, so the reference times only the
  // connection and the paper.
  const auto rendered = printing::defaultPrintRendererFactory(rasterPrinter(printer.port()))
                            ->render(rasterReceipt(), std::nullopt);
  const QByteArray bytes = QByteArray::fromStdString(
      printing::withBuzzer(rendered.bytes(), rasterPrinter(printer.port())));
  std::size_t sent = 0;
  for (auto _ : state) {
    if (!bench::sendOverBareSocket(printer.port(), bytes, 30s) ||
        !bench::delivered(printer, sent++, 30s)) {
      state.SkipWithError("the receipt was not printed");
      break;
    }
  }
  // The computed time to hold the measured one against: 172,800 bytes at 86,400 a second give
  // 2,000 ms.
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.counters["paper_ms"] =
      1000.0 * static_cast<double>(bytes.size()) / static_cast<double>(kPaperBytesPerSecond);
}
BENCHMARK(BM_PaperTimeOfRasterReceipt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Ids run from job-0 to job-999, and the type that `linesJob` set is replaced by `receipt`.
std::vector<printing::PrintJob> smallJobs() {
  std::vector<printing::PrintJob> jobs;
  for (std::size_t i = 0; i < kDispatchedJobs; ++i) {
    jobs.push_back(linesJob("job-" + std::to_string(i), 1));
    jobs.back().type = printing::PrintJobType::receipt;
  }
  return jobs;
}

printing::PrinterConfig noopPrinter() {
  printing::PrinterConfig printer;
  printer.id = "till";
  printer.name = "Till";
  return printer;
}

// 1,000 `dispatch` calls to a no-op printer; the printing after them is not
// timed.
void BM_Dispatch1000(benchmark::State& state) {
  bench::application();
  const std::vector<printing::PrintJob> jobs = smallJobs();
  std::size_t results = 0;
  printing::PrintDispatcher dispatcher([&](const printing::PrintJobResult&) { ++results; },
                                       {noopPrinter()}, std::make_shared<cashier::QtTimerFactory>(),
                                       {.settings = {.jobGap = 0ms}});
  for (auto _ : state) {
    for (const printing::PrintJob& job : jobs) dispatcher.dispatch(job);
    state.PauseTiming();
    // Taken before the loop runs again, so `results` still holds the earlier rounds: 1,000 after
    // the first, which makes 2,000 expected. A result delivered inside `dispatch` would be counted
    // twice here and the wait would never be met.
    const std::size_t expected = results + jobs.size();
    if (!test_support::waitOnLoopUntil([&] { return results == expected; }, 60s)) {
      state.SkipWithError("the jobs were not printed");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Dispatch1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(20);

// Finishes without suspending, so what is timed is the queue's own work.
QCoro::Task<> nothing() {
  co_return;
}

// The reference: the same jobs pushed onto a bare serial queue, a task each
// that holds its job.
void BM_BareQueuePush1000(benchmark::State& state) {
  bench::application();
  const std::vector<printing::PrintJob> jobs = smallJobs();
  cashier::SerialTaskQueue queue;
  for (auto _ : state) {
    for (const printing::PrintJob& job : jobs) {
      // The lambda is no coroutine itself, it only returns one, so the task never reads the
      // captured copy of the job.
      cashier::spawn(queue.run([job] { return nothing(); }));
    }
    state.PauseTiming();
    // Each round starts on an empty queue, as the drain happens while the timer is paused.
    if (!test_support::waitOnLoopUntil([&] { return queue.idle(); }, 60s)) {
      state.SkipWithError("the queue did not drain");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BareQueuePush1000)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(20);

}  // namespace
