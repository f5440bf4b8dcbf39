// From process start to the first paint of the first screen: the till on a
// fresh home folder (its setup screen), beside a Qt Widgets window holding
// one label, both on the offscreen platform. Each run is timed to its exit
// (the till's test seam ends it right after the first paint), and its peak
// resident memory is what it held at that frame. Where a network namespace
// can be made both run inside one, since the till's first screen scans the
// network for its server; the wrapper costs both sides the same.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "test_support/temp_dir.h"

extern char** environ;

namespace {

bool isolate() {
  static const bool can = std::system("unshare -n true >/dev/null 2>&1") == 0 &&
                          std::system("command -v ip >/dev/null 2>&1") == 0;
  return can;
}

// Runs `program` to its end; false when it did not end with 0.
bool runOnce(const std::string& program, const std::string& home, long& maxRssKb, double& cpuMs) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
  env.push_back("HOME=" + home);
  env.push_back("XDG_DATA_HOME=" + home + "/share");
  env.push_back("XDG_CONFIG_HOME=" + home + "/config");
  env.push_back("QT_QPA_PLATFORM=offscreen");
  env.push_back("CASHIER_EXIT_AFTER_FIRST_PAINT=1");
  env.push_back("CASHIER_CONTROL_PORT=28999");
  env.push_back("DBUS_SESSION_BUS_ADDRESS=");
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  std::vector<std::string> args;
  if (isolate()) {
    args = {"unshare", "-n", "sh", "-c", "ip link set lo up && exec \"$0\"", program};
  } else {
    args = {program};
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  maxRssKb = usage.ru_maxrss;
  cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
          (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void coldStart(benchmark::State& state, const std::string& program) {
  long rssSum = 0;
  double cpuSum = 0;
  long runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test_support::TempDir home;  // a fresh home folder every run
    state.ResumeTiming();
    long rss = 0;
    double cpu = 0;
    if (!runOnce(program, home.path().string(), rss, cpu)) {
      state.SkipWithError("the program did not reach its first paint");
      return;
    }
    rssSum += rss;
    cpuSum += cpu;
    ++runs;
  }
  if (runs > 0) {
    state.counters["rss_kb"] = static_cast<double>(rssSum) / runs;
    // The process's own CPU (with the namespace wrapper's), which a loaded
    // machine stretches less than the wall time.
    state.counters["cpu_ms"] = cpuSum / static_cast<double>(runs);
  }
  state.counters["isolated"] = isolate() ? 1 : 0;
}

void BM_ColdStartTill(benchmark::State& state) {
  coldStart(state, CASHIER_BINARY);
}
void BM_ColdStartLabelWindow(benchmark::State& state) {
  coldStart(state, LABEL_WINDOW_BINARY);
}

BENCHMARK(BM_ColdStartTill)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ColdStartLabelWindow)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// A second till build (say, a copy of the executable before a change), timed
// in the same interleaved run when this variable names it.
const bool kOtherTillRegistered = [] {
  const char* other = std::getenv("CASHIER_COLD_START_OTHER_TILL");
  if (other == nullptr || *other == '\0') return false;
  benchmark::RegisterBenchmark(
      "BM_ColdStartOtherTill",
      [program = std::string(other)](benchmark::State& state) { coldStart(state, program); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10)
      ->UseRealTime();
  return true;
}();

}  // namespace
