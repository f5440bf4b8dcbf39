// First: it brings the menu records in before any Qt header.
#include "cashier/features/pos/providers/menu_repository_provider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "test_support/uuid_text.h"

using namespace std::chrono_literals;
using Fault = test_support::PosAnswer::Fault;

namespace cashier {
namespace {

// A repository provider, read as what it holds.
struct RepositoryProvider {
  const char* name;
  // Held as shared_ptr<const void>, so that one check can compare repositories of unrelated
  // classes by address; null means there is no repository.
  std::function<std::shared_ptr<const void>(ProviderContainer&)> read;
};

// Takes one container through its states in turn: no config, a config, another address, a reopened
// database, no config again. A second container then gets a folder that cannot be made. The order
// matters, as each step compares with the repository of the step before.
void expectRepositoryOnlyWithAClientAndAnOpenDatabase(const RepositoryProvider& provider) {
  test_support::TempDir dir;
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  const auto containerWith = [&](const std::filesystem::path& dataFolder) {
    return std::make_unique<ProviderContainer>(std::vector<Override>{
        databaseFolderProvider.overrideWithValue(dataFolder),
        timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
    });
  };
  const auto container = containerWith(dir.path() / "data");
  // Asks the container again on each call, so a check sees the present repository and not one kept
  // from before.
  const auto repository = [&] { return provider.read(*container); };
  // Flushes after the change, so that what depends on the config is brought up to date before the
  // next read.
  const auto link = [&](std::optional<ConnectionConfig> config) {
    container->read(connectionConfigProvider.notifier()).setState(std::move(config));
    container->flush();
  };
  const ConnectionConfig config{"http://127.0.0.1:9", "srv-1", "b-1", "till-1",
                                std::nullopt,         false};

  EXPECT_EQ(repository(), nullptr) << "no server saved";
  link(config);
  // The database opens in the background, so the repository is waited for here. After the move to
  // another address below it is read at once, since the database is already open by then.
  ASSERT_TRUE(test_support::waitUntil([&] { return repository() != nullptr; }))
      << "once the database has opened";
  // Keeping `first` and `second` alive also keeps their addresses taken, so a new repository
  // cannot land on an old address and look like the same one.
  const auto first = repository();

  ConnectionConfig moved = config;
  moved.baseUrl = "http://127.0.0.1:10";
  link(moved);
  const auto second = repository();
  EXPECT_NE(second, nullptr);
  EXPECT_NE(second, first) << "a new client, a new repository";

  container->invalidate(databaseProvider);
  container->flush();
  // The repository may be null while the database opens again, so the wait asks for one that is
  // both present and different; a bare inequality would already be met by null.
  ASSERT_TRUE(test_support::waitUntil([&] { return repository() && repository() != second; }))
      << "a database opened again, a new repository";

  link(std::nullopt);
  EXPECT_EQ(repository(), nullptr);

  { std::ofstream(dir.file("blocked")) << "a file where the folder should be"; }
  // The parent of this data folder is a regular file, so the folder cannot be created and opening
  // the database must fail.
  const auto failing = containerWith(dir.path() / "blocked" / "data");
  failing->read(connectionConfigProvider.notifier()).setState(config);
  failing->flush();
  EXPECT_TRUE(failing->read(databaseProvider).hasError());
  // The config is set in this container, so the missing repository is owed to the database and not
  // to a missing client.
  EXPECT_EQ(provider.read(*failing), nullptr) << "a database that cannot open";
}

TEST(RepositoryProviders, ARepositoryOnlyWithAClientAndAnOpenDatabaseAndANewOneForEither) {
  const RepositoryProvider providers[] = {
      {"orders",
       [](ProviderContainer& c) -> std::shared_ptr<const void> {
         return c.read(ordersRepositoryProvider);
       }},
      {"menu",
       [](ProviderContainer& c) -> std::shared_ptr<const void> {
         return c.read(menuRepositoryProvider);
       }},
  };
  for (const RepositoryProvider& provider : providers) {
    // Both providers run through the same assertions, so the trace is what tells which of them
    // failed.
    SCOPED_TRACE(provider.name);
    expectRepositoryOnlyWithAClientAndAnOpenDatabase(provider);
  }
}

// The capturing PATCHes, each as the repository is asked for it.
struct CapturedPatch {
  const char* name;
  const char* path;
  // Takes the repository as an argument because the list is built once and outlives each test's
  // own repository.
  std::function<QCoro::Task<Result<VersionedOrder>>(OrdersRepository&)> call;
};

const std::vector<CapturedPatch>& capturedPatches() {
  // Each call starts from version 4, which must come back as the If-Match header of the kept
  // entry. Only `items` brings a key of its own; for the others the key is made on the way.
  static const std::vector<CapturedPatch> patches = {
      {"items", "/orders/o1/items", [](auto& r) { return r.patchItems("o1", 4, {}, "key-1"); }},
      {"notes", "/orders/o1/notes", [](auto& r) { return r.patchNotes("o1", 4, "n"); }},
      {"customer", "/orders/o1/customer", [](auto& r) { return r.patchCustomer("o1", 4, {}); }},
      {"waiter", "/orders/o1/waiter", [](auto& r) { return r.patchWaiter("o1", 4, "w1"); }},
      {"table", "/orders/o1/table", [](auto& r) { return r.patchTable("o1", 4, {}); }},
      {"status", "/orders/o1/status",
       [](auto& r) { return r.patchStatus("o1", 4, core::OrderStatus::ready); }},
      {"label", "/orders/o1/label",
       [](auto& r) { return r.updateLabel("o1", 4, "Hisob 2", "e1"); }},
  };
  return patches;
}

struct NetworkFault {
  const char* name;
  PosAnswer answer;
  std::chrono::seconds wait;  // virtual time until the client gives up
};

const std::vector<NetworkFault>& networkFaults() {
  // Three ways to lose a change: an error status, an answer that stops after its head, and a
  // broken connection. The stalled one carries status 200, so the missing body alone makes it
  // fail, and only once virtual time has moved on by 31 seconds.
  static const std::vector<NetworkFault> faults = {
      {"503", PosAnswer::jsonText(503, R"({"detail": "down"})"), 0s},
      {"time-out", PosAnswer::jsonText(200, "null").withFault(Fault::stallAfterHead), 31s},
      {"reset", PosAnswer::failing(Fault::reset), 0s},
  };
  return faults;
}

// The repository as the provider makes it, over the same client and database
// file, handing what the network lost to the real outbox.
class OrdersOfflineTest : public OrdersTest {
 protected:
  void SetUp() override {
    // The base builds a repository that collects into `outbox`. It is replaced below, so in this
    // suite the kept entries are read through `queue` and the base's vector stays empty.
    OrdersTest::SetUp();
    // Overriding with the fixture's own client and database keeps the server double's routes and
    // `stored` valid for the provider's repository too.
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        apiClientProvider.overrideWithValue(client),
        databaseProvider.overrideWithValue(db),
        preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
            std::make_shared<CrashSafePrefsStore>([d = dir.path() / "prefs"] { return d; }))),
        timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
    });
    repo = container->read(ordersRepositoryProvider);
    ASSERT_NE(repo, nullptr);
  }

  std::vector<OutboxEntry> queue() {
    // An outbox with no value yet reads as an empty one, so an empty result alone does not tell
    // the two apart.
    return container->read(outboxProvider).value().value_or(std::vector<OutboxEntry>{});
  }

  template <typename T>
  Result<T> failWith(const NetworkFault& fault, QCoro::Task<Result<T>> call) {
    // Drops the routes and requests of the pass before, so that the catch-all below is what
    // answers and the wait for one request cannot be met by an old one.
    server.clearRoutes();
    server.clearRequests();
    server.routeWhen([](const PosRequest&) { return true; }).answer(fault.answer);
    // Started without being awaited, so that the test can move the clock while the exchange is
    // still under way.
    auto running = test_support::startTask(std::move(call));
    if (fault.wait > 0s) {
      EXPECT_TRUE(server.waitForRequests(1));
      // Once the request is out, one of the exchange's time-outs is armed and
      // every one of them is shorter than the wait. Time moves once only: the
      // failed call stamps its outbox entry and is still storing it on the
      // writer thread, and a second move would leave the stamp behind.
      timers->advance(fault.wait);
    }
    // The limit of ten seconds is real time, not the virtual clock's. It also covers the writing
    // of the outbox entry, which happens before the call ends.
    EXPECT_TRUE(test_support::waitUntil([&] { return running->done; }, 10s));
    // A call still running at the limit has no value to read, so it is turned into a failure that
    // is no NetworkFailure and the caller's check reports it.
    if (!running->value) return UnknownFailure("the call never ended", nullptr);
    return std::move(*running->value);
  }

  std::unique_ptr<ProviderContainer> container;
};

// Runs seven patches through three faults, 21 passes in all, and compares the kept entry with the
// request the server really received, not with a body written out by hand.
TEST_F(OrdersOfflineTest, AChangeLostToTheNetworkIsKeptOnceForReplayAndStillReportedAsFailed) {
  client->setEmployeeId("emp-7");
  for (const auto& patch : capturedPatches()) {
    for (const auto& fault : networkFaults()) {
      SCOPED_TRACE(std::string(patch.name) + ", " + fault.name);
      // Each pass starts from an empty outbox, or the count of one below would include the entry
      // of the pass before.
      finish(container->read(outboxProvider.notifier()).clear());
      const std::string line =
          "enqueued Order patch (" + std::string(patch.path) + ") (PATCH " + patch.path + ")";
      // The log goes on growing through the test and the same line comes once for each fault, so
      // the check is for one more than before. For notes the line reads "enqueued Order patch
      // (/orders/o1/notes) (PATCH /orders/o1/notes)".
      const size_t linesBefore = log.count(core::LogLevel::info, "cashier.outbox", line);
      const auto result = failWith(fault, patch.call(*repo));
      EXPECT_NE(result.failureAs<NetworkFailure>(), nullptr) << result.failure().toString();
      const auto kept = queue();
      ASSERT_EQ(kept.size(), 1U) << "stored before the call returned";
      ASSERT_FALSE(server.requests().empty());
      const PosRequest& sent = server.requests().back();
      const OutboxEntry& entry = kept.front();
      EXPECT_TRUE(test_support::isUuidV4(entry.id));
      EXPECT_EQ(entry.method, "PATCH");
      EXPECT_EQ(entry.path, patch.path);
      EXPECT_EQ(entry.bodyJson, sent.body.toStdString());
      EXPECT_EQ(entry.headers, (core::TextMap{{"If-Match", "4"}}));
      // The key kept is the one already sent. After a time-out the server may have taken the
      // change, and the same key lets it recognise the replay as a repeat.
      EXPECT_EQ(entry.idempotencyKey, sent.header("Idempotency-Key").toStdString());
      if (std::string(patch.name) == "items") {
        EXPECT_EQ(entry.idempotencyKey, "key-1") << "the caller's key when it gave one";
      }
      // Holds for the time-out too, where the clock moved 31 seconds during the call: the entry is
      // stamped when the call fails, not when it begins.
      EXPECT_EQ(entry.createdAt, clock.now());
      EXPECT_EQ(entry.retryCount, 0);
      EXPECT_EQ(entry.summary, std::string("Order patch (") + patch.path + ")");
      EXPECT_EQ(entry.serverDeviceId, "srv-1") << "replayed to the server it was made for";
      EXPECT_EQ(entry.employeeId, "emp-7") << "and in the name of who made it";
      EXPECT_EQ(log.count(core::LogLevel::info, "cashier.outbox", line), linesBefore + 1);
    }
  }
  // None of the answers carried an order, so the local table has gained nothing from the failed
  // changes.
  EXPECT_FALSE(stored("o1").has_value());
}

TEST_F(OrdersOfflineTest, AChangeTheDiskDoesNotTakeIsToldAsNotQueued) {
  // Comes before the folder blocks the file, so that the patch is what meets the failing save.
  finish(container->read(outboxProvider.notifier()).clear());
  // Every save of the preferences fails while a folder stands in the place
  // of their temporary file.
  std::filesystem::create_directories(dir.path() / "prefs" / "shared_preferences.json.tmp");
  const auto result = failWith(networkFaults().front(), repo->patchNotes("o1", 4, "n"));
  EXPECT_NE(result.failureAs<NetworkFailure>(), nullptr) << result.failure().toString();
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.orders",
                      "outbox enqueue failed: the outbox could not be written to disk"),
            1U);
  // The text stops after "enqueued ", so it covers the line of whatever entry might have been
  // reported as stored.
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.outbox", "enqueued "), 0U);
  EXPECT_EQ(queue().size(), 1U) << "kept in memory until a save takes it";
}

TEST_F(OrdersOfflineTest, OnlineOnlyCallsAndRefusedChangesKeepNothing) {
  const auto& outage = networkFaults().front();
  struct Case {
    const char* name;
    NetworkFault fault;
    // Returns text through `outcome`, so that calls with different result types fit in one table.
    std::function<QCoro::Task<std::string>()> call;
    const char* failure;
  };
  // An answer of 412 means the server was reached and refused the change. The same patch is kept
  // when the network loses it, so this case shows that the kind of failure decides.
  const NetworkFault stale{
      "412", PosAnswer::jsonText(412, R"({"detail": "stale", "currentVersion": 6})"), 0s};
  const std::vector<Case> cases = {
      {"a stale version", stale, [&] { return outcome(repo->patchNotes("o1", 4, "n")); },
       "VersionConflictFailure(stale)"},
      {"guests", outage, [&] { return outcome(repo->patchGuests("o1", 4, 2)); },
       "NetworkFailure(HTTP 503)"},
      {"create", outage, [&] { return outcome(repo->createOrder({})); },
       "NetworkFailure(HTTP 503)"},
      {"fire", outage, [&] { return outcome(repo->fireItems("o1")); }, "NetworkFailure(HTTP 503)"},
      {"lock", outage, [&] { return outcome(repo->acquireLock("o1")); },
       "NetworkFailure(HTTP 503)"},
      {"heartbeat", outage, [&] { return outcome(repo->heartbeatLock("o1")); },
       "NetworkFailure(HTTP 503)"},
      {"release", outage, [&] { return outcome(repo->releaseLock("o1")); },
       "NetworkFailure(HTTP 503)"},
      {"return", outage,
       [&] { return outcome(repo->createReturn({.orderId = "o1", .returnId = "r1"})); },
       "NetworkFailure(HTTP 503)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.routeWhen([](const PosRequest&) { return true; }).answer(c.fault.answer);
    EXPECT_EQ(finish(c.call()), c.failure);
  }
  // Looked at once after the loop: an entry kept by any one of the cases would still be there.
  EXPECT_TRUE(queue().empty());
  EXPECT_FALSE(stored("o1").has_value());
}

}  // namespace
}  // namespace cashier
