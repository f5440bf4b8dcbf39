// The scan: the UDP probe (against a loopback responder) raced against a
// fake service browse, on virtual time; and the setup screen's scan state.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/discovery/data/discovery_service.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "test_support/fake_service_browser.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/task_result.h"
#include "test_support/udp_responder.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Found = std::vector<DiscoveredServer>;

// What the reply in answerOverUdp turns into: it has no branchId, so the branch is empty, and the
// name is the host of the base URL.
const DiscoveredServer kUdpServer{"http://127.0.0.1:9001", "srv-udp", std::nullopt, "127.0.0.1"};
// What browsed() turns into. Change the two together, or the comparisons with the browse result
// fail.
const DiscoveredServer kMdnsServer{"http://192.168.1.9:8080", "srv-mdns", "b-1", "Branch"};

BrowsedService browsed() {
  return BrowsedService{"Branch", 8080,
                        std::map<std::string, std::optional<std::string>>{{"deviceId", "srv-mdns"},
                                                                          {"branchId", "b-1"}},
                        std::vector<QHostAddress>{QHostAddress(QStringLiteral("192.168.1.9"))}};
}

// The timers and the fake browser share one virtual clock, while the responder uses a real
// loopback socket. A test that expects a UDP reply therefore has to use run(), which also
// processes Qt events; tests without a reply can advance the timers directly.
class DiscoveryScanTest : public test_support::FineLogs {
 protected:
  // Declared before the timers, which are constructed from it, so it is also destroyed after them.
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::unique_ptr<test_support::UdpResponder> responder;
  std::shared_ptr<test_support::FakeServiceBrowser> browser;

  void SetUp() override {
    test_support::FineLogs::SetUp();
    freshServers();
  }

  // Also called for each case of a table, so that a service shown or a reply set for one case does
  // not reach the next.
  void freshServers() {
    // The responder gets the fake timers, so a reply delay such as 1500 ms passes in virtual time.
    responder = std::make_unique<test_support::UdpResponder>(timers.get());
    ASSERT_TRUE(responder->start());
    // One reply per responder, however many probes are sent, gives a case a single answer at a
    // known delay.
    responder->answerFirstProbeOnly(true);
    browser = std::make_shared<test_support::FakeServiceBrowser>(clock);
  }

  // Takes the port and the browser as they are at the call. A test that replaces the browser must
  // do so before it asks for the service.
  std::shared_ptr<DiscoveryService> service() const {
    UdpProbeOptions options;
    options.port = responder->port();
    // No local addresses and a single loopback target keep the probe on this machine, away from
    // real interfaces and broadcasts.
    options.localAddresses = [] { return std::vector<std::string>{}; };
    options.targets = std::vector<std::string>{"127.0.0.1"};
    return std::make_shared<DiscoveryService>(UdpDiscoveryProbe(timers, options), browser, timers);
  }

  void answerOverUdp(std::chrono::milliseconds after) {
    responder->reply(R"({"baseUrl":"http://127.0.0.1:9001","deviceId":"srv-udp"})", after);
  }

  // Runs virtual time in steps, letting the responder read between them.
  void run(std::chrono::milliseconds total) {
    // Events are processed before each 10 ms step, so a datagram that has arrived is read before
    // time moves on. In one large advance the deadlines could pass with the reply still waiting in
    // the socket.
    for (auto done = 0ms; done < total; done += 10ms) {
      QCoreApplication::processEvents();
      timers->advance(10ms);
    }
  }

  std::vector<std::string> scanLines() const { return scanLinesOf(log); }

  // Takes the capture as a parameter so that a table case can pass its own instead of the
  // fixture's log.
  static std::vector<std::string> scanLinesOf(const core::ScopedLogCapture& capture) {
    std::vector<std::string> lines;
    for (const auto& r : capture.records()) {
      // Matches on the prefix, because the rest of the line holds the method, the count and the
      // elapsed time.
      if (r.loggerName == "cashier.discovery" && r.message.starts_with("discovery via ")) {
        lines.push_back(r.message);
      }
    }
    return lines;
  }
};

TEST_F(DiscoveryScanTest, TheFirstMethodToFindServersDecidesAndTheOtherRunsToItsEnd) {
  struct Case {
    const char* name;
    std::chrono::milliseconds udpAfter;
    std::chrono::milliseconds mdnsAfter;
    Found result;
    const char* line;
  };
  // In the second row the browse can finish at 750 ms, well ahead of the reply at 1500 ms. In the
  // first the reply comes at once, while the service shows up only after 2 s.
  const std::vector<Case> cases{
      {"the probe first", 0ms, 2s, {kUdpServer}, "discovery via udp: 1 server(s) in "},
      {"the browse first", 1500ms, 0ms, {kMdnsServer}, "discovery via mdns: 1 server(s) in "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture per case, since the fixture's log would hold the lines of both cases and the
    // counts of one would be wrong in the second.
    const core::ScopedLogCapture caseLog;
    freshServers();
    answerOverUdp(c.udpAfter);
    browser->show(browsed(), c.mdnsAfter);
    const auto scanner = service();
    auto found = test_support::startTask(scanner->scan());
    // Long enough for the slower browse too: a service shown at 2 s is followed by the 600 ms wait
    // and the next poll, which ends it by 3 s.
    run(3s);
    ASSERT_TRUE(found->done);
    EXPECT_EQ(*found->value, c.result) << "the lists are never merged";
    EXPECT_EQ(browser->running(), 0) << "the browse has stopped by now either way";
    // Takes the total to 12 s, past the probe's limit of 8100 ms, so a late finish of the losing
    // method would show up in the log.
    run(9s);
    const auto lines = scanLinesOf(caseLog);
    ASSERT_EQ(lines.size(), 1U) << "the loser's late list changes nothing";
    EXPECT_TRUE(lines.front().starts_with(c.line)) << lines.front();
    // The probe's own closing line appears in both cases, which proves that it runs to its end
    // even when the browse has already decided the scan.
    EXPECT_EQ(
        caseLog.count(core::LogLevel::info, "cashier.udp_discovery", "UDP probe finished in "), 1U);
  }
}

TEST_F(DiscoveryScanTest, NothingFoundEndsAfterBothLimitsWithTheWordNone) {
  const auto scanner = service();
  auto found = test_support::startTask(scanner->scan());
  timers->advance(8s);
  EXPECT_FALSE(found->done) << "the browse has ended, the probe listens on";
  EXPECT_EQ(browser->running(), 0);
  // The probe's limit is 100 ms after that of the browse, and an empty scan has to wait for the
  // later one.
  timers->advance(100ms);
  ASSERT_TRUE(found->done);
  EXPECT_TRUE(found->value->empty());
  ASSERT_EQ(scanLines().size(), 1U);
  // The elapsed time can be compared exactly because it is measured on virtual time: 8000 ms plus
  // 100 ms.
  EXPECT_EQ(scanLines().front(), "discovery via none: 0 server(s) in 8100ms");
}

TEST_F(DiscoveryScanTest, ABrowseThatCannotStartOrStopCountsAsEmpty) {
  browser->failToStart("no multicast interface");
  auto found = test_support::startTask(service()->scan());
  // A browse that fails to start does not end the scan early. The probe may still find something,
  // so the result waits for its full 8100 ms.
  timers->advance(8100ms);
  ASSERT_TRUE(found->done);
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.discovery",
                      "mDNS startDiscovery failed: no multicast interface"),
            1U);

  // The first browser is set to fail, so the second half needs a new one, in place before
  // service() is called again.
  browser = std::make_shared<test_support::FakeServiceBrowser>(clock);
  browser->show(browsed());
  browser->failToStop("already gone");
  found = test_support::startTask(service()->scan());
  // The service is there from the start. 600 ms later no poll is due, so the browse ends at the
  // next one, at 750 ms, and the failed stop does not cost the result.
  timers->advance(750ms);
  ASSERT_TRUE(found->done);
  EXPECT_EQ(*found->value, Found{kMdnsServer});
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.discovery",
                      "stopDiscovery error (ignored): already gone"),
            1U);
  timers->advance(8s);  // the probe's own end
}

TEST_F(DiscoveryScanTest, TheBrowseEndsAtTheFirstPollSixHundredMsAfterAResolvedService) {
  // This service is visible from the start but has no address, so it must not start the 600 ms
  // wait. If it did, the browse would end at 750 ms, before the assertion at 1249 ms.
  BrowsedService unresolved = browsed();
  unresolved.addresses.reset();
  unresolved.name = "Unresolved";
  browser->show(unresolved);
  browser->show(browsed(), 300ms);  // first seen by the poll at 500 ms, so the one at 1250 ends
  auto found = test_support::startTask(service()->_mdnsScan());
  // One millisecond short of the end. Seen at 500 ms, the service is due at 1100 ms, which falls
  // between the polls at 1000 and 1250 ms.
  timers->advance(1249ms);
  EXPECT_FALSE(found->done);
  timers->advance(1ms);
  ASSERT_TRUE(found->done);
  EXPECT_EQ(*found->value, Found{kMdnsServer});
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.discovery",
                      "Service Unresolved has no resolved address — skip"),
            1U);
}

// Drives the scan through the providers as the setup screen does. The service is built once in
// SetUp around the current browser, so these tests configure that browser and do not replace it.
class SetupScanTest : public DiscoveryScanTest {
 protected:
  std::unique_ptr<ProviderContainer> container;

  void SetUp() override {
    // Must run first: service() needs the responder and the browser that the base class creates.
    DiscoveryScanTest::SetUp();
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        timerFactoryProvider.overrideWithValue(timers),
        discoveryServiceProvider.overrideWithValue(service()),
    });
  }

  DiscoveryStateNotifier& notifier() { return container->read(discoveryStateProvider.notifier()); }
  // Returns a copy, so it has to be read again after each advance.
  DiscoveryState state() { return container->read(discoveryStateProvider); }
};

TEST_F(SetupScanTest, AnEmptyScanIsRepeatedOnceAfterAPause) {
  EXPECT_EQ(state(), DiscoveryState{});
  auto done = test_support::startTask(notifier().scan());
  EXPECT_EQ(state().status, DiscoveryStatus::scanning);
  timers->advance(8100ms);
  // The number of browsed types stands for the number of scans begun, so it shows when the second
  // one starts.
  EXPECT_EQ(browser->browsedTypes().size(), 1U);
  timers->advance(1499ms);
  EXPECT_EQ(browser->browsedTypes().size(), 1U) << "still pausing";
  // Completes the pause of 1500 ms. The status stays scanning across both scans, so the first
  // empty result is not shown.
  timers->advance(1ms);
  EXPECT_EQ(browser->browsedTypes().size(), 2U);
  EXPECT_EQ(state().status, DiscoveryStatus::scanning);
  // The repeat is empty as well and there is no third scan. The state ends as results with an
  // empty list, not as an error, 17700 ms after the start.
  timers->advance(8100ms);
  ASSERT_TRUE(done->done);
  EXPECT_EQ(state(), (DiscoveryState{DiscoveryStatus::results, {}, std::nullopt}));
  EXPECT_EQ(scanLines().size(), 2U);
}

TEST_F(SetupScanTest, FoundServersAreShownAndAFailureBecomesTheErrorState) {
  browser->show(browsed());
  auto done = test_support::startTask(notifier().scan());
  // A scan that finds something ends at once at 750 ms, without the pause and the repeat.
  timers->advance(750ms);
  ASSERT_TRUE(done->done);
  EXPECT_EQ(state(), (DiscoveryState{DiscoveryStatus::results, {kMdnsServer}, std::nullopt}));
  timers->advance(8s);  // the probe's own end

  // A second container, because here the service provider itself throws. The message of the
  // exception is expected as the text of the error state.
  ProviderContainer failing(std::vector<Override>{
      timerFactoryProvider.overrideWithValue(timers),
      discoveryServiceProvider.overrideWith([](Ref&) -> std::shared_ptr<DiscoveryService> {
        throw std::runtime_error("no network");
      }),
  });
  done = test_support::startTask(failing.read(discoveryStateProvider.notifier()).scan());
  // No time is advanced before this check: the failure comes before any timer is needed and is not
  // followed by a repeat.
  ASSERT_TRUE(done->done);
  EXPECT_EQ(failing.read(discoveryStateProvider),
            (DiscoveryState{DiscoveryStatus::error, {}, std::string("no network")}));
}

}  // namespace
}  // namespace cashier
