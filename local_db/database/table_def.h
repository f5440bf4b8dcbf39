#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "local_db/database/column_def.h"

namespace local_db {

/// A column as a table declaration gives it: the program name of its member
/// (the SQL name is that in snake case) and its type.
struct DeclaredColumn {
  std::string_view member;
  ColumnType type;
};

/// A table of the schema as data: its SQL name, its columns in declared order
/// and its primary key. The CREATE TABLE and ADD COLUMN texts are generated
/// from it, so a table made by an upgrade step is the same as in a new file.
/// Definitions live for the whole program and are never copied.
class TableDef {
 public:
  /// `primaryKey` names the key columns of the table-level PRIMARY KEY clause;
  /// leave it empty when a column is an autoincrement key.
  /// Two columns of one name, or a key column that is not among them, throw
  /// std::logic_error naming the table.
  TableDef(std::string name, std::vector<ColumnDef> columns, std::vector<std::string> primaryKey);
  /// The same from a declaration; a member whose snake-case name does not
  /// read back as the member fails too.
  TableDef(std::string_view name, std::span<const DeclaredColumn> columns,
           std::vector<std::string> primaryKey);
  virtual ~TableDef() = default;
  TableDef(const TableDef&) = delete;
  TableDef& operator=(const TableDef&) = delete;

  [[nodiscard]] const std::string& tableName() const { return m_name; }
  [[nodiscard]] const std::vector<ColumnDef>& columns() const { return m_columns; }
  [[nodiscard]] const std::vector<std::string>& primaryKey() const { return m_primaryKey; }
  /// The column of that SQL name; throws std::out_of_range when there is none.
  [[nodiscard]] const ColumnDef& column(std::string_view sqlName) const;
  [[nodiscard]] const ColumnDef* findColumn(std::string_view sqlName) const;
  [[nodiscard]] size_t columnIndex(const ColumnDef& column) const;

  /// CREATE TABLE IF NOT EXISTS "orders" ("id" TEXT NOT NULL, ..., PRIMARY KEY ("id"));
  [[nodiscard]] std::string createTableSql() const;
  /// ALTER TABLE "orders" ADD COLUMN "source" TEXT NOT NULL DEFAULT 'own';
  [[nodiscard]] std::string addColumnSql(const ColumnDef& column) const;
  [[nodiscard]] std::string addColumnSql(std::string_view sqlName) const;

 protected:
  [[nodiscard]] const ColumnDef& columnAt(size_t index) const { return m_columns.at(index); }
  /// The column of that program name, for a declared table's handles.
  [[nodiscard]] const ColumnDef& memberColumn(std::string_view programName) const;

 private:
  std::string m_name;
  std::vector<ColumnDef> m_columns;
  std::vector<std::string> m_primaryKey;
};

/// A named index and the statement that makes it.
struct IndexDef {
  std::string name;
  std::string tableName;
  std::string sql;
};

}  // namespace local_db
