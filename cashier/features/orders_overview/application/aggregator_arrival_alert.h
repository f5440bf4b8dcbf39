#pragma once

#include <functional>

#include "cashier/features/orders_overview/application/order_set_tracker.h"

namespace cashier {

/// Chimes when orders of a delivery platform arrive.
class AggregatorArrivalAlert {
 public:
  using Chime = std::function<void()>;

  AggregatorArrivalAlert(std::function<Chime()> chime, OrderSetTracker tracker)
      : m_chime(std::move(chime)), m_tracker(std::move(tracker)) {}

  /// Chimes once for a list that brings new platform orders while `alertOn`.
  void onOrders(const core::List<core::Order>& orders, bool alertOn) {
    const auto arrived = m_tracker.newlyMatching(orders);
    if (!alertOn || arrived.empty()) return;
    if (const Chime chime = m_chime()) chime();
  }

 private:
  std::function<Chime()> m_chime;
  OrderSetTracker m_tracker;
};

}  // namespace cashier
