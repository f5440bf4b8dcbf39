#include "cashier/core/ui/list_model_adapter.h"

#include <algorithm>

namespace cashier::detail {

std::vector<bool> longestIncreasingRun(const std::vector<int>& sequence) {
  const std::size_t n = sequence.size();
  // tails[k]: the position ending the smallest tail of a run of length k + 1.
  std::vector<std::size_t> tails;
  std::vector<std::size_t> before(n, n);  // the previous position in that run
  for (std::size_t i = 0; i < n; ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), sequence[i],
                                     [&](std::size_t p, int v) { return sequence[p] < v; });
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end()) {
      tails.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<bool> stays(n, false);
  for (std::size_t p = tails.empty() ? n : tails.back(); p < n; p = before[p]) {
    stays[static_cast<std::size_t>(sequence[p])] = true;
  }
  return stays;
}

}  // namespace cashier::detail
