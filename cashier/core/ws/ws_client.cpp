#include "cashier/core/ws/ws_client.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <string_view>
#include <utility>

#include <QUrl>
#include <QWebSocket>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory.h"
#include "core/records/record_error.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

using namespace std::chrono_literals;

constexpr auto kHeartbeatInterval = 10s;
constexpr auto kConnectedFallback = 3s;
constexpr int kMaxMissedPongs = 3;
// A link that lived this long starts the back-off over.
constexpr auto kStableLink = 10s;
constexpr int kMinBackoffMs = 1000;
constexpr int kMaxBackoffMs = 60000;
// The largest event is an order of some hundred lines, well under a
// megabyte; anything far larger is refused as it arrives, before it is held.
constexpr quint64 kMaxFrameBytes = quint64{4} << 20;
constexpr quint64 kMaxMessageBytes = quint64{8} << 20;

constexpr std::array<std::string_view, 14> kSubscribedTypes{
    "order.*",         "payment.*",     "table.*",         "print.status",  "display.*",
    "catalog.updated", "stock.updated", "places.updated",  "staff.updated", "fiscal.*",
    "session.*",       "reservation.*", "cash_movement.*", "tenant.*",
};

const core::Logger& logger() {
  return core::Logger::get("cashier.ws");
}

std::string withDeviceQuery(const std::string& url, const std::string& deviceId) {
  // The id comes from a store other programs can write; an "&" or "#" in it
  // must not change the query the server reads.
  const QByteArray encodedId = QUrl::toPercentEncoding(QString::fromStdString(deviceId));
  return url + (url.find('?') == std::string::npos ? "?" : "&") +
         "deviceId=" + encodedId.toStdString() + "&role=cashier";
}

// The URL without the password of its user information, for the log.
std::string withoutPassword(const std::string& url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return url;
  const size_t authorityStart = schemeEnd + 3;
  const size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
  const size_t at = url.rfind('@', authorityEnd - 1);
  if (at == std::string::npos || at < authorityStart) return url;
  const size_t colon = url.find(':', authorityStart);
  if (colon == std::string::npos || colon > at) return url;
  return url.substr(0, colon) + url.substr(at);
}

core::WsMessage subscribeMessage() {
  return core::WsMessage::subscribe(kSubscribedTypes);
}

}  // namespace

WsClient::WsClient(std::string url, std::string deviceId, std::shared_ptr<TimerFactory> timers)
    : m_connectUrl(withDeviceQuery(url, deviceId)),
      m_logUrl(withoutPassword(m_connectUrl)),
      m_timers(std::move(timers)),
      m_socketOwner(std::make_unique<QObject>()) {}

WsClient::~WsClient() {
  // Quietly: whoever drops a client without disposing it listens no more.
  m_disposed = true;
  teardownChannel();
  m_connectTimer.reset();
}

Stream<core::WsMessage> WsClient::messagesOfType(core::WsEventType type) const {
  return messages().where([wire = std::string(core::wireText(type))](const core::WsMessage& m) {
    return m.type == wire;
  });
}

void WsClient::connect() {
  if (m_disposed) return;
  m_attempts = 0;
  scheduleConnect(true);
}

void WsClient::send(const core::WsMessage& message) {
  if (m_state.status != WsConnectionStatus::connected) {
    logger().fine("send skipped (not connected): " + message.type);
    return;
  }
  sendRaw(message);
}

void WsClient::dispose() {
  if (m_disposed) return;
  m_disposed = true;
  m_connectTimer.reset();
  teardownChannel();
  setState(m_state.copyWith(WsConnectionStatus::disconnected));
  m_stateStream.close();
  m_messages.close();
}

void WsClient::scheduleConnect(bool immediate) {
  if (m_disposed) return;
  m_connectTimer.reset();
  const auto delay = immediate ? 0ms : std::chrono::milliseconds(backoffDelayMs());
  setState(m_state.copyWith(WsConnectionStatus::connecting, m_attempts));
  if (m_disposed) return;  // a listener of the state may have disposed the client
  m_connectTimer = m_timers->singleShot(delay, [this] { attemptConnect(); });
}

int WsClient::backoffDelayMs() const {
  if (m_attempts <= 0) return 2000;
  // 2 s doubled per attempt; past 2^5 the cap has long been reached.
  const int doublings = std::min(m_attempts - 1, 6);
  return std::clamp(2000 << doublings, kMinBackoffMs, kMaxBackoffMs);
}

void WsClient::attemptConnect() {
  if (m_disposed) return;
  teardownChannel();
  ++m_attempts;
  const uint64_t generation = ++m_generation;
  m_handshakeDone = false;
  logger().info("WS connect attempt #" + std::to_string(m_attempts) + " → " + m_logUrl);

  auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, m_socketOwner.get());
  // Above them the socket closes the link itself, with 1009 and its reason.
  socket->setMaxAllowedIncomingFrameSize(kMaxFrameBytes);
  socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
  m_channel = socket;
  QObject::connect(socket, &QWebSocket::connected, m_socketOwner.get(),
                   [this, generation] { onHandshake(generation); });
  QObject::connect(socket, &QWebSocket::textMessageReceived, m_socketOwner.get(),
                   [this, generation](const QString& frame) { onMessage(generation, frame); });
  // Qt reports a failed attempt (refused, a failed handshake) with an error,
  // a disconnect or both; whichever comes first ends the attempt, and the
  // teardown silences the other.
  const auto lost = [this, generation, socket](bool byError) {
    if (!isCurrent(generation)) return;
    // A peer that drops the TCP connection closed the link as much as one
    // that sends a close frame.
    if (m_handshakeDone && socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData) {
      logger().warning("WS closed: " + socket->closeReason().toStdString() + " (limit " +
                       std::to_string(kMaxFrameBytes) + " bytes a frame, " +
                       std::to_string(kMaxMessageBytes) + " a message)");
      scheduleReconnect();
      return;
    }
    if (m_handshakeDone &&
        (!byError || socket->error() == QAbstractSocket::RemoteHostClosedError)) {
      onDone(generation);
      return;
    }
    std::string error = socket->errorString().toStdString();
    if (error.empty()) error = "the connection closed before the handshake";
    if (!m_handshakeDone) logger().warning("WS connect failed: " + error, error);
    onError(generation, error);
  };
  QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                   m_socketOwner.get(), [lost](QAbstractSocket::SocketError) { lost(true); });
  QObject::connect(socket, &QWebSocket::disconnected, m_socketOwner.get(), [lost] { lost(false); });
  socket->open(QUrl(QString::fromStdString(m_connectUrl)));
}

void WsClient::onHandshake(uint64_t generation) {
  if (!isCurrent(generation)) return;
  m_handshakeDone = true;
  m_missedPongs = 0;
  sendRaw(subscribeMessage());
  startHeartbeat();
  m_connectedFallbackTimer =
      m_timers->singleShot(kConnectedFallback, [this, generation] { markConnected(generation); });
}

void WsClient::startHeartbeat() {
  m_heartbeatTimer = m_timers->periodic(kHeartbeatInterval, [this] {
    if (!m_channel) return;
    ++m_missedPongs;
    if (m_missedPongs > kMaxMissedPongs) {
      logger().warning("WS heartbeat: " + std::to_string(m_missedPongs) +
                       " missed pong → reconnect");
      forceReconnect();
      return;
    }
    sendRaw(core::WsMessage::event(core::WsEventType::ping));
  });
}

void WsClient::markConnected(uint64_t generation) {
  if (!isCurrent(generation)) return;
  m_connectedFallbackTimer.reset();
  if (m_state.status == WsConnectionStatus::connected) return;
  m_connectedAt = m_timers->clock().now();
  setState(WsConnectionState{WsConnectionStatus::connected, std::nullopt, 0});
}

void WsClient::onMessage(uint64_t generation, const QString& frame) {
  if (!isCurrent(generation)) return;
  const std::string text = frame.toStdString();
  core::WsMessage message;
  try {
    message = core::WsMessage::decode(text);
  } catch (const std::exception& e) {
    logger().warning(std::string("WS decode failed: ") + e.what() +
                     " (raw=" + core::WsMessage::frameExcerpt(text) + ")");
    return;
  }
  markConnected(generation);
  if (!isCurrent(generation)) return;
  m_missedPongs = 0;
  m_messages.add(std::move(message));
}

void WsClient::onError(uint64_t generation, const std::string& error) {
  if (!isCurrent(generation)) return;
  setState(WsConnectionState{WsConnectionStatus::error, error, m_attempts});
  scheduleReconnect();
}

void WsClient::onDone(uint64_t generation) {
  if (!isCurrent(generation)) return;
  logger().info("WS closed by remote — scheduling reconnect");
  scheduleReconnect();
}

void WsClient::scheduleReconnect() {
  if (m_disposed) return;
  if (m_connectedAt && m_timers->clock().now().difference(*m_connectedAt) >= kStableLink) {
    m_attempts = 0;
  }
  m_connectedAt.reset();
  teardownChannel();
  scheduleConnect(false);
}

void WsClient::forceReconnect() {
  m_heartbeatTimer.reset();
  // 1011: the server stopped answering.
  closeChannel(QWebSocketProtocol::CloseCodeBadOperation, QStringLiteral("heartbeat timeout"));
  scheduleReconnect();
}

void WsClient::teardownChannel() {
  m_heartbeatTimer.reset();
  m_connectedFallbackTimer.reset();
  closeChannel(QWebSocketProtocol::CloseCodeNormal, QString());
}

// Stops listening to the socket, closes it and lets it go; it is deleted on
// the next loop turn, since this may run inside one of its own signals.
void WsClient::closeChannel(int code, const QString& reason) {
  QWebSocket* socket = std::exchange(m_channel, nullptr);
  if (socket == nullptr) return;
  socket->disconnect(m_socketOwner.get());
  // A socket that failed has nothing to say a close frame over.
  if (socket->state() == QAbstractSocket::ConnectedState &&
      socket->error() == QAbstractSocket::UnknownSocketError) {
    socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
  } else {
    socket->abort();
  }
  socket->deleteLater();
}

void WsClient::sendRaw(const core::WsMessage& message) {
  if (!m_channel) return;
  try {
    const std::string text = message.encode();
    if (m_channel->sendTextMessage(QString::fromStdString(text)) <= 0) {
      logger().warning("send failed: " + m_channel->errorString().toStdString());
    }
  } catch (...) {
    logger().warning("send failed: " + describeError(std::current_exception()));
  }
}

void WsClient::setState(WsConnectionState state) {
  m_state = std::move(state);
  if (!m_stateStream.isClosed()) m_stateStream.add(m_state);
}

bool WsClient::isCurrent(uint64_t generation) const {
  return !m_disposed && generation == m_generation;
}

}  // namespace cashier
