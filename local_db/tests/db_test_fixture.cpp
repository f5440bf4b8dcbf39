#include "local_db/tests/db_test_fixture.h"

#include <sqlite3.h>

#include <stdexcept>

namespace local_db::testing {

RawSqlite::RawSqlite(const std::filesystem::path& file) {
  if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(m_db);
    sqlite3_close(m_db);
    throw std::runtime_error(message);
  }
  sqlite3_busy_timeout(m_db, 5000);
}

RawSqlite::~RawSqlite() {
  sqlite3_close(m_db);
}

void RawSqlite::exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

std::vector<std::string> RawSqlite::rows(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sqlite3_errmsg(m_db));
  }
  std::vector<std::string> out;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::string row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
      if (i > 0) row += '|';
      const auto* text = sqlite3_column_text(statement, i);
      row += text != nullptr ? reinterpret_cast<const char*>(text) : "NULL";
    }
    out.push_back(row);
  }
  const std::string message = sqlite3_errmsg(m_db);
  sqlite3_finalize(statement);
  if (rc != SQLITE_DONE) throw std::runtime_error(message);
  return out;
}

std::vector<std::string> RawSqlite::column(const std::string& sql) {
  std::vector<std::string> out;
  for (const auto& row : rows(sql)) out.push_back(row.substr(0, row.find('|')));
  return out;
}

std::string RawSqlite::scalar(const std::string& sql) {
  const auto values = column(sql);
  return values.empty() ? std::string() : values.front();
}

AppDatabase& DbTest::open(SqliteConnection::StatementHook hook, MigrationStrategy migration) {
  return openAt(file(), std::move(hook), std::move(migration));
}

AppDatabase& DbTest::openAt(const std::filesystem::path& file, SqliteConnection::StatementHook hook,
                            MigrationStrategy migration) {
  m_db.reset();
  auto connection = std::make_unique<DatabaseConnection>(
      DatabaseConnection::Options{file, &m_executor, std::move(hook)});
  m_db = std::make_unique<AppDatabase>(std::move(connection), std::move(migration), m_clock);
  return *m_db;
}

void DbTest::drainWorker() {
  m_db->run([](Session&) {}).wait();
}

}  // namespace local_db::testing
