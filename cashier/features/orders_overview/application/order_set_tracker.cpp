#include "cashier/features/orders_overview/application/order_set_tracker.h"

#include <utility>

namespace cashier {

OrderSetTracker::OrderSetTracker(Predicate matches) : m_matches(std::move(matches)) {}

std::vector<core::Order> OrderSetTracker::newlyMatching(const core::List<core::Order>& orders) {
  std::vector<core::Order> fresh;
  for (const auto& order : orders) {
    if (!m_matches(order) || m_seen.contains(order.id)) continue;
    m_seen.insert(order.id);
    m_order.push_back(order.id);
    if (m_primed) fresh.push_back(order);
  }
  while (m_order.size() > kRemembered) {
    m_seen.erase(m_order.front());
    m_order.pop_front();
  }
  m_primed = true;
  return fresh;
}

}  // namespace cashier
