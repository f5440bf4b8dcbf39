#pragma once

#include <functional>
#include <vector>

#include "cashier/features/orders_overview/application/order_set_tracker.h"

namespace cashier {

/// Chimes when orders from outside the till (the bot, the delivery
/// platforms) arrive.
class AggregatorArrivalAlert {
 public:
  using Chime = std::function<void()>;

  AggregatorArrivalAlert(std::function<Chime()> chime, OrderSetTracker tracker)
      : m_chime(std::move(chime)), m_tracker(std::move(tracker)) {}

  /// The outside orders this list brings, oldest first, with one chime for
  /// all of them; none while the alert is off. The tracker sees every list,
  /// so orders that came while it was off never chime later.
  std::vector<core::Order> onOrders(const core::List<core::Order>& orders, bool alertOn) {
    auto arrived = m_tracker.newlyMatching(orders);
    if (!alertOn || arrived.empty()) return {};
    if (const Chime chime = m_chime()) chime();
    return arrived;
  }

 private:
  std::function<Chime()> m_chime;
  OrderSetTracker m_tracker;
};

}  // namespace cashier
