/*
 * Filters each list by the predicate, sorts the matches by creation time and reports those whose
 * id is not among the remembered ones, which are kept in a set for lookup and a queue for dropping
 * the oldest.
 */
#include "cashier/features/orders_overview/application/order_set_tracker.h"

#include <algorithm>
#include <utility>

namespace cashier {

OrderSetTracker::OrderSetTracker(Predicate matches) : m_matches(std::move(matches)) {}

std::vector<core::Order> OrderSetTracker::newlyMatching(const core::List<core::Order>& orders) {
  std::vector<core::Order> kept;
  for (const auto& order : orders) {
    if (m_matches(order)) kept.push_back(order);
  }
  std::stable_sort(kept.begin(), kept.end(), [](const core::Order& a, const core::Order& b) {
    return a.createdAt.isBefore(b.createdAt);
  });
  std::vector<core::Order> fresh;
  for (auto& order : kept) {
    // remember() must stand first: with the operands swapped, the first list would record no ids
    // and the second would report them all.
    if (remember(order.id) && m_primed) fresh.push_back(std::move(order));
  }
  m_primed = true;
  return fresh;
}

bool OrderSetTracker::remember(const std::string& id) {
  if (!m_seen.insert(id).second) return false;
  m_order.push_back(id);
  while (m_order.size() > kRemembered) {
    m_seen.erase(m_order.front());
    m_order.pop_front();
  }
  return true;
}

}  // namespace cashier
