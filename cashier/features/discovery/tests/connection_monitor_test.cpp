// The connection monitor against POS-server doubles on loopback, a fake
// browse and the in-memory secure store, on virtual time.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_service_browser.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/quiet_loop.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using test_support::PosServerDouble;

namespace cashier {
namespace {

constexpr const char* kMonitor = "cashier.connection_monitor";

// Runs the real monitor in a container built on first use, so a test can stop servers, announce
// others and save a connection before the monitor starts. The store and the servers live outside
// the container: container.reset() followed by another read acts as a restart of the till with its
// stored data kept.
class ConnectionMonitorTest : public test_support::FineLogs {
 protected:
  void SetUp() override {
    test_support::FineLogs::SetUp();
    ASSERT_TRUE(savedServer.start());
    ASSERT_TRUE(otherServer.start());
  }

  void TearDown() override {
    // The container goes first, so the monitor and its recheck timer are gone before time moves
    // on; otherwise the advance below would set off further rechecks.
    container.reset();
    timers->advance(10s);  // scans that lost their race run to their end
    // The network manager of the container is deleted later; without this it
    // and its connection thread would outlive the servers and the test, and
    // run on into the process's exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test_support::FineLogs::TearDown();
  }

  // Builds the container on the first call and returns the same one until it is reset. Whatever
  // shapes the overrides, such as brokenDiscovery, must therefore be set before the first read of
  // status() or monitor().
  ProviderContainer& app() {
    if (!container) {
      UdpProbeOptions silent;  // the probe sends nothing and hears nothing
      silent.localAddresses = [] { return std::vector<std::string>{}; };
      silent.targets = std::vector<std::string>{};
      std::vector<Override> overrides{
          timerFactoryProvider.overrideWithValue(timers),
          secureStorageProvider.overrideWithValue(std::make_shared<SecureStorage>(store)),
          discoveryServiceProvider.overrideWithValue(std::make_shared<DiscoveryService>(
              UdpDiscoveryProbe(timers, silent), browser, timers)),
      };
      if (brokenDiscovery) {
        // Relies on the discovery override being the last entry of the list; an entry added after
        // it would be replaced instead.
        overrides.back() =
            discoveryServiceProvider.overrideWith([](Ref&) -> std::shared_ptr<DiscoveryService> {
              throw std::runtime_error("no discovery");
            });
      }
      container = std::make_unique<ProviderContainer>(std::move(overrides));
    }
    return *container;
  }

  static std::string url(const PosServerDouble& s) { return s.baseUrl().toString().toStdString(); }

  // The health answer's text written out, so that this file needs no JSON
  // library: the ids here need no escaping.
  static QByteArray deviceIdBody(const std::string& deviceId) {
    return "{\"deviceId\":\"" + QByteArray::fromStdString(deviceId) + "\"}";
  }
  static PosAnswer health(QByteArray body) {
    return PosAnswer::bytes(200, std::move(body), "application/json");
  }

  static void answersAs(PosServerDouble& s, const std::string& deviceId) {
    s.route("GET", u"/health").answer(health(deviceIdBody(deviceId)));
  }

  // Makes the fake browse report the double's real port on loopback, so that a server found by
  // scanning can be reached at url(s). Without a branch the branchId entry is left out altogether,
  // not sent empty. The announced id is independent of what /health answers, which lets a test
  // make the two disagree.
  void announce(const PosServerDouble& s, const std::string& deviceId,
                std::optional<std::string> branch) {
    std::map<std::string, std::optional<std::string>> txt{{"deviceId", deviceId}};
    if (branch) txt["branchId"] = *branch;
    browser->show(BrowsedService{"Branch", s.port(), txt,
                                 std::vector<QHostAddress>{QHostAddress(QHostAddress::LocalHost)}});
  }

  // Serves both as the stored link and as the expected value. Tests call it again after
  // savedServer.stop() and compare the results, so the server's address has to stay the same while
  // it is down.
  ConnectionConfig savedLink(std::string deviceId = "srv-1") const {
    return ConnectionConfig{url(savedServer), std::move(deviceId), "b-1",
                            "till-1",         std::nullopt,        false};
  }
  // Writes straight into the store, past the providers, so it has to come before the container's
  // first read of the connection for the monitor to start from it.
  void save(const ConnectionConfig& config) { store->put("connection_config", config.encode()); }
  std::optional<ConnectionConfig> stored() const {
    const auto& values = store->contents();
    const auto it = values.find("connection_config");
    if (it == values.end()) return std::nullopt;
    return ConnectionConfig::decode(it->second);
  }
  // Throws through at() when no id has been stored yet, so a test that never wrote one also proves
  // by this call that the monitor's work did.
  std::string tillId() const { return store->contents().at("cashier_device_id"); }

  // The first read also starts the monitor, which is why some tests call this and ignore the
  // result.
  ConnectionMonitor& monitor() { return app().read(connectionMonitorProvider.notifier()); }
  ConnectionStatus status() { return app().read(connectionMonitorProvider); }
  size_t healthChecks(const PosServerDouble& s) const {
    return s.requests("GET", u"/health").size();
  }

  // The exchanges run in real time; between them virtual time moves in
  // small steps, each once the last one's work has come to rest, so that
  // scans end and no exchange meets its time-out however slow the machine.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds budget = 10s) {
    // Each round lets the work come to rest, tests the condition and only then moves time, so a
    // condition that is already met costs no virtual time. With the default budget there are 101
    // rounds, 0 to 10000 ms, which is enough for a scan of 8.1 s.
    for (auto spent = 0ms; spent <= budget; spent += 100ms) {
      test_support::waitUntilQuiet(test_support::Animations::awaited);
      if (done()) return true;
      timers->advance(100ms);
    }
    // The loop's last advance has not been looked at yet, so its effects get one more chance to
    // settle and count.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    return done();
  }
  // Drives a monitor call to its end. A failed ASSERT returns from this helper only, so the
  // calling test goes on to its own expectations.
  void finish(QCoro::Task<> task) {
    auto result = test_support::startTask(std::move(task));
    ASSERT_TRUE(runUntil([&] { return result->done; }));
    ASSERT_TRUE(result->value) << "the call failed";
  }
  // Waits for the first verdict after a start. Once the phase has left checking this returns in
  // the first round, so it can't be used to wait for a later change.
  bool settled() {
    return runUntil([&] { return status().phase != ConnectionPhase::checking; });
  }

  // The order of the members matters: the clock is handed to the timers and the browser, and the
  // timers to the servers, so each must be built after what it uses. The container comes last and
  // is destroyed first.
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  PosServerDouble savedServer{timers.get()};
  PosServerDouble otherServer{timers.get()};
  std::shared_ptr<test_support::FakeServiceBrowser> browser =
      std::make_shared<test_support::FakeServiceBrowser>(clock);
  std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
  bool brokenDiscovery = false;
  std::unique_ptr<ProviderContainer> container;
};

// Three starts over one store: nothing saved, a demo link and a real link. Each reset drops the
// old monitor, and the next status() starts a new one that reads what was saved in between.
TEST_F(ConnectionMonitorTest, StartsFromTheSavedConnection) {
  EXPECT_EQ(status(), ConnectionStatus{}) << "checking, until the start has run";
  ASSERT_TRUE(settled());
  EXPECT_EQ(status(), ConnectionStatus::unconfigured());
  EXPECT_EQ(timers->activeCount(), 0U) << "nothing to recheck";

  container.reset();
  const auto demo = ConnectionConfig::demoConnection("till-1");
  save(demo);
  ASSERT_TRUE(settled());
  EXPECT_EQ(status(), ConnectionStatus::ready(demo));
  EXPECT_EQ(healthChecks(savedServer), 0U);
  EXPECT_EQ(timers->activeCount(), 0U) << "demo mode needs no recheck";

  container.reset();
  answersAs(savedServer, "srv-1");
  save(savedLink());
  ASSERT_TRUE(settled());
  EXPECT_EQ(status(), ConnectionStatus::ready(savedLink()));
  EXPECT_EQ(healthChecks(savedServer), 1U);
  EXPECT_TRUE(browser->browsedTypes().empty()) << "no scan while the saved server answers";
  EXPECT_EQ(healthChecks(otherServer), 0U);
  EXPECT_EQ(timers->activeCount(), 1U) << "the recheck timer";
}

// The saved address is silent, so the monitor scans and finds srv-1 elsewhere. As both the
// announcement and the health answer carry the saved id, the link moves to the new address with no
// adoption step.
TEST_F(ConnectionMonitorTest, TheSameServerAtANewAddressIsSavedThereWithoutAsking) {
  savedServer.stop();
  answersAs(otherServer, "srv-1");
  announce(otherServer, "srv-1", std::nullopt);
  save(savedLink());
  ASSERT_TRUE(settled());
  ASSERT_EQ(status().phase, ConnectionPhase::ready);
  // Taken as a copy because status() returns by value; the ASSERT on the phase before it guards
  // the dereference of the optional config.
  const ConnectionConfig repaired = *status().config;
  EXPECT_EQ(repaired.baseUrl, url(otherServer));
  EXPECT_EQ(repaired.serverDeviceId, "srv-1");
  EXPECT_EQ(repaired.branchId, "b-1") << "kept: the scan gave no branch";
  EXPECT_EQ(repaired.cashierDeviceId, "till-1");
  EXPECT_TRUE(repaired.lastSeenAt.has_value());
  EXPECT_FALSE(repaired.demo);
  EXPECT_EQ(stored(), repaired);
  EXPECT_EQ(
      log.count(core::LogLevel::info, kMonitor, "server IP repaired by id: " + url(otherServer)),
      1U);
}

// The announcement says srv-1, but /health at that address says srv-9. The health answer decides:
// the saved link stays as it was and the monitor keeps trying.
TEST_F(ConnectionMonitorTest, AServerThatClaimsTheSavedIdButAnswersAsAnotherIsNotTaken) {
  savedServer.stop();
  answersAs(otherServer, "srv-9");
  announce(otherServer, "srv-1", "b-1");
  save(savedLink());
  ASSERT_TRUE(settled());
  EXPECT_EQ(status(), ConnectionStatus::reconnecting(savedLink()));
  EXPECT_EQ(stored(), savedLink());
}

// A different id in the same branch, srv-2 in b-1, is neither repaired to nor ignored: it is put
// in the status as an offer, and the store changes only through adopt().
TEST_F(ConnectionMonitorTest, AnotherServerOfTheBranchIsOfferedAndThenAdopted) {
  savedServer.stop();
  answersAs(otherServer, "srv-2");
  announce(otherServer, "srv-2", "b-1");
  save(savedLink());
  ASSERT_TRUE(settled());
  const DiscoveredServer offered{url(otherServer), "srv-2", "b-1", "Branch"};
  EXPECT_EQ(status(), ConnectionStatus::adoptable(savedLink(), offered));
  EXPECT_EQ(stored(), savedLink()) << "nothing changes before the user adopts";

  // Moves the clock away from its start, so that the expected lastSeenAt can only match if adopt()
  // stamps the time of the adoption.
  clock.advance(1h);
  finish(monitor().adopt(offered));
  const ConnectionConfig adopted{url(otherServer), "srv-2", "b-1", tillId(), clock.now(), false};
  EXPECT_EQ(status(), ConnectionStatus::ready(adopted));
  EXPECT_EQ(stored(), adopted);
}

// Runs adopt() against one server whose health answer changes from case to case. A silent server
// or a contradicting id is refused, while the id "unknown" has nothing to contradict and takes the
// answered id, if there is one.
TEST_F(ConnectionMonitorTest, AdoptChecksTheServerItselfFirst) {
  struct Case {
    const char* name;
    DiscoveredServer server;
    std::optional<QByteArray> health;           // none: the server is down
    std::optional<std::string> storedDeviceId;  // none: nothing is stored
  };
  PosServerDouble third(timers.get());
  ASSERT_TRUE(third.start());
  const QByteArray answersSrv7 = deviceIdBody("srv-7");
  const QByteArray answersSrv5 = deviceIdBody("srv-5");
  // The refused cases come first because they expect savedLink() to be still in the store; the
  // accepted ones replace it.
  const std::vector<Case> cases{
      {"a silent server", {url(third), "srv-2", "b-1", "x"}, std::nullopt, std::nullopt},
      {"a server that answers as another",
       {url(third), "srv-2", "b-1", "x"},
       answersSrv7,
       std::nullopt},
      {"a typed server takes the id it answers with",
       {url(third), "unknown", std::nullopt, "x"},
       answersSrv5,
       "srv-5"},
      {"a typed server that names none stays unknown",
       {url(third), "unknown", std::nullopt, "x"},
       QByteArray("{}"),
       "unknown"},
  };
  savedServer.stop();
  // A server of another branch ends each scan early and changes nothing.
  answersAs(otherServer, "srv-3");
  // Neither the id srv-3 nor the branch b-9 matches the saved srv-1 and b-1, so this server leads
  // to no repair and no offer, and the phase stays reconnecting.
  announce(otherServer, "srv-3", "b-9");
  save(savedLink());
  // Fixes the till's own id, so that the expected connections below can name till-1.
  store->put("cashier_device_id", "till-1");
  ASSERT_TRUE(settled());
  ASSERT_EQ(status().phase, ConnectionPhase::reconnecting);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    third.clearRoutes();
    if (c.health) {
      // The first case stops the server, so the second has to start it again, on the same port
      // because the URLs in the table were taken beforehand.
      ASSERT_TRUE(third.isListening() || third.start(third.port()));
      third.route("GET", u"/health").answer(health(*c.health));
    } else {
      third.stop();
    }
    const size_t scans = browser->browsedTypes().size();
    finish(monitor().adopt(c.server));
    if (c.storedDeviceId) {
      // The branch comes from the saved connection when the server has none.
      const ConnectionConfig adopted{url(third), *c.storedDeviceId, "b-1",
                                     "till-1",   clock.now(),       false};
      // The time was read after finish(), yet equals the stamp: runUntil moves the clock only
      // while the call is unfinished with its work at rest, and an exchange with a listening
      // server needs no virtual time.
      EXPECT_EQ(status(), ConnectionStatus::ready(adopted));
      EXPECT_EQ(stored(), adopted);
    } else {
      EXPECT_EQ(browser->browsedTypes().size(), scans + 1) << "a recheck ran instead";
      EXPECT_EQ(status(), ConnectionStatus::reconnecting(savedLink()));
      EXPECT_EQ(stored(), savedLink());
    }
  }
  EXPECT_EQ(
      log.count(core::LogLevel::warning, kMonitor,
                "adopt refused: " + url(third) + " answers as device srv-7, offered as srv-2"),
      1U);
}

TEST_F(ConnectionMonitorTest, RecheckIsSingleFlightAndTicksInEveryPhase) {
  answersAs(savedServer, "srv-1");
  save(savedLink());
  ASSERT_TRUE(settled());
  ASSERT_EQ(healthChecks(savedServer), 1U);

  auto first = test_support::startTask(monitor().recheck());
  auto second = test_support::startTask(monitor().recheck());
  EXPECT_TRUE(second->done) << "dropped while the first runs";
  // Waits in real time only. The virtual clock stands still, so no tick can add a request and the
  // count of 2 is exact.
  ASSERT_TRUE(test_support::waitUntil([&] { return first->done; }));
  EXPECT_EQ(healthChecks(savedServer), 2U);

  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return healthChecks(savedServer) == 3U; }));

  // The server goes; a scan with nothing to find takes 8.1 s, and the ticks
  // that fall in it are dropped.
  savedServer.stop();
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return browser->browsedTypes().size() == 1U; }));
  // With ticks 5 s apart, the scan begun at one tick is still running at the next, 5 s later, and
  // ends at 8.1 s. That tick is dropped, and the one at 10 s starts the second scan awaited below.
  ASSERT_TRUE(runUntil([&] { return status().phase == ConnectionPhase::reconnecting; }));
  EXPECT_EQ(browser->browsedTypes().size(), 1U) << "the tick during the scan was dropped";
  ASSERT_TRUE(runUntil([&] { return browser->browsedTypes().size() == 2U; }));
}

// Holds a recheck in the middle of its scan while the user's choice is saved. When the recheck
// then finds srv-1 at a new address, it must notice that the link it set out to repair is no
// longer the current one.
TEST_F(ConnectionMonitorTest, AServerChosenDuringARecheckWinsOverItsRepair) {
  savedServer.stop();
  answersAs(otherServer, "srv-1");
  announce(otherServer, "srv-1", std::nullopt);  // a repair is on its way
  save(savedLink());
  monitor();
  ASSERT_TRUE(test_support::waitUntil([&] { return browser->browsedTypes().size() == 1U; }));

  const ConnectionConfig chosen{"http://127.0.0.1:1", "srv-7", "b-7", "till-1",
                                std::nullopt,         false};
  finish(monitor().onServerSelected(chosen));
  EXPECT_EQ(status(), ConnectionStatus::ready(chosen));
  // Proves that the old recheck did go on to check the server it found. Without this wait the
  // expectations below would also pass if the scan had simply not finished yet.
  ASSERT_TRUE(runUntil([&] { return healthChecks(otherServer) == 1U; }));
  ASSERT_TRUE(test_support::waitUntilQuiet());  // the recheck decides and ends

  EXPECT_EQ(status(), ConnectionStatus::ready(chosen));
  EXPECT_EQ(stored(), chosen);
  EXPECT_EQ(log.count(core::LogLevel::info, kMonitor, "server IP repaired by id: "), 0U);
}

// A choice number goes stale in two ways: a newer beginChoice(), or a change of the saved
// connection, whoever makes it. The setup screen's connect flow depends on this to store only the
// latest choice.
TEST_F(ConnectionMonitorTest, AChoiceIsTheLatestUntilAnotherBeginsOrTheSavedLinkChanges) {
  ASSERT_TRUE(settled());
  const uint64_t first = monitor().beginChoice();
  EXPECT_TRUE(monitor().isLatestChoice(first));
  const uint64_t second = monitor().beginChoice();
  EXPECT_FALSE(monitor().isLatestChoice(first));
  EXPECT_TRUE(monitor().isLatestChoice(second));

  // A change that went past the monitor, as the shift watchdog's does.
  finish(app().read(connectionConfigProvider.notifier()).setConfig(savedLink()));
  EXPECT_FALSE(monitor().isLatestChoice(second));
  // A new number is needed here, since the second is already stale and could not show that
  // enterDemo() ends a choice too.
  const uint64_t third = monitor().beginChoice();
  finish(monitor().enterDemo());
  EXPECT_FALSE(monitor().isLatestChoice(third));
}

// Entering demo mode overwrites the stored real link, so leaving it has nothing to go back to and
// ends unconfigured. The till's own id is a separate entry and survives.
TEST_F(ConnectionMonitorTest, DemoReplacesTheRealLinkAndLeavingItLeavesNone) {
  answersAs(savedServer, "srv-1");
  save(savedLink());
  ASSERT_TRUE(settled());

  finish(monitor().enterDemo());
  const auto demo = ConnectionConfig::demoConnection(tillId());
  EXPECT_NE(tillId(), "") << "the till's own id was made and kept";
  EXPECT_EQ(status(), ConnectionStatus::ready(demo));
  EXPECT_EQ(stored(), demo);

  finish(monitor().exitDemo());
  EXPECT_EQ(status(), ConnectionStatus::unconfigured());
  EXPECT_EQ(stored(), std::nullopt);
  EXPECT_TRUE(store->contents().contains("cashier_device_id"));
  const size_t checks = healthChecks(savedServer);
  // Four recheck intervals of 5 s, so a timer left running would show up as further health checks.
  timers->advance(20s);
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_EQ(healthChecks(savedServer), checks) << "no more rechecks";
  EXPECT_EQ(status(), ConnectionStatus::unconfigured());
}

// The container goes away while the scan is pending. The announced server carries the saved id, so
// a recheck that carried on would have checked its health and stored its address.
TEST_F(ConnectionMonitorTest, DisposalDuringARecheckStopsItAndTheTimer) {
  savedServer.stop();
  answersAs(otherServer, "srv-1");
  announce(otherServer, "srv-1", std::nullopt);
  save(savedLink());
  monitor();
  ASSERT_TRUE(test_support::waitUntil([&] { return browser->browsedTypes().size() == 1U; }));
  container.reset();
  // Longer than the 8.1 s of a full scan and several ticks, so that both a leftover scan and a
  // leftover timer would have had time to act.
  timers->advance(20s);
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_EQ(timers->activeCount(), 0U);
  EXPECT_EQ(healthChecks(otherServer), 0U) << "no step after the scan ran";
  EXPECT_EQ(stored(), savedLink());
  EXPECT_EQ(log.count(core::LogLevel::warning, kMonitor), 0U);
}

// The saved server is down, so the recheck needs the discovery service, whose provider throws. The
// error ends in a log line and not in a status, so settled() would wait in vain for the phase to
// leave checking; the test waits for the warning instead.
TEST_F(ConnectionMonitorTest, AFailedRecheckKeepsThePhaseAndWarns) {
  brokenDiscovery = true;
  savedServer.stop();
  save(savedLink());
  monitor();
  ASSERT_TRUE(test_support::waitUntil([&] {
    return log.count(core::LogLevel::warning, kMonitor,
                     "recheck failed (will retry): no discovery") == 1U;
  }));
  EXPECT_EQ(status(), ConnectionStatus{});
}

}  // namespace
}  // namespace cashier
