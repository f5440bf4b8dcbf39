// The POS-server double's hostile answers that take more than one write: a
// body dripped a byte at a time and a WebSocket frame too large to hold.

#include <algorithm>
#include <memory>
#include <utility>

#include <QTimer>

#include "cashier/core/time/timer_factory.h"
#include "test_support/pos_double_parts.h"

namespace test_support {

PosAnswer PosAnswer::dripped(std::chrono::milliseconds every) const {
  PosAnswer copy = *this;
  copy.fault = Fault::drip;
  copy.dripEvery = every;
  return copy;
}

void PosServerDouble::HttpConnection::drip(const PosAnswer& answer, bool closeAfter) {
  auto rest = std::make_shared<QByteArray>(m_request.method == "HEAD" ? QByteArray() : answer.body);
  // The first byte comes with the head, so a client can tell the answer began.
  m_socket->write(posAnswerHead(answer, closeAfter) + rest->left(1));
  m_socket->flush();
  rest->remove(0, 1);
  m_state = State::stalled;
  auto qtTimer = std::make_shared<QPointer<QTimer>>();
  const auto step = [this, rest, closeAfter, qtTimer] {
    if (m_state != State::stalled || m_socket == nullptr) return;
    if (!rest->isEmpty()) {
      m_socket->write(rest->left(1));
      m_socket->flush();
      rest->remove(0, 1);
    }
    if (!rest->isEmpty()) return;
    // Ended on a later turn: this runs inside the timer it would cancel.
    QTimer::singleShot(0, this, [this, closeAfter, qtTimer] {
      m_drip.reset();
      if (*qtTimer) (*qtTimer)->deleteLater();
      if (m_state != State::stalled) return;
      finishAnswer(closeAfter);
      if (m_state == State::head) process();
    });
  };
  if (m_owner.m_timers != nullptr) {
    m_drip = m_owner.m_timers->periodic(answer.dripEvery, step);
    return;
  }
  auto* timer = new QTimer(this);
  *qtTimer = timer;
  connect(timer, &QTimer::timeout, this, step);
  timer->start(answer.dripEvery);
}

void PosServerDouble::WsSide::sendFrameHead(quint64 connectionId, quint64 announcedBytes,
                                            quint64 sentBytes) {
  // FIN and text, then the 64-bit length of an unmasked frame from a server.
  QByteArray head(2, '\0');
  head[0] = static_cast<char>(0x81);
  head[1] = static_cast<char>(127);
  for (int shift = 56; shift >= 0; shift -= 8)
    head.append(static_cast<char>((announcedBytes >> shift) & 0xFF));
  for (const auto& [id, tcp] : m_tcp) {
    if (!tcp || (connectionId != kAllConnections && id != connectionId)) continue;
    QPointer<QTcpSocket> socket = tcp;
    socket->write(head);
    // The body follows in pieces as the connection drains, until the client
    // has had enough and closed it.
    auto left = std::make_shared<quint64>(sentBytes);
    const auto more = [socket, left] {
      constexpr quint64 kPiece = 64 * 1024;
      if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
      while (*left > 0 && socket->bytesToWrite() < static_cast<qint64>(4 * kPiece)) {
        const quint64 piece = std::min(*left, kPiece);
        socket->write(QByteArray(static_cast<qsizetype>(piece), 'a'));
        *left -= piece;
      }
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
  }
}

}  // namespace test_support
