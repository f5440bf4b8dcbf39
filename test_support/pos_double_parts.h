#pragma once

// The parts of PosServerDouble behind its header: the listening sockets, the
// HTTP/1.1 connections and the WebSocket side.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include "cashier/core/time/timer.h"
#include "test_support/pos_server_double.h"

namespace test_support {

// Caps that keep a hostile client from growing a buffer without bound.
inline constexpr qint64 kPosMaxHeadBytes = 64 * 1024;
inline constexpr qint64 kPosMaxBodyBytes = 16 * 1024 * 1024;

/// The first header of that name, whatever its case; empty when absent.
QByteArray posHeader(const PosHeaders& headers, QByteArrayView name);

/// A JSON answer of `status` whose body holds `detail` under "detail".
PosAnswer posDetailAnswer(int status, std::string_view detail);

/// The status line and headers of `answer`, with the framing headers it lacks.
QByteArray posAnswerHead(const PosAnswer& answer, bool closeAfter);

/// One listening socket. Pausing re-listens with a backlog of none and fills
/// that backlog with connects of its own, so the kernel drops further SYNs.
class PosServerDouble::Listener final {
 public:
  Listener(PosServerDouble& owner, QHostAddress address);
  ~Listener();

  bool listen(quint16 port);
  void close();
  void pause();
  void resume();
  [[nodiscard]] bool isListening() const { return m_server.isListening(); }
  [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
  [[nodiscard]] QHostAddress address() const { return m_address; }

 private:
  bool relisten(int backlog);
  void closeFillers();

  PosServerDouble& m_owner;
  QHostAddress m_address;
  QTcpServer m_server;
  std::vector<int> m_fillers;
  int m_defaultBacklog;
  bool m_paused = false;
};

/// One accepted TCP connection while it speaks HTTP/1.1. It never reads past
/// the request it is answering, so an upgrade request reaches the WebSocket
/// server unread.
class PosServerDouble::HttpConnection final : public QObject {
 public:
  HttpConnection(PosServerDouble& owner, QTcpSocket* socket, quint64 id, QObject* parent);
  ~HttpConnection() override;

  /// Drops the connection at once (the double stops).
  void abortConnection();
  /// Its request is held on purpose: stalled, or answered once a delay on
  /// the double's timers has passed.
  [[nodiscard]] bool holdsItsRequest() const;
  /// Every connection of every double, while it lives.
  static std::set<const HttpConnection*>& all();

 private:
  enum class State { head, body, answering, stalled, closed };

  // The read steps give true while they can go on with what has arrived.
  void process();
  bool readHead();
  bool upgrade(PosRequest request, qsizetype headLength);
  bool startBody(PosRequest request, bool http10);
  bool readBody();
  bool readChunked();
  void dispatch();
  void deliver(const PosAnswer& answer);
  // The head, then the body a byte at a time (pos_double_bad_answers.cpp).
  void drip(const PosAnswer& answer, bool closeAfter);
  void finishAnswer(bool closeAfter);
  // Logs the fault, answers 400 and closes; false, to stop reading.
  bool fail(QByteArray reason);
  void resetConnection();
  void onDisconnected();

  PosServerDouble& m_owner;
  QTcpSocket* m_socket;
  quint64 m_id;
  State m_state = State::head;
  PosRequest m_request;
  bool m_closeAfter = false;
  bool m_chunked = false;
  qint64 m_remaining = 0;  // body bytes still to read, or of the current chunk
  enum class Chunk { size, data, dataEnd, trailer } m_chunk = Chunk::size;
  std::unique_ptr<cashier::Timer> m_delay;
  std::unique_ptr<cashier::Timer> m_drip;
};

/// The WebSocket connections, upgraded by a QWebSocketServer that never listens.
class PosServerDouble::WsSide final : public QObject {
 public:
  explicit WsSide(PosServerDouble& owner);
  ~WsSide() override;

  /// Takes over a socket whose unread input starts with an upgrade request.
  void adopt(QTcpSocket* socket, PosRequestHead head);
  /// Logs an upgrade the double answered with `status` instead.
  void logRefused(PosRequestHead head, int status);
  void send(quint64 connectionId, const QByteArray& data, bool binary);
  // Writes a frame's head past the WebSocket (pos_double_bad_answers.cpp).
  void sendFrameHead(quint64 connectionId, quint64 announcedBytes, quint64 sentBytes);
  void close(quint64 connectionId, int code, const QString& reason);
  void abort(quint64 connectionId);

 private:
  using PeerKey = std::pair<QString, quint16>;

  void onUpgraded();
  void onMessage(quint64 id, QByteArray data, bool binary);
  void onEnded(quint64 id, QWebSocket* socket);
  // A copy, since sending or closing may end a connection on the spot.
  std::vector<std::pair<quint64, QPointer<QWebSocket>>> targets(quint64 connectionId) const;
  PosWsConnection* record(quint64 id);

  PosServerDouble& m_owner;
  QWebSocketServer m_server;
  std::map<PeerKey, std::pair<QPointer<QTcpSocket>, PosRequestHead>> m_pending;
  std::map<quint64, QPointer<QWebSocket>> m_open;
  // The TCP connection under each open WebSocket.
  std::map<quint64, QPointer<QTcpSocket>> m_tcp;
  std::set<quint64> m_scriptedClose;
};

}  // namespace test_support
