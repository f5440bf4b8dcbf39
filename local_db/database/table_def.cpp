/*
 * Holds a table's name, columns and primary key, checks them once on construction, and writes the
 * SQL that creates or extends the table. A list of declared members is first turned into column
 * definitions and then passes through the same checks. Columns are told apart by address, so a
 * ColumnDef given back to a table must be a reference to its own element, not a copy.
 */
#include "local_db/database/table_def.h"

#include <stdexcept>

namespace local_db {

TableDef::TableDef(std::string name, std::vector<ColumnDef> columns,
                   std::vector<std::string> primaryKey)
    : m_name(std::move(name)), m_columns(std::move(columns)), m_primaryKey(std::move(primaryKey)) {
  bool autoIncrement = false;
  for (auto& c : m_columns) {
    c.m_tableName = m_name;
    // Column "id" of table "orders" becomes "orders.id".
    c.m_qualifiedName = m_name + "." + c.m_name;
    autoIncrement = autoIncrement || c.isAutoIncrement();
  }
  // Throws when both are present or both absent. SQLite's AUTOINCREMENT belongs to a column that
  // is itself the primary key, so a second key clause would clash.
  if (autoIncrement == !m_primaryKey.empty()) {
    throw std::logic_error("table " + m_name +
                           " needs either an autoincrement column or a primary key clause");
  }
  for (size_t i = 0; i < m_columns.size(); ++i) {
    // The lookup returns the first column of that name. With id, name, id, the check at index 2
    // gets the address of index 0 and throws.
    if (&column(m_columns[i].name()) != &m_columns[i]) {
      throw std::logic_error("table " + m_name + " declares column " + m_columns[i].name() +
                             " twice");
    }
  }
  for (const auto& key : m_primaryKey) {
    // Key names are SQL names, not program names.
    if (findColumn(key) == nullptr) {
      throw std::logic_error("table " + m_name + " has no column " + key + " for its primary key");
    }
  }
}

namespace {

std::vector<ColumnDef> declaredColumns(std::string_view table,
                                       std::span<const DeclaredColumn> columns) {
  std::vector<ColumnDef> out;
  out.reserve(columns.size());
  for (const DeclaredColumn& c : columns) {
    // The SQL name is derived from the member name, and the check below requires the way back to
    // give the same member name.
    out.emplace_back(sqlNameOf(c.member), c.type);
    // The text form and the JSON form name a field by the column's program name.
    if (out.back().programName() != c.member) {
      throw std::logic_error("table " + std::string(table) + " declares member " +
                             std::string(c.member) + ", which is no lower camel case name");
    }
  }
  return out;
}

}  // namespace

TableDef::TableDef(std::string_view name, std::span<const DeclaredColumn> columns,
                   std::vector<std::string> primaryKey)
    : TableDef(std::string(name), declaredColumns(name, columns), std::move(primaryKey)) {}

const ColumnDef& TableDef::memberColumn(std::string_view programName) const {
  for (const auto& c : m_columns) {
    if (c.programName() == programName) return c;
  }
  // A logic_error, while column() throws out_of_range, which derives from it; catching logic_error
  // covers both.
  throw std::logic_error("table " + m_name + " has no member " + std::string(programName));
}

// Returns null for an unknown name; the pointer refers into this table's own column list.
const ColumnDef* TableDef::findColumn(std::string_view sqlName) const {
  for (const auto& c : m_columns) {
    if (c.name() == sqlName) return &c;
  }
  return nullptr;
}

const ColumnDef& TableDef::column(std::string_view sqlName) const {
  if (const ColumnDef* c = findColumn(sqlName)) return *c;
  throw std::out_of_range("table " + m_name + " has no column " + std::string(sqlName));
}

size_t TableDef::columnIndex(const ColumnDef& column) const {
  for (size_t i = 0; i < m_columns.size(); ++i) {
    // Compares addresses, so an equal column of another table, or a copy, is not found.
    if (&m_columns[i] == &column) return i;
  }
  throw std::out_of_range("column " + column.name() + " is not of table " + m_name);
}

std::string TableDef::createTableSql() const {
  // A table that already exists is left as it is, even if its columns differ.
  std::string sql = "CREATE TABLE IF NOT EXISTS " + quotedName(m_name) + " (";
  for (size_t i = 0; i < m_columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += m_columns[i].definitionSql();
  }
  // Empty exactly when an autoincrement column serves as the key. For keys a and b the clause is
  // PRIMARY KEY ("a", "b").
  if (!m_primaryKey.empty()) {
    sql += ", PRIMARY KEY (";
    for (size_t i = 0; i < m_primaryKey.size(); ++i) {
      if (i > 0) sql += ", ";
      sql += quotedName(m_primaryKey[i]);
    }
    sql += ')';
  }
  sql += ");";
  return sql;
}

std::string TableDef::addColumnSql(const ColumnDef& column) const {
  // An unknown name throws out_of_range inside the lookup; a known name on another table's column
  // fails the address test. The parameter hides the method, hence this->.
  if (&column != &this->column(column.name())) {
    throw std::logic_error("column " + column.name() + " is not of table " + m_name);
  }
  return "ALTER TABLE " + quotedName(m_name) + " ADD COLUMN " + column.definitionSql() + ";";
}

std::string TableDef::addColumnSql(std::string_view sqlName) const {
  return addColumnSql(column(sqlName));
}

}  // namespace local_db
