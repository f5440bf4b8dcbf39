/*
 * Wraps one SQLite handle: it prepares statements, binds values, steps through results and turns
 * error codes into exceptions. execute() and query() both go through prepare(), which returns a
 * cached statement owned by the connection, then bindAll() and the hook before the first step. A
 * statement must be reset after stepping, on success or failure, because SQLite refuses to bind to
 * one still running. Text and blobs are bound by pointer, so the arguments must live until the run
 * ends.
 */
#include "local_db/database/sqlite_connection.h"

#include <sqlite3.h>

#include "local_db/database/database_errors.h"

namespace local_db {
namespace {

// The statement cache is keyed by text; generated statements come in a bounded
// number of shapes, but IN lists of every length could grow it without end.
constexpr size_t kMaxCachedStatements = 256;

// Anything else counts as a further statement, even a trailing SQL comment.
bool onlySeparatorsLeft(std::string_view tail) {
  return tail.find_first_not_of(" \t\n\r;") == std::string_view::npos;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file, StatementHook hook)
    : m_hook(std::move(hook)) {
  // NOMUTEX drops SQLite's own locking on the handle, which relies on one thread using it at a
  // time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  const int rc = sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite may return a handle even when opening fails. It holds the error text, so that is
    // copied before the handle is closed; the destructor does not run for a constructor that
    // throws.
    const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
    const int extended = m_db != nullptr ? sqlite3_extended_errcode(m_db) : rc;
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    throw SqliteException(rc & 0xff, extended, message + ": " + file.string(), {});
  }
  sqlite3_extended_result_codes(m_db, 1);
}

SqliteConnection::~SqliteConnection() {
  // Statements go first, since sqlite3_close_v2 keeps the connection alive while any remain
  // unfinalized.
  for (auto& [sql, statement] : m_statements) sqlite3_finalize(statement);
  // Rolls back a transaction that a failure left open.
  sqlite3_close_v2(m_db);
}

void SqliteConnection::throwError(int code, std::string_view sql) {
  // Result codes are extended, and the low byte is the primary code: 2067 (a UNIQUE violation) &
  // 0xff is 19, SQLITE_CONSTRAINT. The message comes from the handle's latest call, so no other
  // SQLite call that can change it may come in between.
  throw SqliteException(code & 0xff, sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db),
                        std::string(sql));
}

void SqliteConnection::failStep(sqlite3_stmt* statement, int code) {
  // The error is captured before the reset, which may alter what the handle reports. The reset
  // then makes the cached statement usable again and ends its hold on the database.
  SqliteException error(code & 0xff, sqlite3_extended_errcode(m_db), sqlite3_errmsg(m_db),
                        sqlite3_sql(statement));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  throw error;
}

// The cache key is the exact text, so a difference in spacing gives another statement. The pointer
// stays owned by the cache and is good only until a later call finds the cache full.
sqlite3_stmt* SqliteConnection::prepare(std::string_view sql) {
  std::string key(sql);
  if (auto it = m_statements.find(key); it != m_statements.end()) return it->second;

  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &statement, &tail);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(statement);
    throwError(rc, sql);
  }
  // SQLite reports success with a null statement for empty text or a lone comment.
  if (statement == nullptr) {
    throw DatabaseException("the SQL text holds no statement: " + key);
  }
  // A second statement would be silently ignored, with its values unbound.
  if (tail != nullptr && !onlySeparatorsLeft(sql.substr(static_cast<size_t>(tail - sql.data())))) {
    sqlite3_finalize(statement);
    throw DatabaseException("the SQL text holds more than one statement: " + key);
  }
  // A full cache is emptied whole: the 257th distinct text finalizes the 256 before it and is then
  // stored alone. The new statement is not in the map yet, so it survives.
  if (m_statements.size() >= kMaxCachedStatements) {
    for (auto& [text, cached] : m_statements) sqlite3_finalize(cached);
    m_statements.clear();
  }
  m_statements.emplace(std::move(key), statement);
  return statement;
}

void SqliteConnection::bindAll(sqlite3_stmt* statement, const SqlArgs& args) {
  const int expected = sqlite3_bind_parameter_count(statement);
  // SQLite would run with a missing value as NULL or as the one bound last time, so a wrong count
  // is refused up front.
  if (expected != static_cast<int>(args.size())) {
    throw DatabaseException("the statement takes " + std::to_string(expected) +
                            " values but was given " + std::to_string(args.size()) + ": " +
                            sqlite3_sql(statement));
  }
  for (int i = 0; i < expected; ++i) {
    const SqlValue& v = args[static_cast<size_t>(i)];
    int rc = SQLITE_OK;
    // The values outlive the step, so SQLite need not copy them.
    if (v.isNull()) {
      // SQLite numbers parameters from 1, the argument list from 0.
      rc = sqlite3_bind_null(statement, i + 1);
    } else if (v.isInteger()) {
      rc = sqlite3_bind_int64(statement, i + 1, v.integer());
    } else if (v.isReal()) {
      rc = sqlite3_bind_double(statement, i + 1, v.real());
    } else if (v.isText()) {
      rc = sqlite3_bind_text64(statement, i + 1, v.text().data(), v.text().size(), SQLITE_STATIC,
                               SQLITE_UTF8);
    } else {
      // data() of an empty string is not null, so an empty blob is stored as a blob of length
      // zero; a null pointer would store NULL.
      rc = sqlite3_bind_blob64(statement, i + 1, v.blob().bytes.data(), v.blob().bytes.size(),
                               SQLITE_STATIC);
    }
    if (rc != SQLITE_OK) throwError(rc, sqlite3_sql(statement));
  }
}

void SqliteConnection::callHook(sqlite3_stmt* statement) {
  if (m_hook) m_hook(sqlite3_sql(statement));
}

// Leaves the bindings in place, which suits repeated runs since each one binds every parameter
// anew. execute() clears them afterwards.
int64_t SqliteConnection::run(sqlite3_stmt* statement, const SqlArgs& args) {
  bindAll(statement, args);
  // A throw from the hook leaves the statement bound but not stepped, so it needs no reset.
  callHook(statement);
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) failStep(statement, rc);
  sqlite3_reset(statement);
  // The change count is that of the latest write on the connection, so after a read it would still
  // show an older statement's number.
  return sqlite3_stmt_readonly(statement) ? 0 : sqlite3_changes64(m_db);
}

int64_t SqliteConnection::execute(std::string_view sql, const SqlArgs& args) {
  sqlite3_stmt* statement = prepare(sql);
  const int64_t changes = run(statement, args);
  sqlite3_clear_bindings(statement);
  return changes;
}

std::vector<ResultRow> SqliteConnection::query(std::string_view sql, const SqlArgs& args) {
  sqlite3_stmt* statement = prepare(sql);
  bindAll(statement, args);
  callHook(statement);

  const int count = sqlite3_column_count(statement);
  auto names = std::make_shared<std::vector<std::string>>();
  names->reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) names->emplace_back(sqlite3_column_name(statement, i));
  // All rows share one list of names instead of each holding a copy.
  const ResultRow::Names shared = std::move(names);

  std::vector<ResultRow> rows;
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    std::vector<SqlValue> values;
    values.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      // SQLite types each value, not each column, so the kind is asked anew for every row.
      switch (sqlite3_column_type(statement, i)) {
        case SQLITE_INTEGER:
          values.emplace_back(int64_t{sqlite3_column_int64(statement, i)});
          break;
        case SQLITE_FLOAT:
          values.emplace_back(sqlite3_column_double(statement, i));
          break;
        case SQLITE_TEXT: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
          // The length is read after the text, as SQLite's conversion may change it, and it keeps
          // any zero bytes inside the text.
          values.emplace_back(
              std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, i))));
          break;
        }
        case SQLITE_BLOB: {
          const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, i));
          const auto size = static_cast<size_t>(sqlite3_column_bytes(statement, i));
          // SQLite returns a null pointer for a blob of length zero.
          values.emplace_back(SqlBlob{bytes != nullptr ? std::string(bytes, size) : std::string()});
          break;
        }
        default:
          values.emplace_back();
      }
    }
    rows.emplace_back(shared, std::move(values));
  }
  if (rc != SQLITE_DONE) failStep(statement, rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rows;
}

int64_t SqliteConnection::lastInsertRowid() const {
  // Belongs to the connection, not to a statement, so it must be read before another insert runs.
  return sqlite3_last_insert_rowid(m_db);
}

bool SqliteConnection::inTransaction() const {
  // SQLite turns autocommit off while a transaction is open, and may end one itself after some
  // errors; this shows the real state where a depth counter could not.
  return sqlite3_get_autocommit(m_db) == 0;
}

}  // namespace local_db
