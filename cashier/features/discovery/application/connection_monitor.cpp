/*
 * Keeps the status of the saved server connection up to date. build() spawns _init(), which loads
 * the stored connection, starts the timer for a real one and runs the first recheck(). A recheck
 * pings the server, scans when it does not answer, and publishes what decideSavedConnectionRepair
 * makes of the results. The user's actions raise two counters before they store anything:
 * m_userChanges makes a running recheck drop its result, m_choices makes older tickets stale.
 * After an await the coroutines check gone() before they touch the state again.
 */
#include "cashier/features/discovery/application/connection_monitor.h"

#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/network/reachability.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/discovery/domain/connection_repair.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.connection_monitor");
}

// Holds the flag for one recheck. A co_return or an exception also ends the scope, so no way out
// of the coroutine can leave the flag set and block later rechecks.
class BusyWhileAlive {
 public:
  explicit BusyWhileAlive(bool& busy) : m_busy(busy) { m_busy = true; }
  ~BusyWhileAlive() { m_busy = false; }
  BusyWhileAlive(const BusyWhileAlive&) = delete;
  BusyWhileAlive& operator=(const BusyWhileAlive&) = delete;

 private:
  bool& m_busy;
};

}  // namespace

ConnectionStatus ConnectionMonitor::build() {
  // Dropping the timer ends the ticks, and m_disposed stops the coroutines that are still waiting
  // at their next gone() check.
  ref().onDispose([this] {
    m_disposed = true;
    m_timer.reset();
  });
  // Also fires for a store made by recheck() itself, so a repaired address makes a pending ticket
  // stale. A user's action may raise m_choices twice, which does no harm, as tickets are only
  // compared for equality.
  ref().listen(connectionConfigProvider,
               [this](const std::optional<ConnectionConfig>&) { ++m_choices; });
  spawn(_init());
  return ConnectionStatus{};
}

core::DateTime ConnectionMonitor::now() {
  return ref().read(timerFactoryProvider)->clock().now();
}

QCoro::Task<> ConnectionMonitor::_init() {
  // The start runs after the provider's build has returned, on a later turn.
  co_await laterTurn();
  if (gone()) co_return;
  // A failed load is not the end of the start: the code goes on with whatever the provider holds.
  try {
    co_await ref().read(connectionConfigProvider.notifier()).loadFromStorage();
  } catch (...) {
    const std::string error = describeError(std::current_exception());
    logger().warning("connection config load failed (continuing): " + error, error);
  }
  if (gone()) co_return;
  // Without a saved connection, or with the demo one, the recheck only
  // publishes the phase; a real one is rechecked from now on.
  const auto saved = ref().read(connectionConfigProvider);
  if (saved && !saved->demo) _ensureTimer();
  co_await recheck();
}

// Can be called after each store: a running timer is kept with its rhythm. The interval is read
// only when the timer is made.
void ConnectionMonitor::_ensureTimer() {
  if (m_timer) return;
  const auto interval = ref().read(connectionPollIntervalProvider);
  m_timer = ref().read(timerFactoryProvider)->periodic(interval, [this] { spawn(recheck()); });
}

QCoro::Task<> ConnectionMonitor::recheck() {
  // A tick during a running recheck is dropped, not queued. If one takes 12 s at a 5 s interval,
  // the ticks at 5 and 10 s return here.
  if (gone() || m_busy) co_return;
  const BusyWhileAlive busy(m_busy);
  // m_choices would not do for this comparison, because the recheck's own setConfig raises it
  // through the listener and would make the recheck overtake itself.
  const uint64_t changesAtStart = m_userChanges;
  // A user's change of the saved connection since the start wins over this result.
  const auto overtaken = [&] { return gone() || m_userChanges != changesAtStart; };
  try {
    const auto saved = ref().read(connectionConfigProvider);
    if (!saved) {
      setState(ConnectionStatus::unconfigured());
      co_return;
    }
    if (saved->demo) {
      setState(ConnectionStatus::ready(*saved));
      co_return;
    }
    const auto reachability = ref().read(reachabilityProvider);
    const auto discovery = ref().read(discoveryServiceProvider);

    const HealthInfo health = co_await reachability->ping(saved->baseUrl);
    if (gone()) co_return;
    std::vector<DiscoveredServer> found;
    std::map<std::string, HealthInfo> pings;
    if (!health.reachable) {
      found = co_await discovery->scan();
      if (gone()) co_return;
      for (const auto& server : found) {
        // The saved address has just failed to answer, so it is not pinged again and has no entry
        // in pings. The others are asked one after another.
        if (server.baseUrl == saved->baseUrl) continue;
        pings[server.baseUrl] = co_await reachability->ping(server.baseUrl);
        if (gone()) co_return;
      }
    }
    const auto decision = decideSavedConnectionRepair(found, pings, now(), *saved, health);
    // Checked before anything is stored, so an old result cannot overwrite the user's new choice.
    if (overtaken()) co_return;
    switch (decision.action) {
      case ConnectionRepairAction::keep:
        setState(ConnectionStatus::ready(*saved));
        break;
      case ConnectionRepairAction::replace:
        co_await ref().read(connectionConfigProvider.notifier()).setConfig(*decision.config);
        if (gone()) co_return;
        logger().info("server IP repaired by id: " + decision.config->baseUrl);
        // The user may have acted while setConfig was waiting. The status is then left for that
        // action to publish.
        if (overtaken()) co_return;
        setState(ConnectionStatus::ready(*decision.config));
        break;
      case ConnectionRepairAction::adopt:
        setState(ConnectionStatus::adoptable(*saved, *decision.server));
        break;
      case ConnectionRepairAction::reconnecting:
        setState(ConnectionStatus::reconnecting(*saved));
        break;
    }
  } catch (...) {
    // The status published before stays as it is.
    const std::string error = describeError(std::current_exception());
    logger().warning("recheck failed (will retry): " + error, error);
  }
}

QCoro::Task<> ConnectionMonitor::onServerSelected(ConnectionConfig config) {
  if (gone()) co_return;
  // Raised before the first await, so a recheck already running sees the change even while the
  // store is pending.
  ++m_userChanges;
  ++m_choices;
  co_await ref().read(connectionConfigProvider.notifier()).setConfig(config);
  if (gone()) co_return;
  _ensureTimer();
  setState(ConnectionStatus::ready(std::move(config)));
}

QCoro::Task<> ConnectionMonitor::adopt(DiscoveredServer server) {
  if (gone()) co_return;
  const auto reachability = ref().read(reachabilityProvider);
  const HealthInfo health = co_await reachability->ping(server.baseUrl);
  if (gone()) co_return;
  // The offer came from a discovery claim; the server itself must not
  // contradict the identity it was offered under.
  const bool otherIdentity =
      server.deviceId != kUnknownDeviceId && health.deviceId && *health.deviceId != server.deviceId;
  // Only two known and different ids count as a contradiction. An offer without an id, or an
  // answer without one, passes. The counters are still untouched, so a refusal overtakes nothing.
  if (!health.reachable || otherIdentity) {
    if (otherIdentity) {
      logger().warning("adopt refused: " + server.baseUrl + " answers as device " +
                       *health.deviceId + ", offered as " + server.deviceId);
    }
    co_await recheck();
    co_return;
  }
  ++m_userChanges;
  ++m_choices;
  const auto storage = ref().read(secureStorageProvider);
  const std::string cashierDeviceId = co_await storage->ensureCashierDeviceId();
  if (gone()) co_return;
  // The id from the offer goes first, then the one the server answered with, then the unknown
  // marker.
  const std::string serverDeviceId = server.deviceId != kUnknownDeviceId
                                         ? server.deviceId
                                         : health.deviceId.value_or(std::string(kUnknownDeviceId));
  const auto current = ref().read(connectionConfigProvider);
  // An offer without a branch keeps the branch of the current connection, or an empty one if there
  // is none.
  const std::string branchId =
      server.branchId ? *server.branchId : (current ? current->branchId : std::string());
  ConnectionConfig config{server.baseUrl, serverDeviceId, branchId, cashierDeviceId, now(), false};
  co_await ref().read(connectionConfigProvider.notifier()).setConfig(config);
  if (gone()) co_return;
  _ensureTimer();
  setState(ConnectionStatus::ready(std::move(config)));
}

// Starts no timer. One that is already running only publishes ready again, as recheck() returns
// for a demo connection before any ping.
QCoro::Task<> ConnectionMonitor::enterDemo() {
  if (gone()) co_return;
  ++m_userChanges;
  ++m_choices;
  const auto storage = ref().read(secureStorageProvider);
  const std::string cashierDeviceId = co_await storage->ensureCashierDeviceId();
  if (gone()) co_return;
  ConnectionConfig config = ConnectionConfig::demoConnection(cashierDeviceId);
  co_await ref().read(connectionConfigProvider.notifier()).setConfig(config);
  if (gone()) co_return;
  setState(ConnectionStatus::ready(std::move(config)));
}

QCoro::Task<> ConnectionMonitor::exitDemo() {
  if (gone()) co_return;
  ++m_userChanges;
  ++m_choices;
  // Stopped before the delete is awaited, so no tick starts a recheck in between.
  m_timer.reset();
  co_await ref().read(connectionConfigProvider.notifier()).clear();
  if (gone()) co_return;
  setState(ConnectionStatus::unconfigured());
}

const NotifierProvider<ConnectionMonitor> connectionMonitorProvider("connectionMonitorProvider");

const Provider<std::chrono::milliseconds> connectionPollIntervalProvider(
    "connectionPollIntervalProvider", [](Ref&) { return std::chrono::milliseconds(5000); });

const NotifierProvider<ForcePickerNotifier> forcePickerProvider("forcePickerProvider");

}  // namespace cashier
