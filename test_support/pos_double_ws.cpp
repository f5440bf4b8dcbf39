// The WebSocket side of the POS-server double.

#include <utility>

#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"
#include "test_support/pos_double_parts.h"

namespace test_support {

PosServerDouble::WsSide::WsSide(PosServerDouble& owner)
    : m_owner(owner),
      m_server(QStringLiteral("pos-server-double"), QWebSocketServer::NonSecureMode) {
  // The server never listens, so sockets reach it through adopt, and this signal tells that a
  // handshake has finished.
  connect(&m_server, &QWebSocketServer::newConnection, this, [this] { onUpgraded(); });
}

PosServerDouble::WsSide::~WsSide() {
  // Sockets report their end while they go; nothing here may hear it then.
  const auto owned = children();
  // The list is a copy, because deleting a child edits children(). Cutting the signals to this
  // object first keeps onEnded from writing into the owner during the teardown. The server is a
  // member without a parent, so it is not among the children deleted here.
  for (QObject* child : owned) child->disconnect(this);
  qDeleteAll(owned);
}

void PosServerDouble::WsSide::adopt(QTcpSocket* socket, PosRequestHead head) {
  socket->setParent(this);
  // A finished handshake yields a QWebSocket that does not expose the TCP socket under it, so the
  // peer's address and port tie the two together. The entry must be in place before
  // handleConnection, as onUpgraded aborts a WebSocket whose peer is not in m_pending.
  const PeerKey key{socket->peerAddress().toString(), socket->peerPort()};
  m_pending[key] = {socket, std::move(head)};
  connect(socket, &QTcpSocket::disconnected, this, [this, key, socket] {
    auto it = m_pending.find(key);
    // After a successful upgrade the entry is gone, so a later disconnect stops here. The pointer
    // check spares an entry that a newer socket from the same address and port has put under this
    // key.
    if (it == m_pending.end() || it->second.first != socket) return;
    m_owner.logMalformed(it->second.second.connectionId, "WebSocket handshake failed");
    m_pending.erase(it);
    socket->deleteLater();
  });
  m_server.handleConnection(socket);
}

void PosServerDouble::WsSide::logRefused(PosRequestHead head, int status) {
  PosWsConnection refused;
  // Only the request part is filled from the head. The connection never enters m_open, so pushes
  // and closes cannot reach it.
  static_cast<PosRequestHead&>(refused) = std::move(head);
  refused.refusedWith = status;
  m_owner.m_wsConnections.push_back(std::move(refused));
}

void PosServerDouble::WsSide::onUpgraded() {
  while (m_server.hasPendingConnections()) {
    QWebSocket* socket = m_server.nextPendingConnection();
    socket->setParent(this);
    auto it = m_pending.find({socket->peerAddress().toString(), socket->peerPort()});
    if (it == m_pending.end()) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    PosWsConnection connection;
    static_cast<PosRequestHead&>(connection) = std::move(it->second.second);
    connection.open = true;
    // The id comes from the request head, so the upgrade request, the frames and the end are all
    // logged under one number.
    const quint64 id = connection.connectionId;
    m_tcp[id] = it->second.first;
    m_pending.erase(it);
    m_owner.m_wsConnections.push_back(std::move(connection));
    m_open[id] = socket;

    socket->setMaxAllowedIncomingFrameSize(kPosMaxBodyBytes);
    socket->setMaxAllowedIncomingMessageSize(kPosMaxBodyBytes);
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, id](const QString& text) { onMessage(id, text.toUtf8(), false); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, id](const QByteArray& data) { onMessage(id, data, true); });
    connect(socket, &QWebSocket::disconnected, this, [this, id, socket] { onEnded(id, socket); });
    // Emitted last, so that a slot can already find the record and push to or close this id.
    emit m_owner.wsConnected(id);
  }
}

void PosServerDouble::WsSide::onMessage(quint64 id, QByteArray data, bool binary) {
  m_owner.m_wsFrames.push_back({id, binary, data});
  if (binary || !m_owner.m_answerPings) return;
  const auto message = core::parseJsonOrDiscarded(
      std::string_view(data.constData(), static_cast<size_t>(data.size())));
  // value() throws on anything but an object, hence the check before it. Reading the type as JSON
  // lets a missing or numeric one compare unequal instead of throwing: {"type":5} is logged but
  // gets no pong.
  if (message.is_object() && message.value("type", nlohmann::json()) == "ping") {
    if (auto it = m_open.find(id); it != m_open.end() && it->second)
      it->second->sendTextMessage(QStringLiteral(R"({"type":"pong"})"));
  }
}

void PosServerDouble::WsSide::onEnded(quint64 id, QWebSocket* socket) {
  const int code = socket->closeCode();
  if (PosWsConnection* connection = record(id)) {
    connection->open = false;
    connection->closeCode = code;
    connection->closeReason = socket->closeReason();
  }
  // Qt closes with these when a client breaks the protocol (and a client
  // with them when the double did); only a scripted close is no fault.
  const bool protocolFault = code == QWebSocketProtocol::CloseCodeProtocolError ||
                             code == QWebSocketProtocol::CloseCodeDatatypeNotSupported ||
                             code == QWebSocketProtocol::CloseCodeWrongDatatype ||
                             code == QWebSocketProtocol::CloseCodeTooMuchData;
  // A test that closes with 1002 (protocol error) has put the id in m_scriptedClose, so nothing is
  // logged; the same code without that mark counts as malformed.
  if (protocolFault && !m_scriptedClose.contains(id))
    m_owner.logMalformed(id, "WebSocket closed with " + QByteArray::number(code) + ": " +
                                 socket->closeReason().toUtf8());
  m_scriptedClose.erase(id);
  m_open.erase(id);
  m_tcp.erase(id);
  socket->deleteLater();
}

PosWsConnection* PosServerDouble::WsSide::record(quint64 id) {
  // A refused upgrade is passed over, so the end of an open connection is never written to its
  // entry.
  for (auto& connection : m_owner.m_wsConnections)
    if (connection.connectionId == id && connection.refusedWith == 0) return &connection;
  return nullptr;
}

std::vector<std::pair<quint64, QPointer<QWebSocket>>> PosServerDouble::WsSide::targets(
    quint64 connectionId) const {
  std::vector<std::pair<quint64, QPointer<QWebSocket>>> found;
  for (const auto& [id, socket] : m_open)
    if (socket && (connectionId == kAllConnections || id == connectionId))
      found.emplace_back(id, socket);
  return found;
}

void PosServerDouble::WsSide::send(quint64 connectionId, const QByteArray& data, bool binary) {
  for (const auto& [id, socket] : targets(connectionId)) {
    // The pointer was good when targets ran, but an earlier send in this loop may have ended this
    // connection.
    if (!socket) continue;
    if (binary) {
      socket->sendBinaryMessage(data);
    } else {
      socket->sendTextMessage(QString::fromUtf8(data));
    }
  }
}

void PosServerDouble::WsSide::close(quint64 connectionId, int code, const QString& reason) {
  // A close may end the connection at once, which edits the map of open ones.
  for (const auto& [id, socket] : targets(connectionId)) {
    // The mark goes in before the close, since onEnded may run inside close() and looks for it
    // there.
    m_scriptedClose.insert(id);
    if (socket) socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
  }
}

void PosServerDouble::WsSide::abort(quint64 connectionId) {
  for (const auto& [id, socket] : targets(connectionId))
    if (socket) socket->abort();
  // A single id names an open WebSocket only; handshakes still under way are dropped just when
  // everything is.
  if (connectionId != kAllConnections) return;
  // An abort reports the end at once, which edits the pending map.
  std::vector<QPointer<QTcpSocket>> handshaking;
  for (const auto& [key, pending] : m_pending) handshaking.push_back(pending.first);
  for (const auto& socket : handshaking)
    if (socket) socket->abort();
}

}  // namespace test_support
