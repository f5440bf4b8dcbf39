// A refresh of 5,000 rows (10 changed, 3 new, 2 gone) through the list-model
// adapter, beside a bare loop that compares the two lists by id.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cashier/core/ui/list_model_adapter.h"

namespace {

struct Dish {
  std::string id;
  std::string name;
  double price = 0;
  int stock = 0;
  friend bool operator==(const Dish&, const Dish&) = default;
};
using Dishes = std::vector<Dish>;

Dishes menu() {
  Dishes dishes;
  for (int i = 0; i < 5000; ++i) {
    dishes.push_back({"3f2b8c1e-0000-4000-8000-" + std::to_string(100000000000 + i),
                      "Dish number " + std::to_string(i) + " of the house menu", 1000.0 + i, i});
  }
  return dishes;
}

const Dishes& before() {
  static const Dishes dishes = menu();
  return dishes;
}

const Dishes& after() {
  static const Dishes dishes = [] {
    Dishes next = before();
    for (int i = 0; i < 10; ++i) next[100 + i * 400].price += 500;
    next.erase(next.begin() + 4321);
    next.erase(next.begin() + 7);
    next.insert(next.begin() + 2500, Dish{"new-1", "Lagman", 3000, 1});
    next.insert(next.begin(), Dish{"new-2", "Somsa", 900, 1});
    next.push_back(Dish{"new-3", "Manti", 2500, 1});
    return next;
  }();
  return dishes;
}

// Back and forth between the two lists, so every iteration is one refresh.
void BM_Refresh5000_Adapter(benchmark::State& state) {
  cashier::ListModelAdapter<Dish> model([](const Dish& d) -> const std::string& { return d.id; },
                                        [](const Dish&, int) { return QVariant(); });
  model.apply(before());
  bool forward = true;
  for (auto _ : state) {
    model.apply(forward ? after() : before());
    forward = !forward;
  }
  benchmark::DoNotOptimize(model.rowCount());
}
BENCHMARK(BM_Refresh5000_Adapter)->Unit(benchmark::kMicrosecond);

// Finds each new item's old one by id and compares the two: what any refresh
// must do at least.
void BM_Refresh5000_BareCompareById(benchmark::State& state) {
  bool forward = true;
  for (auto _ : state) {
    const Dishes& old = forward ? before() : after();
    const Dishes& next = forward ? after() : before();
    std::unordered_map<std::string_view, int> oldIndex;
    oldIndex.reserve(old.size());
    for (int i = 0; i < static_cast<int>(old.size()); ++i) oldIndex.emplace(old[i].id, i);
    int differing = 0;
    for (const Dish& d : next) {
      const auto found = oldIndex.find(d.id);
      if (found == oldIndex.end() || !(old[found->second] == d)) ++differing;
    }
    benchmark::DoNotOptimize(differing);
    forward = !forward;
  }
}
BENCHMARK(BM_Refresh5000_BareCompareById)->Unit(benchmark::kMicrosecond);

}  // namespace
