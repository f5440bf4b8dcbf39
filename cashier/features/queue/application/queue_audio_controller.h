#pragma once

#include <functional>
#include <memory>

#include "cashier/features/orders_overview/application/order_set_tracker.h"

namespace cashier {

/// Calls out ready tickets.
class QueueAnnouncer {
 public:
  virtual ~QueueAnnouncer() = default;
  virtual void announce(const core::Order& order) = 0;
  /// Silences an announcement in progress.
  virtual void stop() = 0;
};

/// Announces the tickets that newly became ready, in fastfood with audio on.
class QueueAudioController {
 public:
  using AnnouncerGetter = std::function<std::shared_ptr<QueueAnnouncer>()>;

  QueueAudioController(AnnouncerGetter announcer, ReadyTransitionTracker tracker)
      : m_announcer(std::move(announcer)), m_tracker(std::move(tracker)) {}

  void onOrders(const core::List<core::Order>& orders, bool audioOn, bool fastfood) {
    const auto ready = m_tracker.newlyReady(orders);
    if (!audioOn || !fastfood) return;
    const auto announcer = m_announcer();
    if (!announcer) return;
    for (const auto& order : ready) announcer->announce(order);
  }

  void onAudioEnabledChanged(bool enabled) {
    if (enabled) return;
    if (const auto announcer = m_announcer()) announcer->stop();
  }

 private:
  AnnouncerGetter m_announcer;
  ReadyTransitionTracker m_tracker;
};

}  // namespace cashier
