#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QList>
#include <QNetworkInterface>
#include <QObject>

class QUdpSocket;

namespace test_support {

/// A small multicast DNS responder for one service: it answers every query
/// that names the service type, the instance or its host with the PTR, and
/// the SRV, TXT and A records as additionals, multicast on each interface.
///
/// It joins 224.0.0.251 on port 5353, so it may only run inside a network
/// namespace that the test made itself, never on the machine's network.
class MdnsAnnouncer : public QObject {
  Q_OBJECT

 public:
  struct Service {
    std::string instance;                   // "Branch server"
    std::string type = "_ravelt-pos._tcp";  // in the domain "local"
    uint16_t port = 0;
    std::vector<std::string> txt;  // "deviceId=srv-1"
    std::string host = "pos-double.local";
    std::array<uint8_t, 4> address{};
  };

  explicit MdnsAnnouncer(Service service, QObject* parent = nullptr);
  ~MdnsAnnouncer() override;

  /// Binds and joins on the multicast interfaces of the calling thread's
  /// network namespace; false when none could be joined.
  bool start();
  [[nodiscard]] int answered() const { return m_answered; }

 private:
  void readPending();
  [[nodiscard]] std::string answer() const;

  Service m_service;
  std::unique_ptr<QUdpSocket> m_socket;
  QList<QNetworkInterface> m_interfaces;
  int m_answered = 0;
};

}  // namespace test_support
