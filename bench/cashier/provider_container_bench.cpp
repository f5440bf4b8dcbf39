// The container's costs beside the plain structures it replaces: a family read
// against a hash map, and a notification against a list of std::function.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"

namespace {

// Times a provider container against plain structures doing the same arithmetic: 10,000 family
// members read twice beside an unordered_map, and one state change sent to 1,000 listeners beside
// a vector of std::function. The sums exist to keep the work from being optimised away and are not
// checked.
constexpr int kMembers = 10'000;
constexpr int kListeners = 1'000;

class Counter : public cashier::Notifier<int> {
 public:
  // Makes the state change callable from outside the class, which the notification benchmark
  // needs.
  void set(int v) { setState(v); }

 protected:
  int build() override { return 0; }
};

const auto counterProvider = cashier::NotifierProvider<Counter>("counterProvider");
const auto itemProvider = cashier::ProviderFamily<int64_t, int>(
    "itemProvider", [](cashier::Ref&, const int& i) { return int64_t{i} * 2; });

void BM_FamilyCreateAndRead_Container(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh container per iteration, so the first pass always meets new keys and the second
    // repeats them. Its destruction is timed too, as is the map's below.
    cashier::ProviderContainer container;
    int64_t sum = 0;
    for (int i = 0; i < kMembers; ++i) sum += container.read(itemProvider(i));
    for (int i = 0; i < kMembers; ++i) sum += container.read(itemProvider(i));
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FamilyCreateAndRead_Container)->Unit(benchmark::kMillisecond);

void BM_FamilyCreateAndRead_PlainMap(benchmark::State& state) {
  const std::function<int64_t(int)> compute = [](int i) { return int64_t{i} * 2; };
  for (auto _ : state) {
    std::unordered_map<int, int64_t> cache;
    int64_t sum = 0;
    // The argument is evaluated before try_emplace looks for the key; each key is new here, so
    // nothing is computed in vain.
    for (int i = 0; i < kMembers; ++i) sum += cache.try_emplace(i, compute(i)).first->second;
    // No check against end() is needed, as the first pass inserted every key.
    for (int i = 0; i < kMembers; ++i) sum += cache.find(i)->second;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_FamilyCreateAndRead_PlainMap)->Unit(benchmark::kMillisecond);

void BM_Notify1000Listeners_Container(benchmark::State& state) {
  cashier::ProviderContainer container;
  auto& counter = container.read(counterProvider.notifier());
  int64_t sink = 0;
  // Holds the subscriptions through the loop; declared after sink and the container, it is
  // destroyed before both.
  std::vector<cashier::ProviderSubscription> subscriptions;
  subscriptions.reserve(kListeners);
  for (int i = 0; i < kListeners; ++i) {
    subscriptions.push_back(container.listen(
        counterProvider, [&sink](const std::optional<int>& previous, const int& next) {
          sink += next - previous.value_or(0);
        }));
  }
  int value = 0;
  // Each value differs from the last, so no call sets an equal state.
  for (auto _ : state) counter.set(++value);
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Notify1000Listeners_Container)->Unit(benchmark::kMicrosecond);

void BM_Notify1000Listeners_PlainList(benchmark::State& state) {
  int64_t sink = 0;
  std::vector<std::function<void(const std::optional<int>&, const int&)>> listeners;
  listeners.reserve(kListeners);
  for (int i = 0; i < kListeners; ++i) {
    listeners.emplace_back([&sink](const std::optional<int>& previous, const int& next) {
      sink += next - previous.value_or(0);
    });
  }
  int value = 0;
  for (auto _ : state) {
    // Taken before the increment: the first round passes 0 and 1, each listener adds 1, and sink
    // grows by 1,000.
    const std::optional<int> previous = value;
    ++value;
    for (auto& listener : listeners) listener(previous, value);
  }
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_Notify1000Listeners_PlainList)->Unit(benchmark::kMicrosecond);

}  // namespace
