#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "local_db/database/declared_table.h"
#include "local_db/database/result_row.h"
#include "local_db/database/select_query.h"
#include "local_db/database/sql_text.h"
#include "local_db/database/write_batch.h"

namespace local_db {

class SqliteConnection;

/// The typed query layer, run synchronously on the database worker. The
/// asynchronous calls of AppDatabase come down to these; transaction bodies,
/// `AppDatabase::run` bodies and the steps of the opening sequence are given
/// the worker's session and call it directly. Never use it on another thread.
///
/// Every write through it notes its table, so that watchers of that table are
/// told once the job on the worker is done: inserts and batches always, updates,
/// deletes and custom writes only when they changed a row, custom statements never.
class Session {
 public:
  explicit Session(SqliteConnection& connection) : m_connection(connection) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // --- Reads ---------------------------------------------------------------

  template <class Table>
  std::vector<typename Table::Row> select(const SelectQuery<Table>& query) {
    return mapRows(query.table(), selectRows(query.plan()));
  }

  /// The one matching row, or none; two or more matching rows are an error.
  template <class Table>
  std::optional<typename Table::Row> single(const SelectQuery<Table>& query) {
    SelectPlan plan = query.plan();
    if (!plan.limit || *plan.limit > 2) plan.limit = 2;
    auto rows = selectRows(plan);
    if (rows.size() > 1) throwTooManyRows(plan);
    if (rows.empty()) return std::nullopt;
    return query.table().map(rows.front());
  }

  // --- Writes --------------------------------------------------------------

  /// Validates, then "INSERT OR REPLACE" with exactly the present members
  /// ("DEFAULT VALUES" when none is). Returns the row id of the written row.
  template <TableCompanion C>
  int64_t insert(const C& companion) {
    validateIntegrity(companion, true);
    return insertWrite(companionWrite(companion));
  }

  /// Sets the present members on every row matching all `where` filters (every
  /// row when there is none); returns the number of changed rows. Only explicit
  /// NULLs in NOT NULL columns are refused; no present member runs no statement.
  template <TableCompanion C>
  int64_t update(const C& companion, const std::vector<Filter>& where = {}) {
    validateIntegrity(companion, false);
    return updateWrite(companionWrite(companion), where);
  }

  int64_t deleteWhere(const TableDef& table, const std::vector<Filter>& where);
  int64_t deleteAll(const TableDef& table) { return deleteWhere(table, {}); }

  /// Runs the batch's inserts in one transaction, or in a savepoint of the
  /// transaction already open; a failure rolls all of them back. An empty
  /// batch runs nothing and tells no watcher.
  void batch(const WriteBatch& batch);

  /// Runs `body(session)` in one transaction (a savepoint when one is open):
  /// committed when it returns, rolled back when it throws, the error then
  /// passed on.
  template <class F>
  std::invoke_result_t<F&, Session&> transaction(F&& body) {
    begin();
    try {
      if constexpr (std::is_void_v<std::invoke_result_t<F&, Session&>>) {
        body(*this);
        commit();
      } else {
        auto result = body(*this);
        commit();
        return result;
      }
    } catch (...) {
      rollback();
      throw;
    }
  }

  // --- Custom SQL ----------------------------------------------------------

  /// Any fixed statement with bound values; no result and no notice to watchers.
  void customStatement(SqlText sql, const SqlArgs& args = {});
  /// Any fixed select with bound values; rows are read by column name.
  std::vector<ResultRow> customSelect(SqlText sql, const SqlArgs& args = {});
  /// A fixed write to `table` that the typed calls cannot say (an upsert that
  /// keeps some columns of the row it meets); returns the number of changed
  /// rows, and the watchers of `table` are told when it changed one.
  int64_t customWrite(const TableDef& table, SqlText sql, const SqlArgs& args = {});

  // --- Schema, for the opening sequence and the upgrade steps ---------------

  /// Whether sqlite_master lists a table of that name.
  bool tableExists(std::string_view table);
  /// The table's column names in their physical order (empty for no table).
  std::vector<std::string> columnNames(std::string_view table);
  void createTable(const TableDef& table);
  /// ALTER TABLE ... ADD COLUMN with the column's full definition.
  void addColumn(const TableDef& table, const ColumnDef& column);
  void createIndex(const IndexDef& index);
  int userVersion();
  void setUserVersion(int version);

  // --- Lower level: pre-validated writes and untyped selects ----------------

  int64_t insertWrite(const CompanionWrite& write);
  int64_t updateWrite(const CompanionWrite& write, const std::vector<Filter>& where);
  std::vector<ResultRow> selectRows(const SelectPlan& plan);

  template <class Table>
  std::vector<typename Table::Row> mapRows(const Table& table, const std::vector<ResultRow>& rows) {
    std::vector<typename Table::Row> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(table.map(row));
    return out;
  }

  /// The tables written since the last call; the worker tells their watchers.
  std::set<const TableDef*> takeWrittenTables();
  [[nodiscard]] bool inTransaction() const { return m_depth > 0; }
  [[nodiscard]] SqliteConnection& connection() { return m_connection; }

 private:
  void begin();
  void commit();
  void rollback();
  [[noreturn]] void throwTooManyRows(const SelectPlan& plan);
  const std::string& insertSql(const TableDef& table, uint64_t columns);

  SqliteConnection& m_connection;
  int m_depth = 0;
  std::set<const TableDef*> m_written;
  struct ShapeKey {
    const TableDef* table;
    uint64_t columns;
    auto operator<=>(const ShapeKey&) const = default;
  };
  std::map<ShapeKey, std::string> m_insertSql;
};

}  // namespace local_db
