#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "local_db/database/sqlite_connection.h"

namespace local_db {
class TableDef;
}

namespace local_db::testing {

// When each table, column and index of the current schema arrived, told
// independently of the upgrade code from the list of upgrade steps: 1 for what
// the first schema had, else the step that brought it.
int tableSince(std::string_view table);
int columnSince(std::string_view table, std::string_view column);
int indexSince(std::string_view index);

/// The current definition of the table of that name; throws for a name of none.
const TableDef& tableNamed(std::string_view name);

/// One row by the current schema's column names.
struct SeedRow {
  std::string table;
  std::vector<std::pair<std::string, SqlValue>> values;

  [[nodiscard]] const SqlValue* find(std::string_view column) const;
};

/// The rows every seeded old file holds: the cases that each data rewrite of
/// the upgrade meets, and one plain row in every other table.
const std::vector<SeedRow>& seedRows();

/// The primary key columns of a table (the autoincrement column where it has one).
std::vector<std::string> keyColumns(const TableDef& table);

/// A database file as an earlier build left it at `version` (1 to 38): the
/// current definitions without the tables, columns and indexes that later
/// steps bring, and that user version. Only the upgrade steps make
/// idx_kitchen_cancel_order, idx_markings_status and
/// idx_fiscal_outbox_provider_status, so an old file starts without them.
class OldSchemaFile {
 public:
  OldSchemaFile(const std::filesystem::path& file, int version);
  OldSchemaFile(const OldSchemaFile&) = delete;
  OldSchemaFile& operator=(const OldSchemaFile&) = delete;

  /// Writes a row, leaving out the columns that the version lacks; a row of a
  /// table that the version lacks is dropped.
  void insert(const SeedRow& row);
  void insertSeedRows();
  /// Runs `body` in one transaction, for writing many rows.
  void inTransaction(const std::function<void()>& body);

  [[nodiscard]] int version() const { return m_version; }

 private:
  int m_version;
  SqliteConnection m_connection;
};

/// The seeded file at `version`, written in one go.
void writeSeededFile(const std::filesystem::path& file, int version);

}  // namespace local_db::testing
