// 500 jobs through the print service to a no-op local printer, beside the
// same 500 jobs dispatched straight to the dispatcher: what the service adds
// (reading the header's sources and sharing the header, the id list) is the
// ratio. Printing, where the worker merges the header in, is untimed on both.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/cashier/bench_application.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/features/print/application/till_print_service.h"
#include "printing/dispatch/print_dispatcher.h"
#include "test_support/wait_until.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kJobs = 500;

std::vector<printing::PrintJob> receiptJobs() {
  std::vector<printing::PrintJob> jobs;
  for (std::size_t i = 0; i < kJobs; ++i) {
    printing::PrintJob job;
    job.id = "job-" + std::to_string(i);
    job.type = printing::PrintJobType::receipt;
    job.payload = printing::sharePayload(
        {{"orderNumber", std::to_string(i)}, {"items", {{{"name", "Osh"}, {"quantity", 1}}}}});
    job.requestedBy = "bench";
    jobs.push_back(std::move(job));
  }
  return jobs;
}

std::shared_ptr<printing::PrintDispatcher> noopDispatcher(std::size_t& results) {
  printing::PrinterConfig printer;
  printer.id = "till";
  printer.name = "Till";
  return std::make_shared<printing::PrintDispatcher>(
      [&results](const printing::PrintJobResult&) { ++results; },
      std::vector<printing::PrinterConfig>{printer}, std::make_shared<cashier::QtTimerFactory>(),
      printing::PrintDispatcherOptions{.settings = {.jobGap = 0ms}});
}

bool allPrinted(const std::size_t& results, std::size_t expected) {
  return test_support::waitOnLoopUntil([&] { return results == expected; }, 60s);
}

// Untimed: until every job of the round has its result.
bool drained(benchmark::State& state, const std::size_t& results, std::size_t expected) {
  state.PauseTiming();
  const bool done = allPrinted(results, expected);
  if (!done) state.SkipWithError("the jobs were not printed");
  state.ResumeTiming();
  return done;
}

// One untimed round before the timed ones, on both sides: whichever runs
// first in the program would otherwise also pay for growing the heap and
// making the printer's queue, which is a third of a round.
template <typename Send>
bool warmedUp(benchmark::State& state, const std::vector<printing::PrintJob>& jobs,
              const std::size_t& results, Send send) {
  for (const auto& job : jobs) send(job);
  if (allPrinted(results, jobs.size())) return true;
  state.SkipWithError("the jobs were not printed");
  return false;
}

void BM_PrintServiceSendDirect500(benchmark::State& state) {
  bench::application();
  const auto jobs = receiptJobs();
  std::size_t results = 0;
  const auto logo = printing::sharePayload({{"width", 8}, {"height", 1}, {"bits", {255}}});
  cashier::TillPrintService service(
      nullptr, noopDispatcher(results),
      {.fastFood = [] { return false; },
       .branchChargesDelivery = [] { return false; },
       .shopIdentity =
           [] {
             return core::ShopReceiptIdentity{"Choyxona", "Navoiy 5", {}};
           },
       .receiptLogo = [logo] { return logo; },
       .footerLogo = [] { return core::SharedJsonObject(); },
       .appVersion = [] { return std::string("1.103.13"); },
       .preReceiptsEnabled = [] { return true; }},
      std::make_shared<cashier::QtTimerFactory>());
  if (!warmedUp(state, jobs, results, [&](const auto& job) { service.sendDirect(job); })) return;
  for (auto _ : state) {
    const std::size_t expected = results + jobs.size();
    for (const auto& job : jobs) benchmark::DoNotOptimize(service.sendDirect(job));
    if (!drained(state, results, expected)) break;
  }
}
BENCHMARK(BM_PrintServiceSendDirect500)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(7);

// The reference: the same jobs handed to the dispatcher itself.
void BM_PrintDispatcherDispatch500(benchmark::State& state) {
  bench::application();
  const auto jobs = receiptJobs();
  std::size_t results = 0;
  const auto dispatcher = noopDispatcher(results);
  if (!warmedUp(state, jobs, results, [&](const auto& job) { dispatcher->dispatch(job); })) return;
  for (auto _ : state) {
    const std::size_t expected = results + jobs.size();
    for (const auto& job : jobs) dispatcher->dispatch(job);
    if (!drained(state, results, expected)) break;
  }
}
BENCHMARK(BM_PrintDispatcherDispatch500)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(7);

}  // namespace
