/*
 * Passes newly ready orders to the announcer as tickets, and silences it when audio is off or the
 * mode is not fastfood.
 */
#include "cashier/features/queue/application/queue_audio_controller.h"

#include "core/utils/queue_board.h"

namespace cashier {

std::vector<std::string> QueueAudioController::onOrders(const core::List<core::Order>& orders,
                                                        bool audioOn, bool fastfood) {
  const auto ready = m_tracker.newlyReady(orders);
  if (!audioOn || !fastfood) {
    onAudioEnabledChanged(false);
    return {};
  }
  if (ready.empty()) return {};
  if (!m_resolved) {
    m_announcer = m_resolve();
    // Kept apart from the pointer, so a getter that returned null is not asked again.
    m_resolved = true;
  }
  if (!m_announcer) return {};
  std::vector<std::string> tickets;
  for (const auto& order : ready) {
    tickets.push_back(core::queueTicketOf(order));
    // Not awaited: the announcer does its own queueing.
    m_announcer->announce(tickets.back());
  }
  return tickets;
}

void QueueAudioController::onAudioEnabledChanged(bool enabled) {
  if (!enabled && m_announcer) m_announcer->stop();
}

}  // namespace cashier
