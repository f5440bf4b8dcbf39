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
/// of orders gives those that match and were not seen matching before, oldest
/// first. The first list only primes it, so orders present when tracking
/// starts are never reported.
class OrderSetTracker {
 public:
  using Predicate = std::function<bool(const core::Order&)>;
  /// Older ids are forgotten beyond this many, and reported again when their
  /// order is (still or again) in a later list.
  static constexpr std::size_t kRemembered = 500;

  explicit OrderSetTracker(Predicate matches);

  [[nodiscard]] std::vector<core::Order> newlyMatching(const core::List<core::Order>& orders);

 private:
  // Whether the id was new.
  bool remember(const std::string& id);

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
