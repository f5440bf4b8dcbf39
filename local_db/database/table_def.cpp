#include "local_db/database/table_def.h"

#include <stdexcept>

namespace local_db {

TableDef::TableDef(std::string name, std::vector<ColumnDef> columns,
                   std::vector<std::string> primaryKey)
    : m_name(std::move(name)), m_columns(std::move(columns)), m_primaryKey(std::move(primaryKey)) {
  bool autoIncrement = false;
  for (auto& c : m_columns) {
    c.m_tableName = m_name;
    c.m_qualifiedName = m_name + "." + c.m_name;
    autoIncrement = autoIncrement || c.isAutoIncrement();
  }
  if (autoIncrement == !m_primaryKey.empty()) {
    throw std::logic_error("table " + m_name +
                           " needs either an autoincrement column or a primary key clause");
  }
  for (const auto& key : m_primaryKey) (void)column(key);
}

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
    if (&m_columns[i] == &column) return i;
  }
  throw std::out_of_range("column " + column.name() + " is not of table " + m_name);
}

std::string TableDef::createTableSql() const {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + quotedName(m_name) + " (";
  for (size_t i = 0; i < m_columns.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += m_columns[i].definitionSql();
  }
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
  if (&column != &this->column(column.name())) {
    throw std::logic_error("column " + column.name() + " is not of table " + m_name);
  }
  return "ALTER TABLE " + quotedName(m_name) + " ADD COLUMN " + column.definitionSql() + ";";
}

std::string TableDef::addColumnSql(std::string_view sqlName) const {
  return addColumnSql(column(sqlName));
}

}  // namespace local_db
