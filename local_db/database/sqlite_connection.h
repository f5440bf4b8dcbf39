#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "local_db/database/result_row.h"
#include "local_db/database/sql_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace local_db {

/// One SQLite connection with a cache of prepared statements. Not thread-safe:
/// it lives on the database worker and is used only there.
class SqliteConnection {
 public:
  /// Called with the text of every statement just before it runs; whatever it
  /// throws fails that statement. Tests use it to see where and on which thread
  /// SQL runs, and to make a chosen statement fail.
  using StatementHook = std::function<void(std::string_view sql)>;

  /// Opens the file, creating it when absent. Throws SqliteException.
  SqliteConnection(const std::filesystem::path& file, StatementHook hook);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  /// Runs one statement with its bound values, stepping through any rows it
  /// gives; returns the number of rows it changed (0 for a read).
  int64_t execute(std::string_view sql, const SqlArgs& args = {});
  /// Runs one statement and collects the rows it gives.
  std::vector<ResultRow> query(std::string_view sql, const SqlArgs& args = {});

  /// A prepared statement from the cache, for running many times in a row.
  sqlite3_stmt* prepare(std::string_view sql);
  /// Binds `args` to a prepared statement, runs it to the end and resets it.
  int64_t run(sqlite3_stmt* statement, const SqlArgs& args);

  [[nodiscard]] int64_t lastInsertRowid() const;
  [[nodiscard]] bool inTransaction() const;

 private:
  void bindAll(sqlite3_stmt* statement, const SqlArgs& args);
  [[noreturn]] void throwError(int code, std::string_view sql);
  [[noreturn]] void failStep(sqlite3_stmt* statement, int code);
  void callHook(sqlite3_stmt* statement);

  sqlite3* m_db = nullptr;
  StatementHook m_hook;
  std::unordered_map<std::string, sqlite3_stmt*> m_statements;
};

}  // namespace local_db
