// The database as the application sees it: a provider over a real file, calls
// awaited in coroutines, watches carried by stream providers.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/db/db_future_await.h"
#include "cashier/core/db/db_watch_stream.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/stream_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"
#include "local_db/database/database_errors.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using Database = std::shared_ptr<local_db::AppDatabase>;
using Products = local_db::ProductsDao::Products;

// Apart from the id and the name built from it, the fields are fixed, so the tests can tell
// products apart by id alone: product("p1") is named "Osh p1".
core::Product product(const std::string& id) {
  core::Product p;
  p.id = id;
  p.deviceId = "dev1";
  p.name = "Osh " + id;
  p.price = 42000;
  p.categoryId = "c1";
  p.createdAt = core::DateTime::utc(2025, 3, 5, 9, 0, 0);
  p.updatedAt = p.createdAt;
  return p;
}

// The comma goes in front of an id once something is already there, so p1 and p2 give "p1,p2" and
// an empty list gives "".
std::string idsOf(const Products& products) {
  std::string out;
  for (const auto& p : products) out += (out.empty() ? "" : ",") + p.id;
  return out;
}

class DatabaseBridgeTest : public ::testing::Test {
 protected:
  // The folder lies two levels below the temporary directory, so a plain file at "data" is enough
  // to make it impossible to create, which the last test relies on.
  std::vector<Override> overrides() {
    return {databaseFolderProvider.overrideWithValue(m_dir.path() / "data" / "ravelt"),
            timerFactoryProvider.overrideWithValue(m_timers)};
  }
  // EXPECT records a failed open with its error text but does not end the test, so a failed open
  // gives null here and the first test asserts the pointer before using it.
  Database openedIn(ProviderContainer& container) {
    const auto db = container.read(databaseProvider);
    EXPECT_TRUE(db.hasValue()) << db.errorText();
    return db.hasValue() ? *db.value() : nullptr;
  }

  test_support::TempDir m_dir;
  // Declared before m_timers, whose initializer uses it: members are initialized in order of
  // declaration and destroyed in reverse.
  test_support::FakeClock m_clock;
  std::shared_ptr<FakeTimerFactory> m_timers = std::make_shared<FakeTimerFactory>(m_clock);
};

using Rows = local_db::DbFuture<std::vector<local_db::ResultRow>>;

// Keeps the number of rows its co_await gave, or the error it threw there.
QCoro::Task<> awaitRows(Rows call, std::optional<std::string>& outcome) {
  // The outcome is a reference used again after the suspension, so the caller's optional must live
  // until the coroutine ends. The call is a by-value parameter and lives in the coroutine's own
  // frame.
  try {
    const auto rows = co_await std::move(call);
    outcome = "rows " + std::to_string(rows.size());
  } catch (const local_db::DatabaseException& e) {
    outcome = std::string("database error: ") + e.what();
  }
}

TEST_F(DatabaseBridgeTest, AnAwaitedCallGivesItsValueOrThrowsItsErrorAtTheAwaitOnALaterTurn) {
  ProviderContainer container(overrides());
  const Database db = openedIn(container);
  ASSERT_TRUE(db);
  EXPECT_EQ(&db->clock(), &m_clock) << "the database stamps times with the fake clock";
  struct Case {
    local_db::SqlText sql;
    std::string expected;
  };
  // The values 1 and 2 differ, so UNION keeps both rows. The second query fails inside SQLite, and
  // the expected text also carries the statement that was running.
  const Case cases[] = {
      {"SELECT 1 UNION SELECT 2;", "rows 2"},
      {"SELECT * FROM nowhere;",
       "database error: SQLite error 1: no such table: nowhere (while running: SELECT * FROM "
       "nowhere;)"},
  };
  for (const auto& [sql, expected] : cases) {
    SCOPED_TRACE(sql.text());
    std::optional<std::string> outcome;
    // A QCoro task starts at once and runs to its end even when the returned object is dropped, so
    // the filled outcome is the sign that it has finished.
    awaitRows(db->customSelect(sql), outcome);
    // Nothing has run the event loop since the call, so an outcome at this point would mean that
    // the coroutine went on synchronously.
    EXPECT_FALSE(outcome.has_value()) << "resumed inside the call";
    ASSERT_TRUE(test_support::waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, expected);
  }
}

// A notifier's method awaits the database like any coroutine.
class RowCount : public Notifier<int> {
 public:
  // The database is taken by value, so the coroutine's frame holds it until the rows have arrived.
  QCoro::Task<> load(Database db) {
    const auto rows = co_await db->customSelect("SELECT 1 UNION SELECT 2 UNION SELECT 3;");
    // This runs after the await and uses the notifier itself, which must therefore still exist; in
    // the test the container outlives the wait.
    setState(static_cast<int>(rows.size()));
  }

 protected:
  int build() override { return 0; }
};

TEST_F(DatabaseBridgeTest, ANotifierMethodAwaitsACall) {
  const NotifierProvider<RowCount> rowCountProvider("rowCountProvider");
  ProviderContainer container(overrides());
  spawn(container.read(rowCountProvider.notifier()).load(openedIn(container)));
  // build() gives 0, so reading 3 shows that load() resumed and counted the three rows.
  EXPECT_TRUE(test_support::waitUntil([&] { return container.read(rowCountProvider) == 3; }));
}

TEST_F(DatabaseBridgeTest, AStreamProviderCarriesAWatchAndReleasesItWithItsLastListener) {
  // Held by the watch's listener alone: it goes when nothing holds the listener.
  std::weak_ptr<int> listenerAlive;
  const StreamProvider<Products> cachedProductsProvider(
      "cachedProductsProvider",
      [&listenerAlive](Ref& ref) {
        const auto db = ref.watch(databaseProvider);
        // The value is dereferenced below, so a database that is still missing or has failed ends
        // in a default-constructed stream instead.
        if (!db.hasValue()) return Stream<Products>();
        return watchStream<Products>([db = *db.value(), &listenerAlive](auto listener) {
          // The local pointer ends with this function and leaves the callback's copy as the owner.
          // A further start of the watch would point listenerAlive at a new token.
          auto token = std::make_shared<int>(0);
          listenerAlive = token;
          return db->productsDao().watchAll(
              [listener = std::move(listener), token](auto result) { listener(result); });
        });
      },
      {.autoDispose = true});
  ProviderContainer container(overrides());
  const Database db = openedIn(container);
  std::vector<std::string> seen;
  auto sub = container.listen(cachedProductsProvider, [&](const AsyncValue<Products>& v) {
    // Loading and errors are sorted out before the value is dereferenced. An empty table is
    // recorded as "", which still counts as an entry in `seen`.
    seen.push_back(v.isLoading() ? "loading" : v.hasError() ? v.errorText() : idsOf(*v.value()));
  });
  // The first answer must arrive before the write. Otherwise the first read could already contain
  // p1 and p2, and the empty entry expected below would be missing.
  ASSERT_TRUE(test_support::waitUntil([&] { return !seen.empty(); }));
  db->productsDao().replaceAll(Products{product("p1"), product("p2")}).get();
  ASSERT_TRUE(test_support::waitUntil([&] { return seen.size() == 2; }));
  EXPECT_EQ(seen, (std::vector<std::string>{"", "p1,p2"}));
  EXPECT_FALSE(listenerAlive.expired());

  sub.close();
  // The provider is autoDispose and has just lost its listener; its removal is checked after the
  // flush.
  container.flush();
  EXPECT_FALSE(container.contains(cachedProductsProvider));
  EXPECT_TRUE(listenerAlive.expired()) << "released with the provider";
  db->productsDao().replaceAll(Products{product("p3")}).get();
  db->run([](local_db::Session&) {}).get();  // the watchers of that write had their turn
  // A delivery still posted to this thread would run here and add "p3" as a third entry, so the
  // size is compared afterwards.
  QCoreApplication::processEvents();
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(DatabaseBridgeTest, TheDatabaseClosesAfterItsDependantsAndItsAnswersStillArrive) {
  std::optional<std::string> lastCall;
  std::optional<std::string> afterClose;
  const Provider<int> syncProvider("syncProvider", [&](Ref& ref) {
    const Database db = *ref.watch(databaseProvider).value();
    // A dependant that calls the database as it goes: the call is queued
    // before the close.
    ref.onDispose([db, &lastCall] { awaitRows(db->customSelect("SELECT 'saved';"), lastCall); });
    return 0;
  });
  // Declared outside the block so that the database object outlives the container and can still be
  // called after the close.
  Database db;
  {
    ProviderContainer container(overrides());
    (void)container.read(syncProvider);
    db = openedIn(container);
  }
  // customSelect() is evaluated before awaitRows() is entered, outside its try block. The recorded
  // text therefore shows that the refusal comes through the await and is not thrown by the call
  // itself.
  awaitRows(db->customSelect("SELECT 1;"), afterClose);
  db.reset();  // the last holder: the worker finishes the queue and stops
  ASSERT_TRUE(test_support::waitUntil([&] { return lastCall && afterClose; }));
  EXPECT_EQ(*lastCall, "rows 1");
  EXPECT_EQ(*afterClose, "database error: the database is closed");
}

TEST_F(DatabaseBridgeTest, AFolderThatCannotBeMadeIsTheProvidersError) {
  { std::ofstream(m_dir.file("data")) << "a file where the folder should be"; }
  ProviderContainer container(overrides());
  // The read does not throw: the failure to create the folder is carried in the returned value as
  // its error.
  const auto db = container.read(databaseProvider);
  EXPECT_TRUE(db.hasError());
  EXPECT_FALSE(db.hasValue());
}

}  // namespace
}  // namespace cashier
