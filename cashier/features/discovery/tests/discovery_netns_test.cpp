// The real probe and the real multicast DNS querier, each against its
// server in a network namespace of the test's own: nothing leaves them.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cashier/core/time/qt_timer_factory.h"
#include "cashier/features/discovery/data/discovery_service.h"
#include "cashier/features/discovery/data/mdns_service_browser.h"
#include "test_support/fine_logs.h"
#include "test_support/mdns_announcer.h"
#include "test_support/net_namespaces.h"
#include "test_support/task_result.h"
#include "test_support/udp_responder.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using test_support::NetNamespaces;
using Found = std::vector<DiscoveredServer>;

// Each test starts its server in the far namespace and then searches from the near one. When the
// namespaces can't be created, SetUp skips the test and its body does not run, which is why the
// bodies use net without checking it.
class NamespacedDiscoveryTest : public test_support::FineLogs {
 protected:
  void SetUp() override {
    test_support::FineLogs::SetUp();
    std::string whyNot;
    net = NetNamespaces::create(whyNot);
    if (!net) GTEST_SKIP() << "no network namespaces here: " << whyNot;
  }

  std::unique_ptr<NetNamespaces> net;
  // These are real timers, so the tests wait in real time and poll for the result instead of
  // advancing a clock.
  std::shared_ptr<TimerFactory> timers = std::make_shared<QtTimerFactory>();
};

TEST_F(NamespacedDiscoveryTest, TheProbeFindsTheFarResponderThroughTheSubnetBroadcast) {
  // Declared outside the inner block so that it outlives the stay in the far namespace. A socket
  // keeps the network namespace it was created in, so the responder goes on listening there after
  // the block ends.
  test_support::UdpResponder responder;
  {
    const auto far = net->enterFar();
    ASSERT_TRUE(responder.start(UdpProbeOptions::kDefaultPort, QHostAddress::AnyIPv4));
  }
  responder.reply(R"({"baseUrl":"http://10.77.0.2:8080","deviceId":"srv-far","branchId":"b-1"})");

  // Held to the end of the test, because the probe must open its sockets while the near namespace
  // is entered.
  const auto near = net->enterNear();
  const UdpDiscoveryProbe probe(timers);  // the machine's interfaces, targets and port
  auto found = test_support::startTask(probe.probe());
  // The limit lies above the 8100 ms that a scan finding nothing takes in the virtual-time tests.
  ASSERT_TRUE(test_support::waitUntil([&] { return found->done; }, 12s));
  ASSERT_TRUE(found->value) << "the probe failed";
  EXPECT_EQ(*found->value, (Found{{"http://10.77.0.2:8080", "srv-far", "b-1", "10.77.0.2"}}));
  const auto& probes = responder.probes();
  // One matching probe is enough, since the default targets also include the limited broadcast.
  // The check on the destination proves that the subnet broadcast itself got through, which the
  // found server alone would not show.
  EXPECT_TRUE(std::any_of(probes.begin(), probes.end(), [](const auto& p) {
    return p.to == QHostAddress(QString::fromLatin1(NetNamespaces::kSubnetBroadcast)) &&
           p.data == QByteArray("RAVELT-DISCOVER");
  }));
}

TEST_F(NamespacedDiscoveryTest, TheQuerierFindsTheAnnouncedServiceWithItsDeviceId) {
  test_support::MdnsAnnouncer announcer({"Branch server",
                                         "_ravelt-pos._tcp",
                                         8080,
                                         {"deviceId=srv-far", "branchId=b-1"},
                                         "pos-far.local",
                                         {10, 77, 0, 2}});
  {
    const auto far = net->enterFar();
    ASSERT_TRUE(announcer.start());
  }

  const auto near = net->enterNear();
  const DiscoveryService discovery(UdpDiscoveryProbe(timers),
                                   std::make_shared<MdnsServiceBrowser>(timers), timers);
  auto found = test_support::startTask(discovery._mdnsScan());
  ASSERT_TRUE(test_support::waitUntil([&] { return found->done; }, 12s));
  EXPECT_EQ(*found->value, (Found{{"http://10.77.0.2:8080", "srv-far", "b-1", "Branch server"}}));
  // A lower bound, as the querier may ask more than once.
  EXPECT_GE(announcer.answered(), 1);
}

}  // namespace
}  // namespace cashier
