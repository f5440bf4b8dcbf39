/*
 * Builds the SQL for typed reads and writes and runs it on the one connection, keeping the nesting
 * depth of transactions and the set of tables written. Writes arrive as a bit set of columns plus
 * their values; the bits choose the column names and the values are bound in ascending bit order.
 * Each transaction() pairs begin() with either commit() or rollback(), and m_depth decides whether
 * that means a real transaction or a savepoint. The written tables gather until
 * takeWrittenTables() hands them over.
 */
#include "local_db/database/sql_session.h"

#include "local_db/database/database_errors.h"
#include "local_db/database/sqlite_connection.h"

namespace local_db {
namespace {

// Adds text and values together so that they stay in step. The parentheses keep a filter holding
// OR whole: (a OR b) AND (c), not a OR b AND c.
void appendWhere(std::string& sql, SqlArgs& args, const std::vector<Filter>& where) {
  for (size_t i = 0; i < where.size(); ++i) {
    sql += i == 0 ? " WHERE (" : " AND (";
    sql += where[i].sql();
    sql += ')';
    args.insert(args.end(), where[i].args().begin(), where[i].args().end());
  }
}

void appendColumnName(std::string& sql, const TableDef& table, int bit) {
  if (bit == CompanionWrite::kRowidBit) {
    sql += "rowid";
  } else {
    appendQuotedName(sql, table.columns()[static_cast<size_t>(bit)].name());
  }
}

// Visits set bits from lowest to highest, so 0b101 calls f(0), then f(2). The values of a write
// must be stored in this same order.
template <class F>
void forEachBit(uint64_t bits, F&& f) {
  for (int bit = 0; bit < 64; ++bit) {
    if ((bits >> bit) & 1U) f(bit);
  }
}

}  // namespace

std::vector<ResultRow> Session::selectRows(const SelectPlan& plan) {
  return m_connection.query(plan.sql(), plan.args());
}

void Session::throwTooManyRows(const SelectPlan& plan) {
  // The count is not given because single() reads at most two rows.
  throw TooManyRowsException("expected at most one row of " + plan.table->tableName() +
                             " but found more");
}

// The text depends only on the table and the set of columns, so it is built once per pair. The
// returned reference stays valid as later shapes are added, since map nodes do not move.
const std::string& Session::insertSql(const TableDef& table, uint64_t columns) {
  auto [it, added] = m_insertSql.try_emplace(ShapeKey{&table, columns});
  if (!added) return it->second;
  std::string& sql = it->second;
  sql = "INSERT OR REPLACE INTO ";
  appendQuotedName(sql, table.tableName());
  // An empty column list is not valid in SQLite's INSERT, hence the separate form.
  if (columns == 0) {
    sql += " DEFAULT VALUES";
    return sql;
  }
  sql += " (";
  std::string values;
  forEachBit(columns, [&](int bit) {
    if (!values.empty()) {
      sql += ", ";
      values += ", ";
    }
    appendColumnName(sql, table, bit);
    values += '?';
  });
  sql += ") VALUES (" + values + ")";
  return sql;
}

int64_t Session::insertWrite(const CompanionWrite& write) {
  m_connection.execute(insertSql(*write.table, write.columns), write.values);
  // Noted only after execute() returns, so an insert that throws notes nothing.
  m_written.insert(write.table);
  return m_connection.lastInsertRowid();
}

int64_t Session::updateWrite(const CompanionWrite& write, const std::vector<Filter>& where) {
  // SET needs at least one column, so an empty write stops before any text is built.
  if (write.columns == 0) return 0;
  std::string sql = "UPDATE ";
  appendQuotedName(sql, write.table->tableName());
  sql += " SET ";
  bool first = true;
  forEachBit(write.columns, [&](int bit) {
    if (!first) sql += ", ";
    first = false;
    appendColumnName(sql, *write.table, bit);
    sql += " = ?";
  });
  // The SET placeholders come first in the text, so the new values must precede the filter values:
  // two columns and one filter value give three arguments, the filter's last.
  SqlArgs args = write.values;
  appendWhere(sql, args, where);
  const int64_t changed = m_connection.execute(sql, args);
  if (changed > 0) m_written.insert(write.table);
  return changed;
}

int64_t Session::deleteWhere(const TableDef& table, const std::vector<Filter>& where) {
  std::string sql = "DELETE FROM ";
  appendQuotedName(sql, table.tableName());
  SqlArgs args;
  appendWhere(sql, args, where);
  const int64_t changed = m_connection.execute(sql, args);
  if (changed > 0) m_written.insert(&table);
  return changed;
}

void Session::batch(const WriteBatch& batch) {
  // An error kept in the batch is raised before the transaction opens, so nothing has to be
  // undone.
  if (batch.error()) std::rethrow_exception(batch.error());
  if (batch.writes().empty()) return;
  transaction([&](Session&) {
    // Consecutive inserts of one shape share one prepared statement.
    const TableDef* lastTable = nullptr;
    uint64_t lastColumns = 0;
    sqlite3_stmt* statement = nullptr;
    for (const auto& write : batch.writes()) {
      // A pointer from prepare() may be finalized when another text is prepared, so a change of
      // shape always fetches it again. Shapes A, A, B, A cause three prepare() calls.
      if (statement == nullptr || write.table != lastTable || write.columns != lastColumns) {
        statement = m_connection.prepare(insertSql(*write.table, write.columns));
        lastTable = write.table;
        lastColumns = write.columns;
      }
      m_connection.run(statement, write.values);
      m_written.insert(write.table);
    }
  });
}

void Session::begin() {
  if (m_depth == 0) {
    // Taking the write lock at once waits out another writer under the busy
    // time-out, instead of failing when a read turns into a write.
    m_connection.execute("BEGIN IMMEDIATE;");
  } else {
    m_connection.execute("SAVEPOINT s" + std::to_string(m_depth) + ";");
  }
  // Raised only once the statement has succeeded; transaction() calls begin() outside its try
  // block, so a failed begin leaves the depth as it was.
  ++m_depth;
}

void Session::commit() {
  if (m_depth == 1) {
    m_connection.execute("COMMIT;");
  } else {
    // The savepoint opened at depth 1 is s1 and raises the depth to 2, so its release subtracts
    // one to find the same name.
    m_connection.execute("RELEASE s" + std::to_string(m_depth - 1) + ";");
  }
  // Lowered last: if COMMIT or RELEASE throws, the depth is untouched and the rollback() that
  // follows lowers it exactly once.
  --m_depth;
}

void Session::rollback() {
  --m_depth;
  // The error that led here is what the caller must see; a failing rollback
  // (nothing left to undo after a failed COMMIT) adds nothing to it.
  try {
    if (m_depth == 0) {
      if (m_connection.inTransaction()) m_connection.execute("ROLLBACK;");
    } else {
      const std::string name = "s" + std::to_string(m_depth);
      m_connection.execute("ROLLBACK TO " + name + ";");
      // ROLLBACK TO undoes the changes but leaves the savepoint open, so it must be released too.
      m_connection.execute("RELEASE " + name + ";");
    }
  } catch (...) {
  }
}

void Session::customStatement(SqlText sql, const SqlArgs& args) {
  m_connection.execute(sql.text(), args);
}

std::vector<ResultRow> Session::customSelect(SqlText sql, const SqlArgs& args) {
  return m_connection.query(sql.text(), args);
}

int64_t Session::customWrite(const TableDef& table, SqlText sql, const SqlArgs& args) {
  const int64_t changed = m_connection.execute(sql.text(), args);
  if (changed > 0) m_written.insert(&table);
  return changed;
}

bool Session::tableExists(std::string_view table) {
  return !m_connection
              .query("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?;",
                     {SqlValue(table)})
              .empty();
}

std::vector<std::string> Session::columnNames(std::string_view table) {
  std::vector<std::string> names;
  for (const auto& row :
       m_connection.query("SELECT name FROM pragma_table_info(?);", {SqlValue(table)})) {
    names.push_back(row.read<std::string>("name"));
  }
  return names;
}

void Session::createTable(const TableDef& table) {
  m_connection.execute(table.createTableSql());
}

void Session::addColumn(const TableDef& table, const ColumnDef& column) {
  m_connection.execute(table.addColumnSql(column));
}

void Session::createIndex(const IndexDef& index) {
  m_connection.execute(index.sql);
}

int Session::userVersion() {
  const auto rows = m_connection.query("PRAGMA user_version;");
  return rows.empty() ? 0 : static_cast<int>(rows.front().read<int64_t>("user_version"));
}

void Session::setUserVersion(int version) {
  m_connection.execute("PRAGMA user_version = " + std::to_string(version) + ";");
}

std::set<const TableDef*> Session::takeWrittenTables() {
  std::set<const TableDef*> out;
  // The swap empties the member, so each written table is handed over once.
  out.swap(m_written);
  return out;
}

}  // namespace local_db
