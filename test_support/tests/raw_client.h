#pragma once

#include <chrono>

#include <QByteArray>
#include <QtGlobal>

namespace test_support {

/// A well-formed WebSocket upgrade request for "/ws".
inline const QByteArray kHandshake =
    "GET /ws?deviceId=d&role=cashier HTTP/1.1\r\nHost: h\r\nUpgrade: websocket\r\n"
    "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
    "Sec-WebSocket-Version: 13\r\n\r\n";

/// A bare TCP client on 127.0.0.1 that sees what Qt's sockets hide: the exact
/// bytes of an answer and whether the connection ended with FIN or RST. It
/// never blocks; its waits run the Qt event loop, so a double in the same
/// thread keeps serving.
class RawClient {
 public:
  explicit RawClient(quint16 port);
  ~RawClient();
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  [[nodiscard]] bool isConnected() const { return m_connected; }
  /// Waits until the connect completed.
  bool waitConnected(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  /// Writes all of `data` (as far as the peer takes it); false when it broke off.
  bool send(const QByteArray& data, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  /// Ends the sending direction (FIN); reading goes on.
  void shutdownWrite();

  /// Reads what has arrived without waiting; true when something did or the end came.
  bool poll();
  /// Reads until `count` bytes have arrived or the peer ended the connection.
  bool waitForBytes(qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  /// Reads until `marker` has arrived or the peer ended the connection.
  bool waitFor(QByteArrayView marker, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  /// Reads until the peer ended the connection.
  bool waitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(5));

  [[nodiscard]] const QByteArray& received() const { return m_received; }
  [[nodiscard]] bool ended() const { return m_ended; }
  /// 0 when the peer ended with FIN, the errno otherwise (ECONNRESET for a reset).
  [[nodiscard]] int endError() const { return m_endError; }

 private:
  int m_fd = -1;
  bool m_connected = false;
  bool m_ended = false;
  int m_endError = 0;
  QByteArray m_received;
};

}  // namespace test_support
