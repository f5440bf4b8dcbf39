#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QHostAddress>

#include "cashier/features/discovery/data/dns_message.h"
#include "cashier/features/discovery/data/service_browser.h"

namespace cashier {

class TimerFactory;

/// What a browse has learnt of the instances of one service type, from the
/// multicast DNS answers it was given: PTR names the instances, SRV gives
/// their port and host, TXT their entries, A and AAAA the host's addresses.
class MdnsServiceTable {
 public:
  /// `serviceName`: the full name browsed, "_ravelt-pos._tcp.local".
  explicit MdnsServiceTable(DnsName serviceName);

  /// Takes what a response says about the browsed instances; ignores queries,
  /// other classes and names. A PTR with a TTL of 0 says goodbye.
  void apply(const DnsMessage& message);

  /// In the order the instances were first named.
  [[nodiscard]] std::vector<BrowsedService> services() const;

  /// What to ask next: the PTR of the service, and SRV, TXT and addresses
  /// still missing.
  [[nodiscard]] std::vector<DnsQuestion> questions() const;

 private:
  struct Instance {
    DnsName name;
    std::optional<int> port;
    DnsName host;
    std::optional<std::map<std::string, std::optional<std::string>>> txt;
    std::vector<QHostAddress> addresses;
  };
  Instance* find(const DnsName& name);
  void applyRecord(const DnsRecord& record);

  DnsName m_serviceName;
  std::vector<Instance> m_instances;
};

/// A query of the given questions, as multicast DNS sends it (id 0).
[[nodiscard]] std::string encodeDnsQuery(const std::vector<DnsQuestion>& questions);

/// The till's multicast DNS querier over a UDP socket: Qt has no service
/// browser, and a system daemon may not run. Each browse binds the mDNS port
/// (shared), joins the group on every multicast interface and asks there at
/// once, then after 1, 2, 4 s and so on.
class MdnsServiceBrowser final : public ServiceBrowser {
 public:
  struct Options {
    quint16 port = 5353;
    QHostAddress group = QHostAddress(QStringLiteral("224.0.0.251"));
    std::string domain = "local";
  };

  explicit MdnsServiceBrowser(std::shared_ptr<TimerFactory> timers);
  MdnsServiceBrowser(std::shared_ptr<TimerFactory> timers, Options options);

  /// Throws when no interface can multicast or the socket cannot bind.
  [[nodiscard]] std::unique_ptr<ServiceBrowse> startBrowse(std::string_view serviceType) override;

 private:
  std::shared_ptr<TimerFactory> m_timers;
  Options m_options;
};

}  // namespace cashier
