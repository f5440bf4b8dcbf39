// Opening a file: the pragmas, creation, the stored version, and the failed
// state that a bad file or an interrupted opening leaves.

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "local_db/tables/orders_table.h"
#include "local_db/tables/rooms_table.h"
#include "local_db/tests/db_test_fixture.h"

namespace local_db::testing {
namespace {

class Opening : public DbTest {
 protected:
  /// The state a finished opening must leave, seen from outside.
  void expectCompleteFile(const std::filesystem::path& path) {
    RawSqlite raw(path);
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), "39");
    EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT "
                         "LIKE 'sqlite\\_%' ESCAPE '\\'"),
              "39");
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT "
                         "NULL"),
              "36");
  }
};

TEST_F(Opening, TouchesNothingUntilTheFirstCallAndThenSetsThePragmas) {
  AppDatabase& db = open();
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_EQ(db.connection().state(), DatabaseConnection::State::constructed);

  const auto pragmas =
      db.run([](Session& s) {
          std::string out;
          for (auto sql : {SqlText("PRAGMA journal_mode;"), SqlText("PRAGMA synchronous;"),
                           SqlText("PRAGMA foreign_keys;"), SqlText("PRAGMA busy_timeout;"),
                           SqlText("PRAGMA temp_store;")}) {
            out += *readTextValue(s.customSelect(sql).at(0).value(0), "") + " ";
          }
          return out;
        }).get();
  EXPECT_EQ(pragmas, "wal 1 1 5000 2 ");
  EXPECT_EQ(db.connection().state(), DatabaseConnection::State::open);
  closeDb();
  expectCompleteFile(file());
}

// A crash or disk error at any statement of the first opening must leave a
// file that the next opening completes.
TEST_F(Opening, AFailureAtAnyStatementOfANewFileIsCompletedByTheNextOpening) {
  StatementProbe counting;
  openAt(m_dir.file("count.db"), counting.hook()).run([](Session&) {}).get();
  closeDb();
  const int statements = counting.count;
  ASSERT_GT(statements, 80);  // pragmas, 39 tables, 36 indexes, version, transaction

  for (int n = 1; n <= statements; ++n) {
    SCOPED_TRACE("failing statement " + std::to_string(n));
    const auto path = m_dir.file("crash" + std::to_string(n) + ".db");
    StatementProbe probe;
    probe.failAt = n;
    AppDatabase& db = openAt(path, probe.hook());
    EXPECT_NE(failureOf(db.run([](Session&) {})).find("injected failure"), std::string::npos);
    closeDb();
    if (std::filesystem::exists(path)) {
      RawSqlite raw(path);
      EXPECT_EQ(raw.scalar("PRAGMA user_version"), "0");
      EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master"), "0");
    }

    openAt(path).run([](Session&) {}).get();
    closeDb();
    expectCompleteFile(path);
  }
}

TEST_F(Opening, AFileAtVersionZeroWithPartOfTheSchemaIsCompleted) {
  {
    // What an interrupted first start of an earlier build could leave.
    RawSqlite raw(file());
    raw.exec(OrdersTable::instance().createTableSql());
    raw.exec("CREATE INDEX idx_orders_status ON orders(status)");
  }
  open().run([](Session&) {}).get();
  closeDb();
  expectCompleteFile(file());
}

TEST_F(Opening, StoredVersionsDecideBetweenCreationUpgradeAndNothing) {
  struct Case {
    int stored;
    std::string failure;  // empty: opens
    std::string versionAfter;
    std::vector<std::string> tablesAfter = {"outbox_entries"};
  };
  const std::vector<Case> cases = {
      {39, "", "39"},
      {40, "", "39"},
      {1000, "", "39"},
      // The steps rely on the first schema's tables; what they did is rolled back.
      {1, "no such table: orders", "1"},
      {38, "", "39", {"outbox_entries", "payment_method_options"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stored version " + std::to_string(c.stored));
    const auto path = m_dir.file("v" + std::to_string(c.stored) + ".db");
    {
      RawSqlite raw(path);
      raw.exec("CREATE TABLE outbox_entries (entity_type TEXT, entity_id TEXT)");
      raw.exec("PRAGMA user_version = " + std::to_string(c.stored));
    }
    AppDatabase& db = openAt(path);
    const std::string failure = failureOf(db.run([](Session&) {}));
    if (c.failure.empty()) {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
    closeDb();

    RawSqlite raw(path);
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), c.versionAfter);
    // Creation never ran, and of the upgrade only what the version lacks.
    EXPECT_EQ(raw.column("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
              c.tablesAfter);
    // idx_outbox_entity comes with every successful opening.
    EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'idx_outbox_entity'"),
              c.failure.empty() ? "1" : "0");
  }
}

TEST_F(Opening, TheUpgradeStepIsGivenTheStoredAndTheCurrentVersion) {
  {
    RawSqlite raw(file());
    raw.exec("PRAGMA user_version = 12");
  }
  MigrationStrategy migration = AppDatabase::standardMigration();
  std::vector<std::string> steps;
  migration.onCreate = [&](Session&) { steps.push_back("create"); };
  migration.onUpgrade = [&](Session& s, int from, int to) {
    steps.push_back("upgrade " + std::to_string(from) + " " + std::to_string(to));
    s.createTable(RoomsTable::instance());
  };
  migration.beforeOpen = [&](Session& s, const OpeningDetails& d) {
    steps.push_back("before open " + std::to_string(d.versionBefore) + " " +
                    std::to_string(d.versionNow) + (s.inTransaction() ? " in transaction" : ""));
  };
  open({}, migration).run([](Session&) {}).get();
  closeDb();
  EXPECT_EQ(steps, (std::vector<std::string>{"upgrade 12 39", "before open 12 39 in transaction"}));
  RawSqlite raw(file());
  EXPECT_EQ(raw.scalar("PRAGMA user_version"), "39");
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_master WHERE name = 'rooms'"), "1");
}

// A file that cannot be opened leaves the database failed: every call fails
// with the first error, nothing is retried and nothing crashes.
TEST_F(Opening, ABadFileFailsEveryCallWithTheFirstErrorWithoutRetrying) {
  struct Case {
    std::string what;
    std::function<std::filesystem::path()> prepare;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"garbage file",
       [&] {
         const auto path = m_dir.file("garbage.db");
         std::ofstream(path) << std::string(4096, 'x');
         return path;
       },
       "file is not a database"},
      {"missing folder", [&] { return m_dir.path() / "no" / "such" / "cashier.db"; },
       "unable to open database file"},
      {"read-only folder",
       [&] {
         const auto folder = m_dir.path() / "readonly";
         std::filesystem::create_directory(folder);
         std::filesystem::permissions(
             folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         return folder / "cashier.db";
       },
       "unable to open database file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = c.prepare();
    if (c.what == "read-only folder" && access(path.parent_path().c_str(), W_OK) == 0) {
      // Running as root, a folder is never read-only.
      continue;
    }
    StatementProbe probe;
    AppDatabase& db = openAt(path, probe.hook());
    const std::string first = failureOf(db.run([](Session&) {}));
    EXPECT_NE(first.find(c.error), std::string::npos) << first;
    const int statementsAfterFailure = probe.count;

    std::string watched;
    auto watch = db.watch(SelectQuery(db.orders()),
                          [&](Result<std::vector<OrderRow>> r) { watched = r.errorMessage(); });
    EXPECT_EQ(failureOf(db.select(SelectQuery(db.orders()))), first);
    EXPECT_EQ(failureOf(db.insert(OrdersCompanion::insert(
                  "o", "d", "dineIn", "draft", core::DateTime::local(2025, 1, 1),
                  core::DateTime::local(2025, 1, 1), "{}"))),
              first);
    EXPECT_EQ(failureOf(db.customStatement("DELETE FROM orders;")), first);
    m_executor.runPending();
    EXPECT_EQ(watched, first);
    EXPECT_EQ(probe.count, statementsAfterFailure);
    EXPECT_EQ(db.connection().state(), DatabaseConnection::State::failed);
    closeDb();
  }
}

TEST_F(Opening, AClosedDatabaseRefusesEveryLaterCall) {
  AppDatabase& db = open();
  auto queued = db.customSelect("SELECT 1 AS one;");
  db.close().get();
  EXPECT_EQ(queued.get().at(0).read<int64_t>("one"), 1);
  const std::string error = failureOf(db.select(SelectQuery(db.orders())));
  EXPECT_EQ(error, "the database is closed");
  EXPECT_EQ(db.connection().state(), DatabaseConnection::State::closed);
}

}  // namespace
}  // namespace local_db::testing
