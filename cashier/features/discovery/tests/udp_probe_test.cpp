// The UDP probe against responders on loopback, on virtual time.
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "cashier/features/discovery/data/udp_discovery_probe.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/task_result.h"
#include "test_support/udp_responder.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using test_support::UdpResponder;
using Found = std::vector<DiscoveredServer>;

// Reads Linux's per-process descriptor directory. The descriptor that the iteration itself opens
// is counted as well, equally in each call, so only differences between two calls mean anything.
size_t openDescriptors() {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                           std::filesystem::directory_iterator()));
}

// Fake timers whose n-th one-shot timer fails to start: an error the probe
// does not handle itself.
class FailingTimers final : public TimerFactory {
 public:
  // failAt counts from 1: with 2 the first one-shot timer starts, the second throws, and later
  // ones start again. Periodic timers are not counted.
  FailingTimers(std::shared_ptr<FakeTimerFactory> inner, int failAt)
      : m_inner(std::move(inner)), m_failAt(failAt) {}
  // Clock and working timers come from the inner factory, so advancing that one also drives a
  // probe that runs on this wrapper.
  [[nodiscard]] const core::Clock& clock() const override { return m_inner->clock(); }
  [[nodiscard]] std::unique_ptr<Timer> singleShot(Duration delay,
                                                  std::function<void()> callback) override {
    if (++m_calls == m_failAt) throw std::runtime_error("no timer");
    return m_inner->singleShot(delay, std::move(callback));
  }
  [[nodiscard]] std::unique_ptr<Timer> periodic(Duration interval,
                                                std::function<void()> callback) override {
    return m_inner->periodic(interval, std::move(callback));
  }

 private:
  std::shared_ptr<FakeTimerFactory> m_inner;
  int m_failAt;
  int m_calls = 0;
};

// Pastes both values in without escaping, so they must not contain quotes or backslashes.
QByteArray answer(const std::string& deviceId, const std::string& baseUrl) {
  return QByteArray::fromStdString(R"({"baseUrl":")" + baseUrl + R"(","deviceId":")" + deviceId +
                                   R"("})");
}

// Two responders stand in for two servers. The order of the members matters: the timers are built
// from the clock, and the responders from the timers.
class UdpProbeTest : public test_support::FineLogs {
 protected:
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  UdpResponder first{timers.get()};
  UdpResponder second{timers.get()};

  void SetUp() override {
    test_support::FineLogs::SetUp();
    ASSERT_TRUE(first.start(0, QHostAddress(QStringLiteral("127.0.0.1"))));
    // Port 0 lets the system choose a free port for the first responder. The second takes the same
    // port on another loopback address, because the probe options carry one port for every target.
    ASSERT_TRUE(second.start(first.port(), QHostAddress(QStringLiteral("127.0.0.2"))));
  }

  // With no local address the probe uses one socket; each usable address listed adds another.
  UdpProbeOptions loopback(std::vector<std::string> local = {}) const {
    UdpProbeOptions options;
    options.port = first.port();
    // Captures the list by value because the function is called after this helper has returned.
    options.localAddresses = [local] { return local; };
    options.targets = std::vector<std::string>{"127.0.0.1", "127.0.0.2"};
    return options;
  }

  // Lets the responders see each pass before virtual time moves on.
  void sendPasses(size_t probesPerPass) {
    // The counts are totals since the start, so pass 2 with one probe per pass waits for two. Time
    // moves after the first two passes but not after the third, which leaves the virtual clock at
    // 100 ms.
    for (size_t pass = 1; pass <= 3; ++pass) {
      ASSERT_TRUE(first.waitForProbes(pass * probesPerPass));
      ASSERT_TRUE(second.waitForProbes(pass * probesPerPass));
      if (pass < 3) timers->advance(50ms);
    }
  }

  // The line contains a measured duration, so tests compare its ending. An empty result means that
  // the probe has not logged its end.
  std::string finishedLine() const {
    for (const auto& r : log.records()) {
      if (r.message.starts_with("UDP probe finished in ")) return r.message;
    }
    return {};
  }
};

TEST_F(UdpProbeTest, SendsThreeProbeDatagramsPerSocketAndTarget) {
  const UdpDiscoveryProbe probe(timers, loopback({"127.0.0.1"}));
  auto found = test_support::startTask(probe.probe());
  timers->advance(100ms);
  // Two sockets times three passes make six datagrams at each responder.
  ASSERT_TRUE(first.waitForProbes(6));
  ASSERT_TRUE(second.waitForProbes(6));
  timers->advance(8s);
  ASSERT_TRUE(found->done);
  for (const UdpResponder* responder : {&first, &second}) {
    // Grouped by sender port, which tells the two sockets apart: each must have sent three, not
    // merely six between them.
    std::map<quint16, int> perSocket;
    for (const auto& p : responder->probes()) {
      EXPECT_EQ(p.data, QByteArray("RAVELT-DISCOVER"));
      ++perSocket[p.fromPort];
    }
    EXPECT_EQ(perSocket.size(), 2U);
    for (const auto& [port, count] : perSocket) EXPECT_EQ(count, 3) << port;
  }
  // Gives a stray late datagram the chance to arrive before the total is checked again.
  QCoreApplication::processEvents();
  EXPECT_EQ(first.probes().size(), 6U);
}

TEST_F(UdpProbeTest, OneRecordPerDeviceInThePlaceOfItsFirstAnswerWithTheLatestUrl) {
  // Without this, the three passes would draw three rounds of answers and blur the order being
  // tested.
  first.answerFirstProbeOnly(true);
  second.answerFirstProbeOnly(true);
  first.reply(answer("srv-a", "http://127.0.0.1:9001"));
  // The answers come as srv-a, srv-b at 100 ms, then srv-a again at 200 ms. The repeat replaces
  // the URL but keeps srv-a in front, and its trailing slash is kept as sent.
  first.reply(answer("srv-a", "http://127.0.0.1:9002/"), 200ms);
  second.reply(R"({"baseUrl":"http://127.0.0.2:9001","deviceId":"srv-b","branchId":"b-1"})", 100ms);
  const UdpDiscoveryProbe probe(timers, loopback());
  auto found = test_support::startTask(probe.probe());
  sendPasses(1);
  timers->advance(1s);
  ASSERT_TRUE(found->done);
  ASSERT_TRUE(found->value);
  EXPECT_EQ(*found->value, (Found{{"http://127.0.0.1:9002/", "srv-a", std::nullopt, "127.0.0.1"},
                                  {"http://127.0.0.2:9001", "srv-b", "b-1", "127.0.0.2"}}));
  EXPECT_TRUE(
      finishedLine().ends_with("ms: 2 server(s) via 1 socket(s), targets=[127.0.0.1, 127.0.0.2]"))
      << finishedLine();
}

TEST_F(UdpProbeTest, ListeningStopsAtTheFirstPollSixHundredMsAfterTheFirstAnswer) {
  first.answerFirstProbeOnly(true);
  second.answerFirstProbeOnly(true);
  first.reply(answer("srv-a", "http://127.0.0.1:9001"));
  // The listening ends at 100 + 600 = 700 ms, so an answer delayed by 750 ms misses it.
  second.reply(answer("srv-late", "http://127.0.0.2:9001"), 750ms);
  const UdpDiscoveryProbe probe(timers, loopback());
  auto found = test_support::startTask(probe.probe());
  sendPasses(1);  // the window opens at 100 ms and its first poll reads the answer
  // Stops at 699 ms, one millisecond short of the end, to pin the limit from both sides.
  timers->advance(599ms);
  EXPECT_FALSE(found->done);
  timers->advance(1ms);
  ASSERT_TRUE(found->done);
  EXPECT_EQ(found->value->size(), 1U) << "the later server is not waited for";
  EXPECT_TRUE(
      finishedLine().ends_with(": 1 server(s) via 1 socket(s), targets=[127.0.0.1, 127.0.0.2]"))
      << finishedLine();
}

TEST_F(UdpProbeTest, WithoutAnswersListensForEightSecondsAfterTheLastPass) {
  const UdpDiscoveryProbe probe(timers, loopback());
  auto found = test_support::startTask(probe.probe());
  // The passes go out at 0, 50 and 100 ms, and the eight seconds count from the last of them.
  timers->advance(100ms + 8s - 1ms);
  EXPECT_FALSE(found->done);
  timers->advance(1ms);
  ASSERT_TRUE(found->done);
  EXPECT_TRUE(found->value->empty());
  EXPECT_TRUE(
      finishedLine().ends_with(": 0 server(s) via 1 socket(s), targets=[127.0.0.1, 127.0.0.2]"))
      << finishedLine();
}

TEST_F(UdpProbeTest, BadAnswersAreDroppedAndTheGoodOneKept) {
  // Two kinds of bad answer: JSON that is not an object, and an object whose URL is not a web
  // address. Neither may stop the good one behind them from being read.
  first.reply("[1,2]");
  first.reply(R"({"baseUrl":"file:///etc/passwd","deviceId":"srv-x"})");
  first.reply(answer("srv-a", "http://127.0.0.1:9001"));
  const UdpDiscoveryProbe probe(timers, loopback());
  auto found = test_support::startTask(probe.probe());
  sendPasses(1);
  timers->advance(1s);
  ASSERT_TRUE(found->done);
  ASSERT_EQ(found->value->size(), 1U);
  EXPECT_EQ(found->value->front().deviceId, "srv-a");
  // A lower bound, because the responder is not limited to the first probe here and the bad
  // answers can come more than once.
  EXPECT_GE(log.count(core::LogLevel::fine, "cashier.udp_discovery", "udp response parse failed: "),
            2U);
}

TEST_F(UdpProbeTest, FailedInterfaceListBindAndSendAreLoggedAndSkipped) {
  auto options = loopback();
  // Failing to list the local addresses must not end the probe; it goes on with its one general
  // socket.
  options.localAddresses = []() -> std::vector<std::string> { throw std::runtime_error("boom"); };
  {
    const UdpDiscoveryProbe probe(timers, options);
    auto found = test_support::startTask(probe.probe());
    timers->advance(9s);
    ASSERT_TRUE(found->done);
  }
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.udp_discovery",
                      "NetworkInterface.list failed: boom"),
            1U);
  EXPECT_TRUE(finishedLine().find("via 1 socket(s)") != std::string::npos) << finishedLine();

  // An address of no interface here, and a target that is no address.
  options = loopback({"192.0.2.77"});
  options.targets = std::vector<std::string>{"127.0.0.1", "no-address"};
  const UdpDiscoveryProbe probe(timers, options);
  auto found = test_support::startTask(probe.probe());
  timers->advance(9s);
  ASSERT_TRUE(found->done);
  EXPECT_EQ(
      log.count(core::LogLevel::fine, "cashier.udp_discovery", "udp bind 192.0.2.77 failed: "), 1U);
  // One failure for each pass of the one remaining socket. The failed bind is logged once since
  // binding is not repeated.
  EXPECT_EQ(
      log.count(core::LogLevel::fine, "cashier.udp_discovery", "udp send to no-address failed: "),
      3U);
  // Three probes from the first run and three from this one; the bad target did not hold back the
  // good one.
  EXPECT_TRUE(first.waitForProbes(3 + 3));
}

TEST_F(UdpProbeTest, EverySocketIsClosedAfterAnEndAndAfterAnError) {
  // The probe runs on the factory passed in, while time is advanced on the fixture's timers. The
  // probe object is gone when this returns, before descriptors are counted.
  const auto runOnce = [&](std::shared_ptr<TimerFactory> on) {
    const UdpDiscoveryProbe probe(std::move(on), loopback({"127.0.0.1"}));
    auto found = test_support::startTask(probe.probe());
    timers->advance(9s);
    EXPECT_TRUE(found->done);
    return found;
  };
  runOnce(timers);  // Qt opens what it keeps for the process on first use
  const size_t before = openDescriptors();

  runOnce(timers);
  EXPECT_EQ(openDescriptors(), before);

  // The second one-shot timer throws in the middle of the probe, so the sockets have to be closed
  // on the way out of an error as well.
  const auto failed = runOnce(std::make_shared<FailingTimers>(timers, 2));
  EXPECT_TRUE(failed->error) << "the error reaches the caller";
  EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace cashier
