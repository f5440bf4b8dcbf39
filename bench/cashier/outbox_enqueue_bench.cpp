// Queuing one order change behind a thousand others rewrites and flushes the
// whole preferences file; beside it, a bare write, flush and rename of the
// same bytes, and the same with the flush of the folder that the store adds
// so that the rename itself survives a power cut.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include "bench/cashier/bench_application.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "core/utils/json_text.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"

namespace {

constexpr int kQueued = 1000;

cashier::OutboxEntry entry(int i) {
  const std::string path = "/orders/order-" + std::to_string(i) + "/items";
  return {.id = "5d2c8a1e-0000-4000-8000-" + std::to_string(100000000000 + i),
          .method = "PATCH",
          .path = path,
          .bodyJson = R"({"items":[{"productId":"p-17","quantity":2,"price":12000.0,)"
                      R"("modifiers":[],"note":"no onions"}],"guestCount":3})",
          .headers = core::TextMap{{"If-Match", std::to_string(40 + i % 9)}},
          .idempotencyKey = "9e1f0c3a-0000-4000-8000-" + std::to_string(100000000000 + i),
          .createdAt = core::DateTime::local(2025, 3, 5, 12, 0, i % 60),
          .retryCount = 0,
          .lastError = std::nullopt,
          .summary = "Order patch (" + path + ")",
          .serverDeviceId = "srv-1",
          .employeeId = "emp-1"};
}

std::vector<cashier::OutboxEntry> entries(int n) {
  std::vector<cashier::OutboxEntry> list;
  for (int i = 0; i < n; ++i) list.push_back(entry(i));
  return list;
}

// Runs the Qt loop until the task has ended.
void finish(QCoro::Task<> task) {
  const auto result = test_support::startTask(std::move(task));
  while (!result->done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_OutboxEnqueueBehind1000(benchmark::State& state) {
  bench::application();
  test_support::TempDir dir;
  auto prefs = std::make_shared<cashier::Preferences>(
      std::make_shared<cashier::CrashSafePrefsStore>([d = dir.path()] { return d; }));
  prefs
      ->setString(std::string(cashier::OutboxStore::kKey),
                  cashier::OutboxEntry::encodeList(entries(kQueued)))
      .waitForFinished();
  cashier::ProviderContainer container({cashier::preferencesProvider.overrideWithValue(prefs)});
  auto& outbox = container.read(cashier::outboxProvider.notifier());
  finish(outbox.remove("none"));  // waits for the load, and changes nothing
  const auto extra = entry(kQueued);
  for (auto _ : state) {
    finish(outbox.enqueue(extra));
    state.PauseTiming();
    finish(outbox.remove(extra.id));
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OutboxEnqueueBehind1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void writeFlushRename(const std::filesystem::path& folder, const std::string& bytes,
                      bool flushFolder) {
  const auto file = folder / "shared_preferences.json";
  const auto temporary = folder / "shared_preferences.json.tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  std::rename(temporary.c_str(), file.c_str());
  if (flushFolder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
  }
}

// The file that the enqueue above writes.
std::string fileBytes() {
  nlohmann::ordered_json file = nlohmann::ordered_json::object();
  // Appended rather than added: GCC 12 takes the sum of two temporaries for a
  // write past the first one's buffer (-Warray-bounds).
  std::string key(cashier::Preferences::kPrefix);
  key += cashier::OutboxStore::kKey;
  file[key] = cashier::OutboxEntry::encodeList(entries(kQueued + 1));
  return core::dumpJson(file);
}

void BM_BareWriteFlushRename(benchmark::State& state) {
  test_support::TempDir dir;
  const std::string bytes = fileBytes();
  for (auto _ : state) writeFlushRename(dir.path(), bytes, false);
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_BareWriteFlushRename)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareWriteFlushRenameFlushFolder(benchmark::State& state) {
  test_support::TempDir dir;
  const std::string bytes = fileBytes();
  for (auto _ : state) writeFlushRename(dir.path(), bytes, true);
}
BENCHMARK(BM_BareWriteFlushRenameFlushFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
