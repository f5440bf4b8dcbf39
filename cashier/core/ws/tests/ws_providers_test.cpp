/*
 * Runs the providers built over the WebSocket client against a server double, with time moved by
 * hand. A test saves a connection config, which makes the client provider build a client, then
 * advances the fake timers to let it connect and waits until the server has its subscribe frame.
 * Frames the server pushes travel through the client into the topics, whose listeners file the
 * types in one shared map that the checks read. The sockets run in real time, hence the waits,
 * while the connect delay, the back-off and the 3 s fallback move only with the fake timers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/ws/ws_providers.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using test_support::PosServerDouble;

constexpr const char* kDeviceId = "0b7c2f5e-8d3a-4c1e-9f60-2a4b6c8d0e1f";

struct Topic {
  const char* name;
  const StreamProvider<core::WsMessage>* provider;
};

// Only addresses are taken here, so it does not matter whether the providers, defined in another
// source file, are constructed yet.
const std::vector<Topic> kTopics{
    {"order", &wsOrderEventsProvider},       {"table", &wsTableEventsProvider},
    {"print", &wsPrintStatusProvider},       {"session", &wsSessionEventsProvider},
    {"cash", &wsCashMovementEventsProvider}, {"device", &wsDeviceEventsProvider},
    {"tenant", &wsTenantEventsProvider},     {"kitchen", &wsKitchenItemStatusProvider},
    {"fiscal", &wsFiscalEventsProvider},
};

class WsProvidersTest : public ::testing::Test {
 protected:
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  PosServerDouble server{timers.get()};
  ProviderContainer container{
      {timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers))}};
  // What each topic passed on, by message type.
  std::map<std::string, std::vector<std::string>> heard;
  // Declared after the map and the container, so the subscriptions are destroyed first, while what
  // their callbacks write to still exists.
  std::vector<ProviderSubscription> subscriptions;

  void SetUp() override { ASSERT_TRUE(server.start()); }

  static ConnectionConfig configFor(const PosServerDouble& s) {
    return {
        s.baseUrl().toString().toStdString(), "srv-1", "branch-1", kDeviceId, std::nullopt, false};
  }

  // The flush rebuilds the dependent providers before this returns, so a test can check at once
  // that an old client ended.
  void save(std::optional<ConnectionConfig> config) {
    container.read(connectionConfigProvider.notifier()).setState(std::move(config));
    container.flush();
  }

  void listenToEveryTopic() {
    for (const auto& topic : kTopics) {
      subscriptions.push_back(container.listen(
          *topic.provider,
          [this, name = std::string(topic.name)](const AsyncValue<core::WsMessage>& v) {
            if (v.hasValue() && !v.isLoading()) heard[name].push_back(v.value()->type);
          }));
    }
  }

  // Pushes the frames, then one that the order topic passes, and waits for it:
  // the frames before it have reached every topic by then.
  void pushAndSettle(PosServerDouble& to, const std::vector<std::string>& types) {
    for (const auto& type : types) to.pushType(type);
    to.pushType("order.marker");
    ASSERT_TRUE(test_support::waitUntil([&] {
      // Indexing creates the entry even when nothing was heard, which is why a comparison of the
      // whole map drops empty lists first.
      const auto& order = heard["order"];
      return !order.empty() && order.back() == "order.marker";
    }));
    heard["order"].pop_back();
  }

  // Opening is scheduled on a 0 ms timer, which fires only when the fake time is advanced. The
  // first frame the server receives is the subscribe message sent on the handshake, so it can push
  // from here on.
  void connect() {
    save(configFor(server));
    timers->advance(0ms);
    ASSERT_TRUE(server.waitForWsFrames(1));
  }
};

TEST_F(WsProvidersTest, EachTopicPassesItsTypesAndNoOther) {
  listenToEveryTopic();
  connect();
  // Each type comes with the topics that must pass it. Types such as table.moved and
  // cash_movement.deleted share a prefix with a passed type but belong to no topic, which tells
  // exact matching from prefix matching.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
      {"order.itemStatusChanged", {"order", "kitchen"}},
      {"order.created", {"order"}},
      {"payment.completed", {}},
      {"reservation.created", {}},
      {"table.statusChanged", {"table"}},
      {"table.moved", {}},
      {"print.status", {"print"}},
      {"session.closed", {"session"}},
      {"cash_movement.recorded", {"cash"}},
      {"cash_movement.deleted", {}},
      {"device.connected", {"device"}},
      {"device.disconnected", {"device"}},
      {"tenant.dataReset", {"tenant"}},
      {"fiscal.blocked", {"fiscal"}},
      {"fiscal.unblocked", {"fiscal"}},
      {"fiscal.status", {}},
  };
  std::vector<std::string> types;
  std::map<std::string, std::vector<std::string>> expected;
  for (const auto& [type, topics] : cases) {
    types.push_back(type);
    for (const auto& topic : topics) expected[topic].push_back(type);
  }
  pushAndSettle(server, types);
  std::erase_if(heard, [](const auto& entry) { return entry.second.empty(); });
  EXPECT_EQ(heard, expected);
}

TEST_F(WsProvidersTest, ANewSavedServerReplacesTheClientAndEveryTopicFollows) {
  PosServerDouble second(timers.get());
  ASSERT_TRUE(second.start());
  listenToEveryTopic();
  connect();
  // Held weakly, as a strong pointer here would keep the old client alive and the expiry check
  // would fail.
  std::weak_ptr<WsClient> first = container.read(wsClientProvider);
  bool firstEnded = false;
  auto ended = first.lock()->stateStream().listen({{}, {}, [&] { firstEnded = true; }});

  save(configFor(second));
  EXPECT_TRUE(firstEnded) << "the old client was disposed";
  EXPECT_TRUE(first.expired()) << "and let go";
  // The server learns of the close over the socket, so this needs a wait, unlike the two checks
  // above.
  EXPECT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }));
  timers->advance(0ms);
  ASSERT_TRUE(second.waitForWsFrames(1));

  pushAndSettle(second, {"order.itemStatusChanged", "fiscal.blocked", "tenant.dataReset"});
  EXPECT_EQ(heard["order"], std::vector<std::string>{"order.itemStatusChanged"});
  EXPECT_EQ(heard["kitchen"], std::vector<std::string>{"order.itemStatusChanged"});
  EXPECT_EQ(heard["fiscal"], std::vector<std::string>{"fiscal.blocked"});
  EXPECT_EQ(heard["tenant"], std::vector<std::string>{"tenant.dataReset"});
}

TEST_F(WsProvidersTest, DemoModeHasNoClientSilentTopicsAndADisconnectedLink) {
  listenToEveryTopic();
  save(ConnectionConfig::demoConnection(kDeviceId));
  EXPECT_EQ(container.read(wsClientProvider), nullptr);
  timers->advance(1min);
  for (const auto& topic : kTopics) {
    SCOPED_TRACE(topic.name);
    EXPECT_TRUE(container.read(*topic.provider).isLoading());
  }
  const auto state = container.read(wsConnectionStateProvider);
  ASSERT_TRUE(state.hasValue());
  EXPECT_EQ(*state.value(), WsConnectionState{});
  EXPECT_TRUE(server.wsConnections().empty());
}

TEST_F(WsProvidersTest, TheLinkStateHasNoValueAtFirstAndSkipsNewAttemptCountsAlone) {
  std::vector<WsConnectionState> passed;
  auto sub = container.listen(
      wsConnectionStateProvider,
      [&](const AsyncValue<WsConnectionState>& v) {
        if (v.hasValue() && !v.isLoading()) passed.push_back(*v.value());
      },
      true);
  EXPECT_EQ(passed, std::vector<WsConnectionState>{WsConnectionState{}}) << "no client yet";
  passed.clear();

  save(configFor(server));
  EXPECT_TRUE(container.read(wsConnectionStateProvider).isLoading())
      << "the connecting state came before the provider listened";
  timers->advance(0ms);
  ASSERT_TRUE(server.waitForWsFrames(1));
  // No frame was pushed, so the 3 s fallback makes the link count as connected. Closed right after
  // that, it lived under 10 s and the attempt count stays at 1, giving a back-off of 2000 << 0 = 2
  // s.
  timers->advance(3s);
  server.closeWs(1000, QStringLiteral("restart"));
  ASSERT_TRUE(test_support::waitUntil([&] { return passed.size() == 2; }));

  // A link that ends before it counted as connected: connecting again, with
  // only the attempt count new.
  timers->advance(2s);
  ASSERT_TRUE(server.waitForWsFrames(2));
  server.closeWs(1000, QStringLiteral("restart"));
  const auto client = container.read(wsClientProvider);
  // The listener gets nothing for this state, so the wait reads the client itself. Attempt 2 sets
  // the next delay to 2000 << 1 = 4 s.
  ASSERT_TRUE(test_support::waitUntil([&] { return client->state().reconnectAttempts == 2; }));

  // With the server gone, attempt 3 fails and yields two states in a row, error and then
  // connecting, both passed on because the status differs.
  server.stop();
  timers->advance(4s);
  ASSERT_TRUE(test_support::waitUntil([&] { return passed.size() == 4; }));
  ASSERT_EQ(passed.size(), 4U);
  EXPECT_EQ(passed[0], (WsConnectionState{WsConnectionStatus::connected, std::nullopt, 0}));
  EXPECT_EQ(passed[1], (WsConnectionState{WsConnectionStatus::connecting, std::nullopt, 1}));
  EXPECT_EQ(passed[2].status, WsConnectionStatus::error);
  EXPECT_EQ(passed[2].reconnectAttempts, 3);
  EXPECT_EQ(passed[3], passed[2].copyWith(WsConnectionStatus::connecting));
}

}  // namespace
}  // namespace cashier
