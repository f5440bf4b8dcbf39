#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QByteArray>

#include "bench/printing/printing_bench_support.h"
#include "cashier/core/time/qt_timer_factory.h"
#include "printing/transports/tcp_print_transport.h"
#include "test_support/loopback_printer.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace {

using test_support::LoopbackPrinter;

constexpr std::size_t kJobBytes = 256 * 1024;
// Each printer keeps what it read; this many jobs hold some 50 MB.
constexpr int kJobs = 200;

printing::Bytes job() {
  printing::Bytes bytes(kJobBytes, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  return bytes;
}

// A 256 KB job through the transport: its connect, write, flush and close
// with their time-outs on Qt timers.
void BM_TcpPrintTransport256K(benchmark::State& state) {
  bench::application();
  LoopbackPrinter printer;
  auto timers = std::make_shared<cashier::QtTimerFactory>();
  printing::TcpPrintTransport transport(printing::TcpPrinterTransport{"127.0.0.1", printer.port()},
                                        timers);
  const printing::Bytes bytes = job();
  std::size_t sent = 0;
  for (auto _ : state) {
    auto sending = test_support::startTask(transport.send(bytes));
    if (!test_support::waitOnLoopUntil([&] { return sending->done; }) || sending->error ||
        !bench::delivered(printer, sent++)) {
      state.SkipWithError("the job was not delivered");
      break;
    }
  }
  if (sent > 0 && printer.bytesOf(sent - 1) != bytes) state.SkipWithError("the bytes differ");
}
BENCHMARK(BM_TcpPrintTransport256K)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(kJobs);

// The reference: a bare socket's connect, write and close of the same bytes.
void BM_BareTcpSocket256K(benchmark::State& state) {
  bench::application();
  LoopbackPrinter printer;
  const QByteArray bytes = QByteArray::fromStdString(job());
  std::size_t sent = 0;
  for (auto _ : state) {
    if (!bench::sendOverBareSocket(printer.port(), bytes) || !bench::delivered(printer, sent++)) {
      state.SkipWithError("the job was not delivered");
      break;
    }
  }
}
BENCHMARK(BM_BareTcpSocket256K)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(kJobs);

}  // namespace
