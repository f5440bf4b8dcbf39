/*
 * Binds a UDP socket, logs each valid datagram as a probe and sends the scripted replies back to
 * its sender, at once or through a timer. Replies are looked up when a probe is read, so they must
 * be added before it is handled.
 */
#include "test_support/udp_responder.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

#include "cashier/core/time/timer_factory.h"
#include "test_support/wait_until.h"

namespace test_support {

UdpResponder::UdpResponder(cashier::TimerFactory* timers, QObject* parent)
    : QObject(parent), m_timers(timers), m_socket(std::make_unique<QUdpSocket>()) {
  connect(m_socket.get(), &QUdpSocket::readyRead, this, &UdpResponder::readPending);
}

// Defined here because the header only forward-declares QUdpSocket and Timer, which the unique_ptr
// members need complete to delete.
UdpResponder::~UdpResponder() = default;

bool UdpResponder::start(quint16 port, const QHostAddress& address) {
  return m_socket->bind(address, port);
}

quint16 UdpResponder::port() const {
  return m_socket->localPort();
}

void UdpResponder::reply(QByteArray payload, std::chrono::milliseconds delay) {
  m_replies.push_back(Reply{std::move(payload), delay});
}

bool UdpResponder::waitForProbes(std::size_t count, std::chrono::milliseconds timeout) {
  return waitUntil([&] { return m_probes.size() >= count; }, timeout);
}

void UdpResponder::readPending() {
  // Read until nothing is pending, since readyRead is not emitted again while datagrams are left
  // unread.
  while (m_socket->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = m_socket->receiveDatagram();
    if (!datagram.isValid()) break;
    // Decided before the probe is stored; afterwards the list would never be empty.
    const bool answer = !m_firstOnly || m_probes.empty();
    m_probes.push_back(Probe{datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()),
                             datagram.destinationAddress(), datagram.data()});
    if (!answer) continue;
    for (const auto& reply : m_replies) {
      const QHostAddress to = datagram.senderAddress();
      const auto port = static_cast<quint16>(datagram.senderPort());
      if (reply.delay.count() <= 0) {
        send(reply.payload, to, port);
      } else if (m_timers != nullptr) {
        // The payload is copied because `reply` refers into m_replies, which may change before the
        // timer fires.
        m_pending.push_back(m_timers->singleShot(
            reply.delay, [this, payload = reply.payload, to, port] { send(payload, to, port); }));
      } else {
        QTimer::singleShot(reply.delay, this,
                           [this, payload = reply.payload, to, port] { send(payload, to, port); });
      }
    }
  }
}

void UdpResponder::send(const QByteArray& payload, const QHostAddress& to, quint16 port) {
  m_socket->writeDatagram(payload, to, port);
}

}  // namespace test_support
