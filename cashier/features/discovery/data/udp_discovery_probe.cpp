#include "cashier/features/discovery/data/udp_discovery_probe.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <unordered_map>
#include <utility>

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/features/discovery/data/server_claim.h"
#include "core/records/record_error.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kProbePayload = "RAVELT-DISCOVER";
constexpr int kPasses = 3;
constexpr auto kPassPause = 50ms;
constexpr auto kListenWindow = 8s;
constexpr auto kSettleAfterFirstAnswer = 600ms;
constexpr auto kPollPause = 20ms;

const core::Logger& logger() {
  return core::Logger::get("cashier.udp_discovery");
}

std::string listText(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += items[i];
  }
  return out + "]";
}

int64_t wholeMillisSince(const core::Clock& clock, const core::DateTime& since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().difference(since))
      .count();
}

std::vector<std::string> machineLocalAddresses() {
  QList<QHostAddress> addresses;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
    for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
      addresses.push_back(entry.ip());
    }
  }
  return UdpDiscoveryProbe::usableIpv4Addresses(addresses);
}

QHostAddress addressOf(const std::string& text) {
  return QHostAddress(QString::fromStdString(text));
}

void bindInto(std::vector<std::unique_ptr<QUdpSocket>>& sockets, const std::string& address) {
  auto socket = std::make_unique<QUdpSocket>();
  if (!socket->bind(addressOf(address), 0,
                    QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
    logger().fine("udp bind " + address + " failed: " + socket->errorString().toStdString());
    return;
  }
  sockets.push_back(std::move(socket));
}

}  // namespace

UdpDiscoveryProbe::UdpDiscoveryProbe(std::shared_ptr<TimerFactory> timers, UdpProbeOptions options)
    : m_timers(std::move(timers)), m_options(std::move(options)) {}

std::vector<std::string> UdpDiscoveryProbe::broadcastTargets(
    const std::vector<std::string>& localIps) {
  std::vector<std::string> targets{"255.255.255.255"};
  for (const auto& ip : localIps) {
    std::vector<std::string_view> parts;
    std::string_view rest = ip;
    for (size_t dot; (dot = rest.find('.')) != std::string_view::npos;
         rest.remove_prefix(dot + 1)) {
      parts.push_back(rest.substr(0, dot));
    }
    parts.push_back(rest);
    if (parts.size() != 4) continue;
    bool numeric = true;
    for (const auto part : parts) numeric = numeric && core::parseInteger(part).has_value();
    if (!numeric) continue;
    // The /24 broadcast whatever the interface's real netmask is.
    std::string subnet =
        std::string(parts[0]) + "." + std::string(parts[1]) + "." + std::string(parts[2]) + ".255";
    if (std::find(targets.begin(), targets.end(), subnet) == targets.end()) {
      targets.push_back(std::move(subnet));
    }
  }
  return targets;
}

std::vector<std::string> UdpDiscoveryProbe::usableIpv4Addresses(
    const QList<QHostAddress>& addresses) {
  std::vector<std::string> usable;
  for (const QHostAddress& address : addresses) {
    if (address.protocol() != QAbstractSocket::IPv4Protocol) continue;
    if (address.isLoopback() || address.isLinkLocal()) continue;
    usable.push_back(address.toString().toStdString());
  }
  return usable;
}

std::optional<DiscoveredServer> UdpDiscoveryProbe::_parseResponse(std::string_view payload) {
  try {
    return readServerClaim(payload, ClaimSource::udpAnswer);
  } catch (const core::RecordReadError& e) {
    logger().fine("udp response parse failed: " + e.describe());
    return std::nullopt;
  }
}

std::vector<std::string> UdpDiscoveryProbe::_localInterfaceIps() const {
  try {
    return m_options.localAddresses ? m_options.localAddresses() : machineLocalAddresses();
  } catch (...) {
    logger().fine("NetworkInterface.list failed: " + describeError(std::current_exception()));
    return {};
  }
}

QCoro::Task<std::vector<DiscoveredServer>> UdpDiscoveryProbe::probe() const {
  // Everything this probe needs is copied before its first wait: the loser of
  // a scan runs on after its caller has gone.
  const std::shared_ptr<TimerFactory> timers = m_timers;
  const core::Clock& clock = timers->clock();
  const quint16 port = m_options.port;
  const core::DateTime startedAt = clock.now();

  const std::vector<std::string> localIps = _localInterfaceIps();
  std::vector<std::unique_ptr<QUdpSocket>> sockets;
  bindInto(sockets, "0.0.0.0");
  for (const auto& ip : localIps) bindInto(sockets, ip);
  if (sockets.empty()) {
    logger().warning("UDP probe: no sockets could bind");
    co_return std::vector<DiscoveredServer>{};
  }
  const std::vector<std::string> targets =
      m_options.targets ? *m_options.targets : broadcastTargets(localIps);

  const QByteArray datagram(kProbePayload.data(), static_cast<qsizetype>(kProbePayload.size()));
  for (int pass = 0; pass < kPasses; ++pass) {
    for (const auto& socket : sockets) {
      for (const auto& target : targets) {
        // Qt would send a text that is no address to 0.0.0.0, this machine.
        const QHostAddress to = addressOf(target);
        if (to.isNull()) {
          logger().fine("udp send to " + target + " failed: not an IP address");
        } else if (socket->writeDatagram(datagram, to, port) != datagram.size()) {
          logger().fine("udp send to " + target +
                        " failed: " + socket->errorString().toStdString());
        }
      }
    }
    if (pass + 1 < kPasses) co_await sleepFor(*timers, kPassPause);
  }

  std::vector<DiscoveredServer> found;
  std::unordered_map<std::string, size_t> placeOf;
  std::optional<core::DateTime> firstAnswerAt;
  const core::DateTime windowStart = clock.now();
  while (clock.now().difference(windowStart) < kListenWindow) {
    for (const auto& socket : sockets) {
      while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram received = socket->receiveDatagram();
        if (!received.isValid()) break;
        const QByteArray data = received.data();
        auto server = _parseResponse(std::string_view(data.constData(), data.size()));
        if (!server) continue;
        // A later answer of the same server replaces the record in its first place.
        const auto [place, added] = placeOf.try_emplace(server->deviceId, found.size());
        if (added) {
          found.push_back(std::move(*server));
        } else {
          found[place->second] = std::move(*server);
        }
        if (!firstAnswerAt) firstAnswerAt = clock.now();
      }
    }
    if (firstAnswerAt && clock.now().difference(*firstAnswerAt) >= kSettleAfterFirstAnswer) break;
    co_await sleepFor(*timers, kPollPause);
  }

  logger().info("UDP probe finished in " + std::to_string(wholeMillisSince(clock, startedAt)) +
                "ms: " + std::to_string(found.size()) + " server(s) via " +
                std::to_string(sockets.size()) + " socket(s), targets=" + listText(targets));
  co_return found;
}

}  // namespace cashier
