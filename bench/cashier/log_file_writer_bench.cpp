// 10,000 distinct INFO records, a millisecond apart, through LogFileWriter (formatting, the repeat
// rules, the hourly file and its existence check) beside a bare loop that
// writes the same formatted lines into an appending file. The ratio of the two
// is the figure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cashier/core/logging/log_file_writer.h"
#include "test_support/fake_clock.h"
#include "test_support/temp_dir.h"

namespace {

// Times the same log lines written two ways into a temporary directory. records() builds the
// shared input once; the first benchmark hands it to the writer record by record, the second
// formats it beforehand and times the bare write calls alone. Both empty their file between
// iterations with the timer paused, so no iteration starts on a grown file.
constexpr int kRecords = 10'000;
const core::DateTime kAt = core::DateTime::local(2025, 5, 3, 14, 5, 0, 123);

const std::vector<core::LogRecord>& records() {
  static const std::vector<core::LogRecord> all = [] {
    std::vector<core::LogRecord> out;
    for (int i = 0; i < kRecords; ++i) {
      // The messages run from order 100000 to order 109999, so no two are alike and they have
      // equal length. The shared time kAt matches the file the benchmark later looks up with
      // fileFor(kAt) and truncates.
      out.push_back({core::LogLevel::info,
                     "cashier.orders",
                     "order " + std::to_string(100000 + i) + " saved with 3 items, total 154000",
                     kAt,
                     {},
                     {}});
    }
    return out;
  }();
  return all;
}

void BM_TenThousandInfoRecords_LogFileWriter(benchmark::State& state) {
  test_support::TempDir dir;
  test_support::FakeClock clock(kAt);
  cashier::LogFileWriter writer(dir.path(), "=== header ===", clock);
  const std::string file = writer.fileFor(kAt).string();
  for (auto _ : state) {
    for (const auto& record : records()) writer.writeRecord(record);
    state.PauseTiming();
    (void)::truncate(file.c_str(), 0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TenThousandInfoRecords_LogFileWriter)->Unit(benchmark::kMillisecond);

void BM_TenThousandInfoRecords_BareWrite(benchmark::State& state) {
  test_support::TempDir dir;
  std::vector<std::string> lines;
  for (const auto& record : records())
    lines.push_back(cashier::LogFileWriter::format(record) + "\n");
  const std::string file = (dir.path() / "14.txt").string();
  // O_APPEND matters after the truncation: each write goes to the current end of the file, whereas
  // a plain descriptor would keep its old offset and leave a hole at the front.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  for (auto _ : state) {
    for (const auto& line : lines) benchmark::DoNotOptimize(::write(fd, line.data(), line.size()));
    state.PauseTiming();
    (void)::truncate(file.c_str(), 0);
    state.ResumeTiming();
  }
  ::close(fd);
  state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_TenThousandInfoRecords_BareWrite)->Unit(benchmark::kMillisecond);

}  // namespace
