#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QList>

#include "cashier/features/discovery/domain/discovered_server.h"

namespace cashier {

class TimerFactory;

/// Where the probe goes. The defaults are the till's; tests aim the probe at
/// loopback responders instead of the network.
struct UdpProbeOptions {
  static constexpr quint16 kDefaultPort = 8021;

  quint16 port = kDefaultPort;
  /// The local IPv4 address texts to bind and to derive the targets from;
  /// the machine's interfaces when empty. May throw: the probe then goes on
  /// without local addresses.
  std::function<std::vector<std::string>()> localAddresses;
  /// The addresses to send to; `broadcastTargets` of the local ones when none.
  std::optional<std::vector<std::string>> targets;
};

/// Finds servers by a UDP broadcast: three passes of "RAVELT-DISCOVER" from
/// a socket on the any-address and one on each local address, then 8 s of
/// listening that end 600 ms after the first answer. Each probe binds fresh
/// sockets and closes them before it returns, also when it fails.
class UdpDiscoveryProbe {
 public:
  UdpDiscoveryProbe(std::shared_ptr<TimerFactory> timers, UdpProbeOptions options = {});

  /// The servers that answered, one per device id, in the order of their
  /// first answer. Socket failures are logged and give fewer servers; any
  /// other error reaches the caller.
  QCoro::Task<std::vector<DiscoveredServer>> probe() const;

  /// The limited broadcast address, then the /24 broadcast address of each
  /// local address, without repeats.
  static std::vector<std::string> broadcastTargets(const std::vector<std::string>& localIps);

  /// The IPv4 addresses among `addresses` that are neither loopback nor
  /// link-local, as texts, in order.
  static std::vector<std::string> usableIpv4Addresses(const QList<QHostAddress>& addresses);

  /// One answer's server; none (with its FINE line) when it is not a JSON
  /// object of strict UTF-8 with an http(s) "baseUrl" and a "deviceId".
  static std::optional<DiscoveredServer> _parseResponse(std::string_view payload);

 private:
  [[nodiscard]] std::vector<std::string> _localInterfaceIps() const;

  std::shared_ptr<TimerFactory> m_timers;
  UdpProbeOptions m_options;
};

}  // namespace cashier
