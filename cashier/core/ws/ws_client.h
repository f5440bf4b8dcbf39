#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QPointer>

#include "cashier/core/providers/stream.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/time/timer.h"
#include "cashier/core/ws/ws_connection_state.h"
#include "core/utils/date_time.h"
#include "core/ws/ws_event_type.h"
#include "core/ws/ws_message.h"

class QWebSocket;

namespace cashier {

class TimerFactory;

/// The till's one WebSocket link to the branch server. It subscribes to the
/// event types the till follows, keeps the link alive with pings, counts it
/// connected at the first frame after the handshake (or 3 s after it), and
/// reconnects after every loss with a back-off of 2 s doubling to 60 s, which
/// starts over after a link that lived 10 s. Every decoded frame goes out on
/// `messages`, every state on `stateStream`; neither replays the last one.
///
/// Runs on the UI loop; its timers come from the given factory. Nothing it
/// does throws to its callers. After `dispose` it does nothing at all.
class WsClient {
 public:
  /// `url` is the server's socket address ("ws://host:port/ws"); the device
  /// id and the role are added to its query.
  WsClient(std::string url, std::string deviceId, std::shared_ptr<TimerFactory> timers);
  ~WsClient();
  WsClient(const WsClient&) = delete;
  WsClient& operator=(const WsClient&) = delete;

  /// Starts connecting at once, with the attempt count back at 0.
  void connect();
  /// Writes the message while connected; otherwise drops it (never queues).
  void send(const core::WsMessage& message);
  /// Closes the link for good and publishes `disconnected`. A second call
  /// does nothing.
  void dispose();

  [[nodiscard]] const WsConnectionState& state() const { return m_state; }
  [[nodiscard]] Stream<WsConnectionState> stateStream() const { return m_stateStream.stream(); }
  /// Every decoded frame, "pong" and "ack" included.
  [[nodiscard]] Stream<core::WsMessage> messages() const { return m_messages.stream(); }
  /// The frames whose type is the wire text of `type`.
  [[nodiscard]] Stream<core::WsMessage> messagesOfType(core::WsEventType type) const;

  /// The address as opened: the socket URL, then the device id
  /// (percent-encoded) and the role in its query.
  [[nodiscard]] const std::string& connectUrl() const { return m_connectUrl; }

 private:
  void scheduleConnect(bool immediate);
  [[nodiscard]] int backoffDelayMs() const;
  void attemptConnect();
  void onHandshake(uint64_t generation);
  void startHeartbeat();
  void markConnected(uint64_t generation);
  void onMessage(uint64_t generation, const QString& frame);
  void onError(uint64_t generation, const std::string& error);
  void onDone(uint64_t generation);
  void scheduleReconnect();
  void forceReconnect();
  void teardownChannel();
  void closeChannel(int code, const QString& reason);
  void sendRaw(const core::WsMessage& message);
  void setState(WsConnectionState state);
  [[nodiscard]] bool isCurrent(uint64_t generation) const;

  const std::string m_connectUrl;
  const std::string m_logUrl;
  std::shared_ptr<TimerFactory> m_timers;

  // Parent of the sockets: one that is closing is deleted on the next loop
  // turn, or with the client.
  std::unique_ptr<QObject> m_socketOwner;
  QPointer<QWebSocket> m_channel;
  std::unique_ptr<Timer> m_connectTimer;
  std::unique_ptr<Timer> m_heartbeatTimer;
  std::unique_ptr<Timer> m_connectedFallbackTimer;
  int m_missedPongs = 0;
  int m_attempts = 0;
  uint64_t m_generation = 0;
  bool m_handshakeDone = false;
  std::optional<core::DateTime> m_connectedAt;
  bool m_disposed = false;

  WsConnectionState m_state;
  StreamController<WsConnectionState> m_stateStream;
  StreamController<core::WsMessage> m_messages;
};

}  // namespace cashier
