#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "local_db/database/query_filter.h"
#include "local_db/database/sql_value.h"

namespace local_db {

/// How a column stores its program value.
enum class ColumnKind {
  text,     // TEXT, a string
  integer,  // INTEGER, a 64-bit integer
  real,     // REAL, a double
  boolean,  // INTEGER 0 or 1, always with a CHECK on the column's own name
  time,     // INTEGER whole seconds since the epoch, read back as local time
};

std::string_view sqlTypeOf(ColumnKind kind);
std::string_view kindName(ColumnKind kind);

/// One column of a table definition: its SQL name, kind, nullability, default
/// and key clause. Built with the factory functions and the `with...` calls:
///
///     ColumnDef::text("source").withDefaultText("own")
///     ColumnDef::time("synced_at").nullable()
///
/// The table it belongs to is set when the table definition takes it. Its
/// filter and ordering helpers build SQL from the name alone and bind values.
class ColumnDef {
 public:
  static ColumnDef text(std::string name) { return {std::move(name), ColumnKind::text}; }
  static ColumnDef integer(std::string name) { return {std::move(name), ColumnKind::integer}; }
  static ColumnDef real(std::string name) { return {std::move(name), ColumnKind::real}; }
  static ColumnDef boolean(std::string name) { return {std::move(name), ColumnKind::boolean}; }
  static ColumnDef time(std::string name) { return {std::move(name), ColumnKind::time}; }

  [[nodiscard]] ColumnDef nullable() const;
  /// A text literal, written single-quoted with quotes doubled.
  [[nodiscard]] ColumnDef withDefaultText(std::string_view value) const;
  [[nodiscard]] ColumnDef withDefaultInteger(int64_t value) const;
  /// Written in the plain decimal form with ".0" on whole values (0.0, 1.0).
  [[nodiscard]] ColumnDef withDefaultReal(double value) const;
  [[nodiscard]] ColumnDef withDefaultBoolean(bool value) const;
  /// The current time in whole seconds, taken by SQLite on insert.
  [[nodiscard]] ColumnDef withDefaultNow() const;
  /// An INTEGER key that SQLite assigns and never reuses.
  [[nodiscard]] ColumnDef autoIncrementKey() const;

  [[nodiscard]] const std::string& name() const { return m_name; }
  /// The same words in lower camel case: cashier_session_id gives cashierSessionId.
  [[nodiscard]] const std::string& programName() const { return m_programName; }
  [[nodiscard]] const std::string& tableName() const { return m_tableName; }
  /// "orders.version", as read errors name the column.
  [[nodiscard]] const std::string& qualifiedName() const { return m_qualifiedName; }
  [[nodiscard]] ColumnKind kind() const { return m_kind; }
  [[nodiscard]] std::string_view sqlType() const { return sqlTypeOf(m_kind); }
  [[nodiscard]] bool isNullable() const { return m_nullable; }
  [[nodiscard]] bool hasDefault() const { return m_defaultSql.has_value(); }
  /// The text after DEFAULT, e.g. "'own'", "0.0" or "(CAST(...))".
  [[nodiscard]] const std::optional<std::string>& defaultSql() const { return m_defaultSql; }
  [[nodiscard]] bool isAutoIncrement() const { return m_autoIncrement; }
  /// The CHECK clause of a boolean column, empty for the other kinds.
  [[nodiscard]] std::string checkSql() const;
  /// NOT NULL without a default and not assigned by SQLite.
  [[nodiscard]] bool isRequiredOnInsert() const {
    return !m_nullable && !m_defaultSql && !m_autoIncrement;
  }

  /// The column's part of CREATE TABLE and of ALTER TABLE ... ADD COLUMN:
  /// "deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("deleted" IN (0, 1))
  [[nodiscard]] std::string definitionSql() const;

  // Conditions and ordering terms on this column. `eq` and `ne` with a NULL
  // value test IS NULL and IS NOT NULL, since "= NULL" never matches.
  [[nodiscard]] SqlExpr expr() const;
  [[nodiscard]] Filter eq(SqlValue value) const;
  [[nodiscard]] Filter ne(SqlValue value) const;
  [[nodiscard]] Filter lt(SqlValue value) const;
  [[nodiscard]] Filter le(SqlValue value) const;
  [[nodiscard]] Filter gt(SqlValue value) const;
  [[nodiscard]] Filter ge(SqlValue value) const;
  [[nodiscard]] Filter isNull() const;
  [[nodiscard]] Filter isNotNull() const;
  /// One bound value per element; an empty list matches no row.
  [[nodiscard]] Filter isIn(SqlArgs values) const;
  /// An empty list matches every row.
  [[nodiscard]] Filter isNotIn(SqlArgs values) const;
  [[nodiscard]] OrderTerm asc() const { return expr().asc(); }
  [[nodiscard]] OrderTerm desc() const { return expr().desc(); }
  /// COALESCE(column, value), e.g. to sort NULL after every set value.
  [[nodiscard]] SqlExpr coalesce(SqlValue value) const;

 private:
  friend class TableDef;
  ColumnDef(std::string name, ColumnKind kind);
  [[nodiscard]] Filter compare(std::string_view op, SqlValue value) const;
  [[nodiscard]] ColumnDef withDefault(ColumnKind expected, std::string sql) const;

  std::string m_name;
  std::string m_programName;
  std::string m_tableName;
  std::string m_qualifiedName;
  ColumnKind m_kind;
  bool m_nullable = false;
  bool m_autoIncrement = false;
  std::optional<std::string> m_defaultSql;
};

/// snake_case to lowerCamelCase.
std::string programNameOf(std::string_view sqlName);

}  // namespace local_db
