#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/models/order.h"
#include "core/records/list.h"

namespace cashier {

/// Which orders came to match a predicate since the last list: a new list
/// of orders gives those that match and were not seen matching before.
// Stands in for the orders overview's tracker with the behaviour the shell
// relies on: the first list only primes it.
class OrderSetTracker {
 public:
  using Predicate = std::function<bool(const core::Order&)>;
  /// Older ids are forgotten beyond this many.
  static constexpr std::size_t kRemembered = 500;

  explicit OrderSetTracker(Predicate matches);

  [[nodiscard]] std::vector<core::Order> newlyMatching(const core::List<core::Order>& orders);

 private:
  Predicate m_matches;
  bool m_primed = false;
  std::deque<std::string> m_order;
  std::unordered_set<std::string> m_seen;
};

/// The orders that newly reached ready.
class ReadyTransitionTracker {
 public:
  explicit ReadyTransitionTracker(OrderSetTracker tracker) : m_tracker(std::move(tracker)) {}

  [[nodiscard]] std::vector<core::Order> newlyReady(const core::List<core::Order>& orders) {
    return m_tracker.newlyMatching(orders);
  }

 private:
  OrderSetTracker m_tracker;
};

}  // namespace cashier
