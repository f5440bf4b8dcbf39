/*
 * Drives the outbox through a provider container against a scripted POS server: queueing and
 * storing, replay, the server an entry belongs to, and the passes a connection starts. A test
 * builds entries with patchEntry, scripts answers with api(), saves a connection when requests
 * must go out, and runs tasks to their end with finish(). What happened is then read from the
 * provider's state, the requests the server received, the log, and preferences reopened on the
 * same directory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/outbox/tests/outbox_test_support.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "core/utils/logger.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using outbox_test::finish;
using outbox_test::patchEntry;
using test_support::PosAnswer;

constexpr std::string_view kOutbox = "cashier.outbox";

// The member order matters: prefs needs dir, timers needs clock, server needs timers, and
// makeContainer reads prefs and timers. Destruction runs the other way, so the container goes
// while the server and preferences still exist.
class OutboxTest : public ::testing::Test {
 protected:
  test_support::TempDir dir;
  std::shared_ptr<Preferences> prefs = openPreferences();
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  core::ScopedLogCapture log;
  std::unique_ptr<ProviderContainer> container = makeContainer({});

  void SetUp() override { ASSERT_TRUE(server.start()); }

  // Gives a new Preferences over the same directory, so a test can compare what was stored with
  // what the running container holds.
  std::shared_ptr<Preferences> openPreferences() {
    return std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
  }

  // Containers made here share prefs and timers, so a queue stored through one is there for the
  // next.
  std::unique_ptr<ProviderContainer> makeContainer(std::vector<Override> more) {
    more.push_back(preferencesProvider.overrideWithValue(prefs));
    more.push_back(timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)));
    return std::make_unique<ProviderContainer>(std::move(more));
  }

  // "srv-1" is also the server patchEntry names, so its entries count as made for this connection.
  // The flush rebuilds what watches the configuration before the test goes on.
  void saveConnection() {
    container->read(connectionConfigProvider.notifier())
        .setState(ConnectionConfig{server.baseUrl().toString().toStdString(), "srv-1", "b-1",
                                   "till-1", std::nullopt, false});
    container->flush();
  }

  OutboxNotifier& outbox() { return container->read(outboxProvider.notifier()); }

  // A state without a value, still loading or failed, also reads as an empty queue.
  std::vector<OutboxEntry> queue() {
    const auto state = container->read(outboxProvider);
    return state.value().value_or(std::vector<OutboxEntry>{});
  }

  // Waits for the write, and is called before the outbox is first used, so the text is there when
  // the queue loads.
  void storeQueue(const std::string& text) {
    prefs->setString(std::string(OutboxStore::kKey), text).waitForFinished();
  }
  void api(const std::string& path, PosAnswer answer) {
    server.route("PATCH", "/api/v1/pos" + path).answer(std::move(answer));
  }
};

TEST_F(OutboxTest, ChangesRunInOrderAfterTheLoadAndAnEmptyQueueRemovesThePreference) {
  storeQueue(OutboxEntry::encodeList({patchEntry("1")}));
  // Neither task is awaited before the next starts, so both changes arrive while the stored entry
  // may still be loading. The order 1, 2, 3 shows that neither overwrote the load or the other
  // change.
  const auto first = test_support::startTask(outbox().enqueue(patchEntry("2")));  // loading
  const auto second = test_support::startTask(outbox().enqueue(patchEntry("3")));
  ASSERT_TRUE(test_support::waitUntil([&] { return first->done && second->done; }));
  const std::vector<OutboxEntry> three{patchEntry("1"), patchEntry("2"), patchEntry("3")};
  EXPECT_EQ(queue(), three);
  EXPECT_EQ(OutboxEntry::decodeList(*openPreferences()->getString(OutboxStore::kKey)).entries,
            three);
  EXPECT_EQ(log.count(core::LogLevel::info, kOutbox,
                      "enqueued Order patch (/orders/2) (PATCH /orders/2)"),
            1U);

  finish(outbox().remove("entry-2"));
  // Removing an unknown id changes nothing and does not throw, unlike retry() with an unknown id.
  finish(outbox().remove("entry-unknown"));
  EXPECT_EQ(queue(), (std::vector<OutboxEntry>{patchEntry("1"), patchEntry("3")}));
  finish(outbox().clear());
  EXPECT_TRUE(queue().empty());
  EXPECT_FALSE(openPreferences()->containsKey(OutboxStore::kKey)) << "removed, not \"[]\"";
}

TEST_F(OutboxTest, APassTriesEveryEntryAndKeepsTheFailedOnesWithTheirError) {
  saveConnection();
  // With the unanswered entry first, the requests for 2, 3 and 4 show that a failure does not end
  // the pass.
  api("/orders/1", PosAnswer::failing(PosAnswer::Fault::closeWithoutAnswer));
  api("/orders/2", PosAnswer::jsonText(200, "{}"));
  // An answer without a body is a success too: entry 3 leaves the queue like entry 2.
  api("/orders/3", PosAnswer::bytes(204, {}));
  api("/orders/4",
      PosAnswer::jsonText(409, R"({"detail":"order is frozen","code":"order_frozen"})"));
  for (const auto& id : {"1", "2", "3", "4"}) finish(outbox().enqueue(patchEntry(id)));

  finish(outbox().retryAll());
  for (const auto& id : {"1", "2", "3", "4"}) {
    EXPECT_FALSE(server.requests("PATCH", std::string("/api/v1/pos/orders/") + id).empty()) << id;
  }
  const auto left = queue();
  ASSERT_EQ(left.size(), 2U);
  EXPECT_EQ(left[0].id, "entry-1");
  EXPECT_EQ(left[0].retryCount, 1);
  ASSERT_TRUE(left[0].lastError.has_value());
  EXPECT_FALSE(left[0].lastError->empty());
  // The answer's `detail` becomes the error. Comparing whole entries shows that the replay changed
  // only the error and the count.
  EXPECT_EQ(left[1], patchEntry("4").copyWith("order is frozen", 1));
  EXPECT_EQ(log.count(core::LogLevel::info, kOutbox, "retrying 4 outbox entries"), 1U);
  // The text stops before the path in the summary, so it counts both entry 2 and entry 3.
  EXPECT_EQ(log.count(core::LogLevel::info, kOutbox, "outbox replay OK: Order patch"), 2U);

  finish(outbox().retryAll());
  // Entry 4 is at index 1 after 2 and 3 left; its count goes from 1 to 2.
  EXPECT_EQ(queue()[1].retryCount, 2) << "a refused entry is tried on every pass";
  EXPECT_EQ(OutboxEntry::decodeList(*openPreferences()->getString(OutboxStore::kKey)).entries,
            queue())
      << "the stored queue follows every change";
}

TEST_F(OutboxTest, AReplayCarriesItsKeyAndVersionInTheNameOfWhoMadeIt) {
  saveConnection();
  api("/orders/1", PosAnswer::jsonText(200, "{}"));
  api("/orders/2", PosAnswer::jsonText(200, "{}"));
  // Version 12 differs from the default 7, so the If-Match check proves that the entry's own
  // header was sent.
  OutboxEntry made = patchEntry("1", 12);
  made.employeeId = "emp-enqueued";
  finish(outbox().enqueue(made));
  OutboxEntry older = patchEntry("2");
  older.employeeId.reset();  // stored before entries named their employee
  finish(outbox().enqueue(older));
  // Set after both entries were queued, so the two employees can be told apart: entry 1 keeps the
  // one it names, and entry 2, which names none, falls back to the client's.
  container->read(apiClientProvider)->setEmployeeId("emp-now");
  EXPECT_TRUE(finish(outbox().retry("entry-1")));
  EXPECT_TRUE(finish(outbox().retry("entry-2")));
  ASSERT_EQ(server.requests().size(), 2U);
  const auto& sent = server.requests().front();
  EXPECT_EQ(sent.method.toStdString(), "PATCH");
  EXPECT_EQ(sent.header("Idempotency-Key").toStdString(), "key-1");
  EXPECT_EQ(sent.header("If-Match").toStdString(), "12");
  EXPECT_EQ(sent.header("X-Employee-Id").toStdString(), "emp-enqueued")
      << "not whoever is signed in at the replay";
  EXPECT_EQ(sent.body.toStdString(), R"({"status":"ready"})");
  EXPECT_EQ(server.requests().back().header("X-Employee-Id").toStdString(), "emp-now");
  EXPECT_TRUE(queue().empty());
}

TEST_F(OutboxTest, EntriesReplayOnlyToTheServerTheyWereMadeFor) {
  // The address stays the same and only the server id changes, so the id alone decides what may be
  // sent. Clearing the requests limits sentPaths() to what follows the latest connection.
  const auto connectTo = [&](const char* serverDeviceId) {
    container->read(connectionConfigProvider.notifier())
        .setState(ConnectionConfig{server.baseUrl().toString().toStdString(), serverDeviceId, "b-1",
                                   "till-1", std::nullopt, false});
    container->flush();
    server.clearRequests();
  };
  const auto sentPaths = [&] {
    std::string paths;
    for (const auto& r : server.requests()) paths += r.target.toStdString() + " ";
    return paths;
  };
  OutboxEntry older = patchEntry("1");
  older.serverDeviceId.reset();  // stored before entries named their server
  OutboxEntry elsewhere = patchEntry("3");
  elsewhere.serverDeviceId = "srv-2";
  // Stored directly, because enqueue() refuses an entry without a server, as the end of this test
  // checks.
  storeQueue(OutboxEntry::encodeList({older, patchEntry("2"), elsewhere}));
  api("/orders/1", PosAnswer::jsonText(409, R"({"detail":"stale"})"));
  api("/orders/2", PosAnswer::jsonText(200, "{}"));
  api("/orders/3", PosAnswer::jsonText(200, "{}"));
  connectTo("srv-1");  // the server saved at the start

  // Entry 1 is refused and stays with a count of 1, entry 2 succeeds and leaves, and entry 3 waits
  // for "srv-2". That leaves two stored entries.
  finish(outbox().retryAll());
  EXPECT_EQ(sentPaths(), "/api/v1/pos/orders/1 /api/v1/pos/orders/2 ");
  EXPECT_EQ(log.count(core::LogLevel::warning, kOutbox,
                      "1 outbox entries belong to another server and are kept aside, unsent"),
            1U);
  const auto stored = OutboxEntry::decodeList(*openPreferences()->getString(OutboxStore::kKey));
  ASSERT_EQ(stored.entries.size(), 2U) << "none is lost";
  EXPECT_EQ(stored.entries[0].serverDeviceId, "srv-1") << "the older entry is the saved server's";
  EXPECT_EQ(stored.entries[1], elsewhere);

  connectTo("srv-2");
  EXPECT_FALSE(finish(outbox().retry("entry-1"))) << "not sent to another server";
  finish(outbox().retryAll());
  EXPECT_EQ(sentPaths(), "/api/v1/pos/orders/3 ");
  ASSERT_EQ(queue().size(), 1U);
  EXPECT_EQ(queue()[0].id, "entry-1");
  EXPECT_EQ(queue()[0].retryCount, 1) << "kept aside, not marked";
  EXPECT_THROW(finish(outbox().enqueue(older)), std::invalid_argument)
      << "a new entry names its server";
}

TEST_F(OutboxTest, WithoutASavedConnectionEveryEntryIsMarkedAndAnUnknownIdFails) {
  finish(outbox().enqueue(patchEntry("1")));
  finish(outbox().enqueue(patchEntry("2")));
  finish(outbox().retryAll());
  for (const auto& entry : queue()) {
    EXPECT_EQ(entry.lastError, "API client not ready");
    EXPECT_EQ(entry.retryCount, 1);
  }
  // Caught by hand because the message is checked as well as the type.
  try {
    finish(outbox().retry("entry-7"));
    ADD_FAILURE() << "an id that is not queued";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Outbox entry not found: entry-7");
  }
}

TEST_F(OutboxTest, APassRunsEachTimeTheLinkBecomesConnected) {
  using S = WsConnectionStatus;
  struct Case {
    const char* name;
    std::vector<S> before;  // states before the trigger starts
    std::vector<S> after;
    size_t passes;
  };
  // Passes count the moves into connected, not the connected states: connected twice in a row
  // gives 1, a disconnect in between gives 2, and a link already up when the trigger starts gives
  // 1.
  const std::vector<Case> cases{
      {"connecting, connected, connected", {}, {S::connecting, S::connected, S::connected}, 1},
      {"connected, disconnected, connected", {}, {S::connected, S::disconnected, S::connected}, 2},
      {"connected when the trigger starts", {S::connected}, {S::connected, S::error}, 1},
  };
  saveConnection();
  // The refusal keeps the entry queued, so each pass sends exactly one request and requests can
  // stand for passes.
  api("/orders/1", PosAnswer::jsonText(409, R"({"detail":"stale"})"));
  finish(outbox().enqueue(patchEntry("1")));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StreamController<WsConnectionState> states;
    container = makeContainer(
        {wsConnectionStateProvider.overrideWith([&](Ref&) { return states.stream(); })});
    saveConnection();
    server.clearRequests();
    // Listened to before any state is added, so the states in `before` have a listener although
    // the trigger has not started.
    auto watched = container->listen(wsConnectionStateProvider, [](const auto&) {});
    for (const auto s : c.before) states.add({s, std::nullopt, 0});
    auto trigger = container->listen(outboxAutoRetryProvider, [](const auto&) {});
    for (const auto s : c.after) states.add({s, std::nullopt, 0});
    ASSERT_TRUE(server.waitForRequests(c.passes));
    finish(outbox().retryAll());  // lets every pass that was started end
    // The extra one is the explicit pass above. The second case expects 2 + 1 = 3, and a surplus
    // pass would make it 4.
    EXPECT_EQ(server.requests().size(), c.passes + 1);
  }
}

}  // namespace
}  // namespace cashier
