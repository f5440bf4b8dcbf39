#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "local_db/database/app_database.h"
#include "local_db/database/database_connection.h"
#include "local_db/database/database_errors.h"
#include "test_support/fake_clock.h"
#include "test_support/manual_executor.h"
#include "test_support/temp_dir.h"

struct sqlite3;

namespace local_db::testing {

/// A second, plain connection to a database file, for setting files up and
/// looking into them behind the layer's back.
class RawSqlite {
 public:
  explicit RawSqlite(const std::filesystem::path& file);
  ~RawSqlite();
  RawSqlite(const RawSqlite&) = delete;
  RawSqlite& operator=(const RawSqlite&) = delete;

  /// Runs one or more statements; throws std::runtime_error with SQLite's message.
  void exec(const std::string& sql);
  /// The first column of every row, as text ("NULL" for NULL).
  std::vector<std::string> column(const std::string& sql);
  /// Every row, its columns as text joined by "|".
  std::vector<std::string> rows(const std::string& sql);
  std::string scalar(const std::string& sql);

 private:
  sqlite3* m_db = nullptr;
};

/// Counts statements and can make a chosen one fail, as a crash or a disk
/// error would.
struct StatementProbe {
  std::atomic<int> count{0};
  std::atomic<int> failAt{0};  // 1-based; 0 fails none
  SqliteConnection::StatementHook hook() {
    return [this](std::string_view) {
      const int n = ++count;
      if (n == failAt) throw SqliteException(10, 10, "injected failure", {});
    };
  }
};

/// A real database file in a fresh folder, opened through the layer, with a
/// manual executor for the results and a fake clock for its "now".
class DbTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return m_dir.file("cashier.db"); }

  AppDatabase& open(SqliteConnection::StatementHook hook = {},
                    MigrationStrategy migration = AppDatabase::standardMigration());
  AppDatabase& openAt(const std::filesystem::path& file, SqliteConnection::StatementHook hook = {},
                      MigrationStrategy migration = AppDatabase::standardMigration());
  void closeDb() { m_db.reset(); }
  /// Waits until the worker has run everything queued before this call.
  void drainWorker();
  /// Runs what the worker has queued and delivers what it posted.
  void settle() {
    drainWorker();
    m_executor.runPending();
  }

  test_support::TempDir m_dir;
  test_support::ManualExecutor m_executor;
  test_support::FakeClock m_clock;
  std::unique_ptr<AppDatabase> m_db;
};

/// The message of the exception a call failed with, or "" when it succeeded.
template <class T>
std::string failureOf(DbFuture<T> future) {
  return future.wait().errorMessage();
}

}  // namespace local_db::testing
