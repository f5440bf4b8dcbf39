/*
 * Runs a WsClient against a server double on the local machine and checks its URL, connection
 * states, heartbeat, back-off, limits and clean-up. Two kinds of time are at work: the client's
 * timers move only when a test advances the fake clock, while socket traffic is real and has to be
 * waited for. A test usually makes a client, connects until the subscribe frame has arrived,
 * pushes frames or breaks the link, and then looks at the recorded states, messages and log lines.
 * Waiting for the socket before advancing the clock matters, since a timer that the client has not
 * set yet can't fire.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/ws/ws_client.h"
#include "core/utils/logger.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using test_support::PosServerDouble;

constexpr const char* kDeviceId = "0b7c2f5e-8d3a-4c1e-9f60-2a4b6c8d0e1f";
// Compared with the frame as text, so the order of the types and the absence of spaces count too.
// The adjacent literals join into one string.
constexpr const char* kSubscribe =
    R"({"type":"subscribe","payload":{"types":["order.*","payment.*","table.*","print.status",)"
    R"("display.*","catalog.updated","stock.updated","places.updated","staff.updated","fiscal.*",)"
    R"("session.*","reservation.*","cash_movement.*","tenant.*"]}})";

std::string text(const QString& s) {
  return s.toStdString();
}

// Holds the fake time, the server, the log and whatever the client reports. The subscriptions are
// declared last and so are destroyed first, before the vectors their callbacks write to.
class WsClientTest : public ::testing::Test {
 protected:
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  PosServerDouble server{timers.get()};
  core::ScopedLogCapture log;
  std::unique_ptr<WsClient> client;
  std::vector<WsConnectionState> states;
  std::vector<core::WsMessage> received;
  StreamSubscription stateSubscription;
  StreamSubscription messageSubscription;

  // Read when the fixture is constructed, before SetUp() changes the level, so that TearDown() can
  // put the old one back for other tests.
  const core::LogLevel rootLevel = core::rootLogLevel();

  void SetUp() override {
    // The tests count lines down to the level fine, and attempts() depends on info lines.
    core::setRootLogLevel(core::LogLevel::all);
    ASSERT_TRUE(server.start());
  }
  void TearDown() override { core::setRootLogLevel(rootLevel); }

  std::string wsUrl() const { return text(server.wsUrl().toString()); }

  // Subscribes before anything connects, so the first changes of state are recorded as well. A
  // second call replaces the client and both subscriptions but leaves the recorded states and
  // messages as they are.
  void makeClient(const std::string& url, const std::string& deviceId = kDeviceId) {
    client = std::make_unique<WsClient>(url, deviceId, timers);
    stateSubscription =
        client->stateStream().listen([this](const WsConnectionState& s) { states.push_back(s); });
    messageSubscription =
        client->messages().listen([this](const core::WsMessage& m) { received.push_back(m); });
  }

  // Counts from the log, so in a test with several clients the number covers all of them.
  size_t attempts() const {
    return log.count(core::LogLevel::info, "cashier.ws", "WS connect attempt #");
  }
  WsConnectionStatus status() const { return client->state().status; }

  // Connects and returns once the server has the subscribe frame, that is once
  // the client has seen the handshake.
  void connectAndHandshake() {
    // Counted before connecting, so that frames of an earlier link can't end the wait.
    const size_t frames = server.wsFrames().size();
    client->connect();
    // Advancing by nothing runs the timers that are already due, which is how the attempt starts.
    timers->advance(0ms);
    ASSERT_TRUE(server.waitForWsFrames(frames + 1));
  }

  // The server sends a frame and the client has decoded it. Frames are given
  // as text: building them as JSON values cost this file some 120 MB.
  void push(const char* message) {
    const size_t before = received.size();
    server.pushText(QString::fromUtf8(message));
    ASSERT_TRUE(test_support::waitUntil([&] { return received.size() > before; }));
  }

  // Fails the test unless the next attempt starts exactly `wait` from now.
  void expectNextAttemptAfter(std::chrono::milliseconds wait) {
    // Checks both sides of the moment: for a wait of 2 s nothing may happen up to 1999 ms, and one
    // more millisecond must bring one attempt.
    const size_t before = attempts();
    timers->advance(wait - 1ms);
    EXPECT_EQ(attempts(), before) << "too early, for a wait of " << wait.count() << " ms";
    timers->advance(1ms);
    EXPECT_EQ(attempts(), before + 1) << "not at " << wait.count() << " ms";
  }

  // The latest attempt failed and the next one is scheduled.
  bool waitForRefusal() {
    // Comparing the two counters keeps an older state from passing: once the third attempt is
    // logged, the last state still says 2 until that attempt has failed too. This holds while
    // every attempt of the test has failed.
    return test_support::waitUntil([&] {
      return !states.empty() && states.back().status == WsConnectionStatus::connecting &&
             states.back().reconnectAttempts == static_cast<int>(attempts());
    });
  }

  bool waitForStatus(WsConnectionStatus wanted) {
    return test_support::waitUntil([&] { return status() == wanted; });
  }
};

// One URL to open, with the request target that must reach the server.
struct UrlCase {
  const char* name;
  std::string suffix;  // after the authority
  std::string deviceId;
  std::string target;  // what the server sees
};

TEST_F(WsClientTest, OpensItsUrlWithTheDeviceAndRoleThenSubscribesFirst) {
  // Put in unescaped, this id would add a second role and cut the query off at the hash sign.
  // Encoded, it comes back whole at the server and the role stays cashier.
  const std::string hostile = "a&role=admin#x";
  const std::vector<UrlCase> cases{
      {"plain", "/ws", kDeviceId, std::string("/ws?deviceId=") + kDeviceId + "&role=cashier"},
      {"a query already there", "/ws?v=2", kDeviceId,
       std::string("/ws?v=2&deviceId=") + kDeviceId + "&role=cashier"},
      {"an id that would change the query", "/ws", hostile,
       "/ws?deviceId=a%26role%3Dadmin%23x&role=cashier"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The link of the case before must be gone before the log is cleared, as the checks expect
    // exactly one connection.
    ASSERT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }));
    server.clearWsLog();
    makeClient("ws://127.0.0.1:" + std::to_string(server.port()) + c.suffix, c.deviceId);
    connectAndHandshake();
    ASSERT_EQ(server.wsConnections().size(), 1U);
    const auto& connection = server.wsConnections().front();
    EXPECT_EQ(connection.target.toStdString(), c.target);
    EXPECT_EQ(text(connection.queryValue("deviceId")), c.deviceId);
    EXPECT_EQ(text(connection.queryValue("role")), "cashier");
    EXPECT_EQ(server.wsFrames().front().data.toStdString(), kSubscribe);
    client->dispose();
  }
}

// The user name may stay in the log line but the password may not, neither there nor in any other
// line written up to then.
TEST_F(WsClientTest, TheAttemptLogLeavesOutAPasswordOfTheUrl) {
  const std::string port = std::to_string(server.port());
  makeClient("ws://till:s3cret@127.0.0.1:" + port + "/ws");
  connectAndHandshake();
  const auto lines = log.records();
  const auto attempt = std::find_if(lines.begin(), lines.end(), [](const core::LogRecord& r) {
    return r.message.starts_with("WS connect attempt #1");
  });
  ASSERT_NE(attempt, lines.end());
  EXPECT_EQ(attempt->message, "WS connect attempt #1 → ws://till@127.0.0.1:" + port +
                                  "/ws?deviceId=" + kDeviceId + "&role=cashier");
  for (const auto& r : lines) EXPECT_EQ(r.message.find("s3cret"), std::string::npos);
}

// The link counts as connected 3 s after the handshake even if no frame comes. Pings go out at 10,
// 20 and 30 s, and at 40 s the fourth tick closes the link instead of sending another one.
TEST_F(WsClientTest, ASilentServerIsConnectedAfterThreeSecondsAndDroppedAfterThreeMissedPongs) {
  server.setAnswerPings(false);
  makeClient(wsUrl());
  connectAndHandshake();
  timers->advance(2999ms);
  EXPECT_EQ(status(), WsConnectionStatus::connecting);
  timers->advance(1ms);
  EXPECT_EQ(status(), WsConnectionStatus::connected);
  EXPECT_EQ(client->state(), (WsConnectionState{WsConnectionStatus::connected, std::nullopt, 0}));

  for (int tick = 1; tick <= 3; ++tick) {
    SCOPED_TRACE(tick * 10);
    // Three seconds have passed already, so the first tick is only 7 s away.
    timers->advance(tick == 1 ? 7s : 10s);
    // The subscribe frame comes on top of the pings.
    ASSERT_TRUE(server.waitForWsFrames(1 + tick));
    EXPECT_EQ(server.wsFrames().back().data.toStdString(), R"({"type":"ping"})");
  }
  timers->advance(10s);  // 40 s after the handshake
  ASSERT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }));
  EXPECT_EQ(server.wsConnections().front().closeCode, 1011);
  EXPECT_EQ(text(server.wsConnections().front().closeReason), "heartbeat timeout");
  EXPECT_EQ(server.wsFrames().size(), 4U) << "no fourth ping";
  EXPECT_EQ(status(), WsConnectionStatus::connecting);
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.ws", "WS heartbeat: 4 missed pong"), 1U);

  expectNextAttemptAfter(2s);  // the link lived 37 s
  EXPECT_TRUE(server.waitForWsConnections(2));
}

// Ticks at 10 and 20 s count two missed pongs, and the frame at 25 s sets the count back to zero.
// The ticks at 30, 40 and 50 s then count up to three, and the one at 60 s closes the link.
TEST_F(WsClientTest, AnyFrameResetsTheMissedPongs) {
  server.setAnswerPings(false);
  makeClient(wsUrl());
  connectAndHandshake();
  timers->advance(25s);
  push(R"({"type":"order.created"})");
  timers->advance(15s);  // 40 s: without the frame the link would go now
  // The subscribe frame and the pings of 10, 20, 30 and 40 s.
  ASSERT_TRUE(server.waitForWsFrames(5));
  EXPECT_EQ(server.openWsCount(), 1U);
  timers->advance(20s);  // 60 s: the fourth tick after the frame
  EXPECT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }));
  EXPECT_EQ(server.wsConnections().front().closeCode, 1011);
}

TEST_F(WsClientTest, RefusedAttemptsWaitLongerEachTimeUpToAMinute) {
  server.stop();
  makeClient(wsUrl());
  client->connect();
  timers->advance(0ms);
  // The wait doubles from 2 s; after 32 s the next step would be 64 s, which the limit cuts to 60
  // s.
  for (const auto wait : {2s, 4s, 8s, 16s, 32s, 60s, 60s, 60s}) {
    // The next attempt is scheduled only once the refusal has come in over the socket, so the
    // clock must not move before that.
    ASSERT_TRUE(waitForRefusal());
    expectNextAttemptAfter(wait);
  }
  // Every failure passes through the error state, whose text stays on.
  const auto& last = states.back();
  // Makes sure that the index of the last but one state exists.
  ASSERT_GE(states.size(), 2U);
  const auto& failed = states[states.size() - 2];
  EXPECT_EQ(failed.status, WsConnectionStatus::error);
  ASSERT_TRUE(failed.error.has_value());
  EXPECT_EQ(last.error, failed.error);
  // At least eight, because the loop ends with a ninth attempt under way whose failure may or may
  // not be logged yet.
  EXPECT_GE(log.count(core::LogLevel::warning, "cashier.ws", "WS connect failed: "), 8U);
}

// The link lasts 12 s, and the client comes back even though the server closed it with the normal
// code 1000.
TEST_F(WsClientTest, ALinkOfTenSecondsOrMoreStartsTheBackOffOver) {
  makeClient(wsUrl());
  connectAndHandshake();
  push(R"({"type":"hello"})");
  EXPECT_EQ(status(), WsConnectionStatus::connected) << "at the first frame";
  timers->advance(12s);
  server.closeWs(1000, QStringLiteral("bye"));
  ASSERT_TRUE(waitForStatus(WsConnectionStatus::connecting));
  expectNextAttemptAfter(2s);
}

TEST_F(WsClientTest, AShortLinkKeepsDoublingTheWait) {
  server.stop();
  makeClient(wsUrl());
  client->connect();
  timers->advance(0ms);
  // These waits bring the attempts two to four, all refused, so the next wait is 16 s.
  for (const auto wait : {2s, 4s, 8s}) {
    ASSERT_TRUE(waitForRefusal());
    timers->advance(wait);
  }
  ASSERT_TRUE(waitForRefusal());
  // On the same port as before, because the client keeps the URL it was made with.
  ASSERT_TRUE(server.start(server.port()));
  const size_t frames = server.wsFrames().size();
  timers->advance(16s);  // the fifth attempt
  ASSERT_TRUE(server.waitForWsFrames(frames + 1));
  push(R"({"type":"hello"})");
  timers->advance(5s);
  server.closeWs(1000, QStringLiteral("bye"));
  ASSERT_TRUE(waitForStatus(WsConnectionStatus::connecting));
  // Four refusals and one link of only 5 s, which counts like a failure: the next wait is 32 s and
  // not 2 s.
  EXPECT_EQ(client->state().reconnectAttempts, 5);
  expectNextAttemptAfter(32s);
}

// The first frame makes the link connected; each bad frame after it must add a warning that ends
// with an excerpt of the frame, without reaching the message stream or causing another attempt.
TEST_F(WsClientTest, BadFramesAreDroppedWithAWarningAndTheLinkStaysUp) {
  makeClient(wsUrl());
  connectAndHandshake();
  push(R"({"type":"hello"})");
  // Broken syntax, wrong types, a number out of range and a nesting so deep that a decoder
  // recursing without a limit could run out of stack.
  const std::vector<std::pair<const char*, std::string>> frames{
      {"not JSON", "not json"},
      {"an array", "[1,2]"},
      {"a number as type", R"({"type":5})"},
      {"a list as payload", R"({"type":"order.created","payload":[]})"},
      {"a text as lsn", R"({"type":"order.created","lsn":"7"})"},
      {"an lsn beyond 64 bits", R"({"type":"order.created","lsn":1e300})"},
      {"a payload nested a hundred thousand levels deep",
       R"({"type":"order.created","payload":{"x":)" + std::string(100'000, '[') +
           std::string(100'000, ']') + "}}"},
  };
  for (const auto& [name, frame] : frames) {
    SCOPED_TRACE(name);
    const size_t warnings = log.count(core::LogLevel::warning, "cashier.ws", "WS decode failed: ");
    server.pushText(QString::fromStdString(frame));
    ASSERT_TRUE(test_support::waitUntil([&] {
      return log.count(core::LogLevel::warning, "cashier.ws", "WS decode failed: ") > warnings;
    }));
    const std::string raw = "(raw=" + core::WsMessage::frameExcerpt(frame) + ")";
    EXPECT_TRUE(log.records().back().message.ends_with(raw)) << log.records().back().message;
  }
  server.pushBinary(QByteArray("\x01\x02", 2));
  // Frames arrive in order, so once this one is decoded the binary frame before it has been dealt
  // with, and the count of warnings is final.
  push(R"({"type":"order.created"})");
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.ws", "WS decode failed: "), frames.size())
      << "a frame of bytes is ignored without a word";
  // The hello and this last event, with nothing of the bad frames in between.
  ASSERT_EQ(received.size(), 2U);
  EXPECT_EQ(received.back().type, "order.created");
  EXPECT_EQ(status(), WsConnectionStatus::connected);
  EXPECT_EQ(attempts(), 1U);
}

// Refused as they arrive, before the till holds them: one frame of 200 MB
// took the till's memory up by some 870 MB.
TEST_F(WsClientTest, AFrameOrAMessageAboveItsLimitClosesTheLinkWithItsReason) {
  // 200 << 20 is 209,715,200 bytes. The second message is 9 << 20 letters of one byte each, so it
  // is the sum of its frames that passes the limit.
  const std::vector<std::pair<const char*, std::function<void()>>> pushes{
      {"one frame announcing 200 MB", [&] { server.pushFrameHead(200 << 20, 200 << 20); }},
      {"a message of 9 MB in frames of 512 KB", [&] { server.pushText(QString(9 << 20, u'a')); }},
  };
  for (const auto& [name, pushing] : pushes) {
    SCOPED_TRACE(name);
    makeClient(wsUrl());
    connectAndHandshake();
    // The log runs on through both cases, so each one waits for a line beyond those already there.
    const size_t warnings = log.count(core::LogLevel::warning, "cashier.ws", "WS closed: ");
    pushing();
    // The line is written only for a link the till closed with 1009; the
    // double may see the end of the connection before the close frame.
    ASSERT_TRUE(test_support::waitUntil([&] {
      return log.count(core::LogLevel::warning, "cashier.ws", "WS closed: ") > warnings;
    }));
    // With an empty reason two spaces would stand before the bracket, and that is what this looks
    // for.
    EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.ws", "WS closed:  ("), 0U)
        << "the close gives its reason";
    ASSERT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }, 10s));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(status(), WsConnectionStatus::connecting) << "it connects again";
    client->dispose();
  }
}

// Tries the same message in three states: before connecting, after the handshake but before any
// frame, and when connected. Only the last try may reach the server, and the other two leave a
// line in the log.
TEST_F(WsClientTest, SendWritesOnlyWhileConnectedAndNeverQueues) {
  makeClient(wsUrl());
  const auto message =
      core::WsMessage::event(core::WsEventType::displayIdle, nullptr, std::string("cfd-1"));
  client->send(message);  // not even connecting
  connectAndHandshake();
  client->send(message);  // connecting: the handshake is done, no frame came yet
  EXPECT_EQ(
      log.count(core::LogLevel::fine, "cashier.ws", "send skipped (not connected): display.idle"),
      2U);
  push(R"({"type":"hello"})");
  client->send(message);
  ASSERT_TRUE(server.waitForWsFrames(2));
  EXPECT_EQ(server.wsFrames().back().data.toStdString(), message.encode());
  // The subscribe frame and the one message sent while connected.
  EXPECT_EQ(server.wsFrames().size(), 2U) << "nothing that was skipped went out later";
}

// A longer type that merely begins with the wanted text must not match, so a comparison by prefix
// would fail here.
TEST_F(WsClientTest, MessagesOfTypeMatchTheWireTextExactly) {
  makeClient(wsUrl());
  std::vector<std::string> kitchen;
  auto sub = client->messagesOfType(core::WsEventType::orderItemStatusChanged)
                 .listen([&](const core::WsMessage& m) { kitchen.push_back(m.type); });
  connectAndHandshake();
  push(R"({"type":"order.itemStatusChanged"})");
  push(R"({"type":"order.itemStatusChanged.v2"})");
  push(R"({"type":"pong"})");
  EXPECT_EQ(kitchen, std::vector<std::string>{"order.itemStatusChanged"});
  EXPECT_EQ(received.size(), 3U) << "pong reaches the plain stream";
}

// Disposing closes the socket with code 1000, reports disconnected as the last state and ends both
// streams. Whatever the server or the clock does later must not add a state, a timer or an
// attempt.
TEST_F(WsClientTest, AfterDisposeNothingOfTheOldSocketCountsAndASecondDisposeIsSilent) {
  bool statesDone = false;
  bool messagesDone = false;
  makeClient(wsUrl());
  // Only the third callback is given, the one that runs when the stream ends.
  auto s1 = client->stateStream().listen({{}, {}, [&] { statesDone = true; }});
  auto s2 = client->messages().listen({{}, {}, [&] { messagesDone = true; }});
  connectAndHandshake();
  push(R"({"type":"hello"})");
  client->dispose();
  EXPECT_EQ(states.back(), (WsConnectionState{WsConnectionStatus::disconnected, std::nullopt, 0}));
  EXPECT_TRUE(statesDone && messagesDone);
  ASSERT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }));
  EXPECT_EQ(server.wsConnections().front().closeCode, 1000);

  const size_t seen = states.size();
  server.closeWs(1011, QStringLiteral("late"));
  server.abortWs();
  // Far beyond the longest wait of a minute, so a reconnect still scheduled would show.
  timers->advance(10min);
  client->dispose();
  EXPECT_EQ(states.size(), seen);
  EXPECT_EQ(timers->activeCount(), 0U);
  EXPECT_EQ(attempts(), 1U);
}

// Counts the entries of /proc/self/fd, which exists on Linux. The descriptor opened for the
// listing is counted too, but equally in each call, so comparisons hold.
size_t openFileDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++n;
  }
  return n;
}

// Runs a thousand clients one after another, with a dropped link and a reconnect in every second
// cycle, then checks that clients, descriptors and timers are all gone.
TEST_F(WsClientTest, ConnectAndDropCyclesLeaveNoSocketOrClientBehind) {
  // Taken with the server already listening, so its own socket belongs to the baseline.
  const size_t fds = openFileDescriptors();
  // Weak pointers, so that the list itself keeps no client alive.
  std::vector<std::weak_ptr<WsClient>> made;
  for (int cycle = 0; cycle < 1000; ++cycle) {
    server.clearWsLog();
    auto c = std::make_shared<WsClient>(wsUrl(), kDeviceId, timers);
    made.push_back(c);
    c->connect();
    timers->advance(0ms);
    ASSERT_TRUE(server.waitForWsFrames(1)) << cycle;
    server.pushText(QStringLiteral(R"({"type":"hello"})"));
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return c->state().status == WsConnectionStatus::connected; }));
    if (cycle % 2 == 1) {
      // The server drops the link and the client comes back.
      server.abortWs();
      ASSERT_TRUE(test_support::waitUntil(
          [&] { return c->state().status == WsConnectionStatus::connecting; }));
      // The first wait of the back-off: each client is new, and its link was too short to matter.
      timers->advance(2s);
      ASSERT_TRUE(server.waitForWsFrames(2)) << cycle;
    }
    c->dispose();
  }
  EXPECT_TRUE(test_support::waitUntil([&] { return server.openWsCount() == 0; }));
  // A timer or callback that still held a client would keep its pointer from expiring.
  EXPECT_TRUE(std::all_of(made.begin(), made.end(), [](const auto& w) { return w.expired(); }));
  // Polled, because sockets may be closed a little after the client is disposed.
  EXPECT_TRUE(test_support::waitUntil([&] { return openFileDescriptors() <= fds; }))
      << openFileDescriptors() << " open, " << fds << " before";
  EXPECT_EQ(timers->activeCount(), 0U);
}

}  // namespace
}  // namespace cashier
