#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/features/orders_overview/application/order_set_tracker.h"

namespace cashier {

/// Calls out ready tickets, one announcement after another.
class QueueAnnouncer {
 public:
  virtual ~QueueAnnouncer() = default;
  /// Queues one announcement of `ticket`; done when it has been spoken (or
  /// at once when it is skipped).
  virtual QCoro::Task<> announce(std::string ticket) = 0;
  /// Silences the announcement in progress and drops the queued ones.
  virtual QCoro::Task<> stop() = 0;
  /// Ends the announcer for good and lets its players go.
  virtual QCoro::Task<> dispose() = 0;
};

/// Announces the tickets that newly became ready, in fastfood with audio on.
class QueueAudioController {
 public:
  using AnnouncerGetter = std::function<std::shared_ptr<QueueAnnouncer>()>;

  QueueAudioController(AnnouncerGetter announcer, ReadyTransitionTracker tracker)
      : m_resolve(std::move(announcer)), m_tracker(std::move(tracker)) {}

  /// The tickets handed to the announcer, oldest first. The tracker sees every
  /// list, so an order that became ready while audio was off is never spoken.
  std::vector<std::string> onOrders(const core::List<core::Order>& orders, bool audioOn,
                                    bool fastfood);

  /// Turning audio off silences what is being said.
  void onAudioEnabledChanged(bool enabled);

 private:
  AnnouncerGetter m_resolve;
  ReadyTransitionTracker m_tracker;
  // Resolved once, on the first announcement.
  bool m_resolved = false;
  std::shared_ptr<QueueAnnouncer> m_announcer;
};

}  // namespace cashier
