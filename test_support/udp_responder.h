#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

class QUdpSocket;

namespace cashier {
class Timer;
class TimerFactory;
}  // namespace cashier

namespace test_support {

/// The server side of the UDP discovery probe: records every datagram it
/// gets and answers each with the scripted datagrams, each after its delay.
///
///     UdpResponder responder(&timers);
///     ASSERT_TRUE(responder.start());
///     responder.reply(R"({"baseUrl":"http://127.0.0.1:8080","deviceId":"srv-1"})");
///     ... aim the probe at 127.0.0.1, port responder.port() ...
///
/// Listens on 127.0.0.1 unless told another address, which only a test
/// inside a network namespace of its own may do. Delays run on the given
/// timers (or Qt timers without them); a zero delay answers at once.
class UdpResponder : public QObject {
  Q_OBJECT

 public:
  struct Probe {
    QHostAddress from;
    quint16 fromPort = 0;
    QHostAddress to;  // the address the datagram was sent to, when the system tells
    QByteArray data;
  };

  explicit UdpResponder(cashier::TimerFactory* timers = nullptr, QObject* parent = nullptr);
  ~UdpResponder() override;

  /// Port 0 takes a free one.
  bool start(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
  [[nodiscard]] quint16 port() const;

  /// Adds a datagram to the answer of every probe.
  void reply(QByteArray payload, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  /// Answers only the first probe (the others are still recorded).
  void answerFirstProbeOnly(bool on) { m_firstOnly = on; }

  [[nodiscard]] const std::vector<Probe>& probes() const { return m_probes; }
  bool waitForProbes(std::size_t count,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  struct Reply {
    QByteArray payload;
    std::chrono::milliseconds delay;
  };
  void readPending();
  void send(const QByteArray& payload, const QHostAddress& to, quint16 port);

  cashier::TimerFactory* m_timers;
  std::unique_ptr<QUdpSocket> m_socket;
  std::vector<Reply> m_replies;
  std::vector<Probe> m_probes;
  std::vector<std::unique_ptr<cashier::Timer>> m_pending;
  bool m_firstOnly = false;
};

}  // namespace test_support
