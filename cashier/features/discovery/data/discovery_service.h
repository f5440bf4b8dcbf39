#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>
#include <QHostAddress>

#include "cashier/features/discovery/data/service_browser.h"
#include "cashier/features/discovery/data/udp_discovery_probe.h"
#include "cashier/features/discovery/domain/discovered_server.h"

namespace cashier {

class TimerFactory;

/// The ways to a candidate server: a scan of the local network, a scanned QR
/// code and a typed URL. Holds no state of a scan: a scan for the setup
/// screen and one of the connection monitor may run at the same time.
class DiscoveryService {
 public:
  static constexpr std::string_view kServiceType = "_ravelt-pos._tcp";

  DiscoveryService(UdpDiscoveryProbe probe, std::shared_ptr<ServiceBrowser> browser,
                   std::shared_ptr<TimerFactory> timers);

  /// The UDP probe raced against the service browse: the list of the first
  /// method that ends with servers, or an empty one when both ended without.
  /// The lists are never merged; the other method runs on to its own end and
  /// its list is dropped. Never fails.
  QCoro::Task<std::vector<DiscoveredServer>> scan() const;

  /// The server of a QR code's text; none for anything but a JSON object with
  /// an http(s) "url" and a "deviceId".
  static std::optional<DiscoveredServer> parseQrPayload(std::string_view text);

  /// A typed URL, trimmed and without trailing slashes; the device id is
  /// "unknown". Not validated here.
  static DiscoveredServer manual(std::string_view url, std::optional<std::string> branchId);

  /// The address to reach a service at: the first usable (neither loopback
  /// nor link-local) IPv4 address, else the first usable one, else the first
  /// IPv4 address, else the first.
  static std::optional<QHostAddress> chooseBestAddress(
      const std::optional<std::vector<QHostAddress>>& addresses);

  /// The browse alone: polled every 250 ms for at most 8 s, and ended 600 ms
  /// after it first saw a service with an address.
  QCoro::Task<std::vector<DiscoveredServer>> _mdnsScan() const;

  /// The TXT values that are strict UTF-8, by key.
  static std::map<std::string, std::string> _decodeTxt(
      const std::optional<std::map<std::string, std::optional<std::string>>>& txt);

  /// One browsed service as a server; none (logged at FINE) without a port,
  /// an address or a "deviceId" entry.
  static std::optional<DiscoveredServer> _serviceToDiscovered(const BrowsedService& service);

 private:
  UdpDiscoveryProbe m_probe;
  std::shared_ptr<ServiceBrowser> m_browser;
  std::shared_ptr<TimerFactory> m_timers;
};

}  // namespace cashier
