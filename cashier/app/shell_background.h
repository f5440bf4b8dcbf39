#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "cashier/core/async/widget_coroutine.h"
#include "core/models/order.h"
#include "core/records/list.h"
#include "core/ws/ws_message.h"

class QWidget;

namespace cashier {

class AggregatorArrivalAlert;
class Consumer;
class QueueAudioController;
enum class ShiftWatchdogNotice;

/// The server's, the printers' and the shift watchdog's events, turned into
/// the shell's notices and shift updates, and the queue's announcements and
/// the aggregators' arrival chime over the active orders. Listens for as
/// long as it lives.
class ShellBackground : public WidgetPart {
 public:
  /// Notices go on `shell`, whose window and settings they follow.
  ShellBackground(Consumer& consumer, QWidget& shell);
  ~ShellBackground();

  /// Passes a change of the queue's audio setting on to its announcements.
  void followQueueAudioSetting();

  void onDeviceEvent(const core::WsMessage& message);
  void onCashMovementEvent(const core::WsMessage& message);
  void onSessionEvent(const core::WsMessage& message);
  void _showPrintStatusPayload(const nlohmann::ordered_json& payload);
  void showWatchdogNotice(ShiftWatchdogNotice notice);
  void onActiveOrders(const core::List<core::Order>& orders);

 private:
  void listen();

  Consumer& m_consumer;
  QWidget& m_shell;
  std::unique_ptr<QueueAudioController> m_queueAudio;
  std::unique_ptr<AggregatorArrivalAlert> m_arrivalAlert;
  std::optional<bool> m_lastQueueAudio;
};

}  // namespace cashier
