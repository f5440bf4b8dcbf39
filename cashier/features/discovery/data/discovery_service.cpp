/*
 * Finds candidate servers by racing a UDP probe against an mDNS browse, and turns QR text and
 * typed URLs into the same server type. scan() starts both methods on one shared race record, and
 * the first to end with servers settles the outcome that scan() waits on. The browse polls a
 * snapshot of services, then picks an address, decodes the TXT entries and builds a URL for each
 * service that has what it needs. A failed method counts as one that found nothing, so the race
 * still ends.
 */
#include "cashier/features/discovery/data/discovery_service.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/task_outcome.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/features/discovery/data/server_claim.h"
#include "core/records/record_error.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace cashier {

namespace {

using namespace std::chrono_literals;
using Servers = std::vector<DiscoveredServer>;

constexpr auto kBrowseLimit = 8s;
constexpr auto kSettleAfterFirstResolved = 600ms;
constexpr auto kBrowsePoll = 250ms;

const core::Logger& logger() {
  return core::Logger::get("cashier.discovery");
}

int64_t wholeMillis(std::chrono::microseconds d) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// The two methods of one scan: the first to end with servers decides, once.
struct ScanRace {
  std::shared_ptr<TimerFactory> timers;  // the loser may end after the scan's caller is gone
  core::DateTime startedAt;
  int ended = 0;
  bool finished = false;
  std::shared_ptr<TaskOutcome<Servers>> outcome = std::make_shared<TaskOutcome<Servers>>();

  // Must run exactly once per method, since the empty result is given only when ended reaches 2.
  // If UDP ends empty, nothing is decided yet; if mDNS then brings two servers, those two are the
  // result. A list that arrives once finished is set is dropped.
  void methodEnded(Servers servers, const char* method) {
    ++ended;
    if (finished) return;
    if (!servers.empty()) {
      finish(std::move(servers), method);
    } else if (ended == 2) {
      finish({}, "none");
    }
  }

  void finish(Servers servers, const char* method) {
    finished = true;
    logger().info(std::string("discovery via ") + method + ": " + std::to_string(servers.size()) +
                  " server(s) in " +
                  std::to_string(wholeMillis(timers->clock().now().difference(startedAt))) + "ms");
    outcome->setValue(std::move(servers));
    outcome->finish();
  }
};

// The race is taken by value, so the coroutine's frame keeps it alive after scan() has returned; a
// reference would dangle in the losing method.
QCoro::Task<> runMethod(std::shared_ptr<ScanRace> race, QCoro::Task<Servers> method,
                        const char* name) {
  Servers servers;
  try {
    servers = co_await std::move(method);
  } catch (...) {
    // A method that failed has found nothing; it has logged what it knows.
  }
  race->methodEnded(std::move(servers), name);
}

bool hasAddress(const BrowsedService& service) {
  return service.addresses && !service.addresses->empty();
}

}  // namespace

DiscoveryService::DiscoveryService(UdpDiscoveryProbe probe, std::shared_ptr<ServiceBrowser> browser,
                                   std::shared_ptr<TimerFactory> timers)
    : m_probe(std::move(probe)), m_browser(std::move(browser)), m_timers(std::move(timers)) {}

QCoro::Task<Servers> DiscoveryService::scan() const {
  auto race = std::make_shared<ScanRace>();
  race->timers = m_timers;
  race->startedAt = m_timers->clock().now();
  spawn(runMethod(race, m_probe.probe(), "udp"));
  spawn(runMethod(race, _mdnsScan(), "mdns"));
  co_return co_await awaitOutcome(race->outcome);
}

QCoro::Task<Servers> DiscoveryService::_mdnsScan() const {
  // Copied before the first wait: a browse that lost the race runs on alone.
  const std::shared_ptr<TimerFactory> timers = m_timers;
  const std::shared_ptr<ServiceBrowser> browser = m_browser;
  const core::Clock& clock = timers->clock();

  std::unique_ptr<ServiceBrowse> browse;
  try {
    browse = browser->startBrowse(kServiceType);
  } catch (...) {
    const std::string error = describeError(std::current_exception());
    logger().warning("mDNS startDiscovery failed: " + error, error);
    co_return Servers{};
  }

  const core::DateTime startedAt = clock.now();
  std::optional<core::DateTime> firstResolvedAt;
  // Time is checked once per poll, so a limit takes effect at the first poll at or past it. With
  // an address first seen at 500 ms, the polls at 750 and 1000 ms come too early and the one at
  // 1250 ms ends the browse. An address first seen at 7.8 s gets no full settling time.
  while (clock.now().difference(startedAt) < kBrowseLimit) {
    if (!firstResolvedAt) {
      const auto snapshot = browse->services();
      // The moment is set once and not moved by later services, so a trickle of them cannot extend
      // the wait.
      if (std::any_of(snapshot.begin(), snapshot.end(), hasAddress)) firstResolvedAt = clock.now();
    }
    if (firstResolvedAt && clock.now().difference(*firstResolvedAt) >= kSettleAfterFirstResolved) {
      break;
    }
    co_await sleepFor(*timers, kBrowsePoll);
  }

  // Read again here so that services resolved during the settling time are included, and before
  // stop() so that a failing stop costs nothing already found.
  const std::vector<BrowsedService> services = browse->services();
  try {
    browse->stop();
  } catch (...) {
    logger().fine("stopDiscovery error (ignored): " + describeError(std::current_exception()));
  }
  browse.reset();

  Servers servers;
  for (const auto& service : services) {
    if (auto server = _serviceToDiscovered(service)) servers.push_back(std::move(*server));
  }
  co_return servers;
}

std::optional<DiscoveredServer> DiscoveryService::parseQrPayload(std::string_view text) {
  try {
    // Only a read error becomes none; any other exception passes through to the caller.
    return readServerClaim(text, ClaimSource::qrCode);
  } catch (const core::RecordReadError&) {
    return std::nullopt;
  }
}

DiscoveredServer DiscoveryService::manual(std::string_view url,
                                          std::optional<std::string> branchId) {
  std::string_view cleaned = core::trimText(url);
  while (!cleaned.empty() && cleaned.back() == '/') cleaned.remove_suffix(1);
  return DiscoveredServer{std::string(cleaned), std::string(kUnknownDeviceId), std::move(branchId),
                          displayNameForUrl(cleaned)};
}

std::optional<QHostAddress> DiscoveryService::chooseBestAddress(
    const std::optional<std::vector<QHostAddress>>& addresses) {
  if (!addresses || addresses->empty()) return std::nullopt;
  const auto isIpv4 = [](const QHostAddress& a) {
    return a.protocol() == QAbstractSocket::IPv4Protocol;
  };
  std::vector<QHostAddress> usable;
  std::copy_if(addresses->begin(), addresses->end(), std::back_inserter(usable),
               [](const QHostAddress& a) { return !a.isLoopback() && !a.isLinkLocal(); });
  // With no usable address the full list is the pool, so a service known only by a link-local
  // address is still offered. The IPv4 search stays within the pool: a link-local IPv4 and a
  // global IPv6 address give the IPv6 one.
  const std::vector<QHostAddress>& pool = usable.empty() ? *addresses : usable;
  const auto ipv4 = std::find_if(pool.begin(), pool.end(), isIpv4);
  return ipv4 != pool.end() ? *ipv4 : pool.front();
}

std::map<std::string, std::string> DiscoveryService::_decodeTxt(
    const std::optional<std::map<std::string, std::optional<std::string>>>& txt) {
  std::map<std::string, std::string> decoded;
  if (!txt) return decoded;
  for (const auto& [key, value] : *txt) {
    // A key without a value and a value that is not UTF-8 are dropped and look absent to the
    // caller. An empty value is kept, which is why deviceId is also tested for emptiness.
    if (value && core::isValidUtf8(*value)) decoded.emplace(key, *value);
  }
  return decoded;
}

std::optional<DiscoveredServer> DiscoveryService::_serviceToDiscovered(
    const BrowsedService& service) {
  if (!service.port || *service.port <= 0) return std::nullopt;
  const auto address = chooseBestAddress(service.addresses);
  if (!address) {
    logger().fine("Service " + service.name + " has no resolved address — skip");
    return std::nullopt;
  }
  const auto txt = _decodeTxt(service.txt);
  const auto deviceId = txt.find("deviceId");
  if (deviceId == txt.end() || deviceId->second.empty()) {
    logger().fine("Service " + service.name + " has no deviceId TXT — skip");
    return std::nullopt;
  }
  const auto branchId = txt.find("branchId");
  const std::string addressText = address->toString().toStdString();
  // An IPv6 host goes in brackets, or its colons would read as a port.
  const std::string host =
      address->protocol() == QAbstractSocket::IPv6Protocol ? "[" + addressText + "]" : addressText;
  // An absent branchId stays none, while an empty one is passed on as an empty string. An unnamed
  // service shows its address without the IPv6 brackets.
  return DiscoveredServer{
      "http://" + host + ":" + std::to_string(*service.port), deviceId->second,
      branchId == txt.end() ? std::nullopt : std::optional<std::string>(branchId->second),
      service.name.empty() ? addressText : service.name};
}

}  // namespace cashier
