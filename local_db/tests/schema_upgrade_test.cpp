// Upgrading files of every earlier version: the schema they end with, the order
// of the steps, and files that a failure or an earlier build left half done.

#include <gtest/gtest.h>

#include "core/utils/logger.h"
#include "local_db/migrations/schema_upgrade.h"
#include "local_db/tests/db_test_fixture.h"
#include "local_db/tests/upgrade_checks.h"
#include "test_support/old_schema_file.h"

namespace local_db::testing {
namespace {

class SchemaUpgrade : public DbTest {
 protected:
  /// Opens `path` through the layer, waits for the opening and closes it again;
  /// gives the failure message, or "" when it opened.
  std::string openOnce(const std::filesystem::path& path, SqliteConnection::StatementHook hook = {},
                       MigrationStrategy migration = AppDatabase::standardMigration()) {
    const std::string failure =
        failureOf(openAt(path, std::move(hook), std::move(migration)).run([](Session&) {}));
    closeDb();
    return failure;
  }

  /// The upgrade as the opening sequence runs it, noting the steps that ran.
  MigrationStrategy recordingMigration(std::vector<int>& ran) {
    MigrationStrategy migration = AppDatabase::standardMigration();
    migration.onUpgrade = [&ran](Session& s, int from, int to) {
      ran = upgradeSchema(s, from, to);
    };
    return migration;
  }

  void expectCompleteUpgradeFrom(const std::filesystem::path& path, int version, int64_t nowFrom) {
    RawSqlite raw(path);
    EXPECT_EQ(raw.scalar("PRAGMA user_version"), "39");
    EXPECT_EQ(shapeOf(path), shapeAfterUpgradeFrom(version));
    expectUpgradedSeedRows(path, version, nowFrom, secondsNow());
  }
};

class FromEveryVersion : public SchemaUpgrade, public ::testing::WithParamInterface<int> {};

TEST_P(FromEveryVersion, EndsWithTheSchemaOfANewFileAndTheSeededDataRewritten) {
  const int version = GetParam();
  writeSeededFile(file(), version);
  const int64_t start = secondsNow();
  core::ScopedLogCapture log;
  ASSERT_EQ(openOnce(file()), "");
  expectCompleteUpgradeFrom(file(), version, start);

  // Unreadable restaurant tables keep their JSON and are named in a warning.
  for (const char* id : {"t-broken", "t-no-section", "t-bad-number"}) {
    EXPECT_EQ(log.count(core::LogLevel::warning, "local_db.migrations", id), version < 26 ? 1U : 0U)
        << id;
  }
}

INSTANTIATE_TEST_SUITE_P(OldFiles, FromEveryVersion, ::testing::Range(1, 39),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Version" + std::to_string(info.param);
                         });

TEST_F(SchemaUpgrade, RunsTheStepsAboveTheStoredVersionInTheirFixedOrder) {
  const std::vector<int> fullOrder = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 38,
                                      14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 25,
                                      32, 31, 30, 29, 28, 27, 33, 34, 35, 36, 39, 37};
  EXPECT_EQ(upgradeStepOrder(), fullOrder);

  for (int version = 1; version <= 38; ++version) {
    SCOPED_TRACE("from version " + std::to_string(version));
    const auto path = m_dir.file("v" + std::to_string(version) + ".db");
    OldSchemaFile old(path, version);
    std::vector<int> ran;
    ASSERT_EQ(openOnce(path, {}, recordingMigration(ran)), "");
    std::vector<int> expected;
    for (int step : fullOrder) {
      if (step > version) expected.push_back(step);
    }
    EXPECT_EQ(ran, expected);
    if (version == 1) {
      EXPECT_EQ(ran, fullOrder);
    } else if (version == 37) {
      EXPECT_EQ(ran, (std::vector<int>{38, 39}));
    }
  }
}

// A rollback to this build must still open a file of a later one.
TEST_F(SchemaUpgrade, AFileFromALaterBuildRunsNoStepAndIsStoredAsThisVersion) {
  ASSERT_EQ(openOnce(file()), "");
  {
    RawSqlite raw(file());
    raw.exec(
        "INSERT INTO outbox_entries (entity_type, entity_id, operation, payload, created_at, "
        "attempts) VALUES ('order', 'o-1', 'update', '{}', 1700000000123, 30)");
    raw.exec("PRAGMA user_version = 45");
  }
  const std::vector<std::string> rowsBefore = dumpRows(file());
  core::ScopedLogCapture log;
  std::vector<int> ran = {-1};
  ASSERT_EQ(openOnce(file(), {}, recordingMigration(ran)), "");

  EXPECT_EQ(ran, std::vector<int>{});
  EXPECT_EQ(dumpRows(file()), rowsBefore);
  EXPECT_EQ(RawSqlite(file()).scalar("PRAGMA user_version"), "39");
  std::vector<std::string> warnings;
  for (const auto& record : log.records()) {
    if (record.level == core::LogLevel::warning) warnings.push_back(record.message);
  }
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_NE(warnings.front().find("45"), std::string::npos) << warnings.front();
  EXPECT_NE(warnings.front().find("39"), std::string::npos) << warnings.front();
}

// The whole upgrade and the version stamp are one transaction: a crash or disk
// error at any statement leaves the old file, and the next start upgrades it.
TEST_F(SchemaUpgrade, AFailureAtAnyStatementLeavesTheOldFileForTheNextOpening) {
  const auto seeded = m_dir.file("seeded-v1.db");
  writeSeededFile(seeded, 1);
  const auto rowsBefore = dumpRows(seeded);
  const auto shapeBefore = shapeOf(seeded);

  StatementProbe counting;
  const auto counted = m_dir.file("counted.db");
  std::filesystem::copy_file(seeded, counted);
  ASSERT_EQ(openOnce(counted, counting.hook()), "");
  const int statements = counting.count;
  ASSERT_GT(statements, 150);

  for (int n = 1; n <= statements; ++n) {
    SCOPED_TRACE("failing statement " + std::to_string(n));
    const auto path = m_dir.file("crash" + std::to_string(n) + ".db");
    std::filesystem::copy_file(seeded, path);
    StatementProbe probe;
    probe.failAt = n;
    EXPECT_NE(openOnce(path, probe.hook()).find("injected failure"), std::string::npos);
    EXPECT_EQ(RawSqlite(path).scalar("PRAGMA user_version"), "1");
    EXPECT_EQ(shapeOf(path), shapeBefore);
    EXPECT_EQ(dumpRows(path), rowsBefore);

    const int64_t start = secondsNow();
    ASSERT_EQ(openOnce(path), "");
    expectCompleteUpgradeFrom(path, 1, start);
    std::filesystem::remove(path);
  }
}

// An earlier build ran the steps without a transaction, so a start cut short
// left some of them done at the old version; steps 2 to 12 then met their own
// columns again. Whatever statement it stopped at, this build completes the file.
TEST_F(SchemaUpgrade, AFileHalfUpgradedWithoutATransactionIsCompleted) {
  const auto seeded = m_dir.file("seeded-v1.db");
  writeSeededFile(seeded, 1);

  // Every statement commits by itself here; syncing each to disk would only
  // make the test slow.
  const auto halfUpgrade = [](const std::filesystem::path& path, StatementProbe& probe) {
    bool counting = false;
    SqliteConnection connection(path, [&, hook = probe.hook()](std::string_view sql) {
      if (counting) hook(sql);
    });
    connection.execute("PRAGMA synchronous = OFF;");
    counting = true;
    Session session(connection);
    upgradeSchema(session, 1, 39);
  };
  StatementProbe counting;
  const auto counted = m_dir.file("counted.db");
  std::filesystem::copy_file(seeded, counted);
  halfUpgrade(counted, counting);
  const int statements = counting.count;
  ASSERT_GT(statements, 150);

  for (int n = 1; n <= statements; ++n) {
    SCOPED_TRACE("stopped at statement " + std::to_string(n));
    const auto path = m_dir.file("half" + std::to_string(n) + ".db");
    std::filesystem::copy_file(seeded, path);
    const int64_t start = secondsNow();
    StatementProbe probe;
    probe.failAt = n;
    EXPECT_THROW(halfUpgrade(path, probe), SqliteException);
    ASSERT_EQ(openOnce(path), "");
    expectCompleteUpgradeFrom(path, 1, start);
    std::filesystem::remove(path);
  }
}

}  // namespace
}  // namespace local_db::testing
