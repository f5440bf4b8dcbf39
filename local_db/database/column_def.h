#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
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
constexpr std::string_view kindName(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::text:
      return "text";
    case ColumnKind::integer:
      return "integer";
    case ColumnKind::real:
      return "real";
    case ColumnKind::boolean:
      return "boolean";
    case ColumnKind::time:
      return "time";
  }
  return "integer";
}

/// What a column holds and how SQL makes it: its kind, nullability, default
/// and key clause, without its name. It is known at compile time, so that a
/// declared table's row and companion types follow from it, and a default of
/// the wrong kind in a declaration fails to compile:
///
///     ColumnType::text().withDefaultText("own")
///     ColumnType::time().nullable()
class ColumnType {
 public:
  static constexpr ColumnType text() { return ColumnType(ColumnKind::text); }
  static constexpr ColumnType integer() { return ColumnType(ColumnKind::integer); }
  static constexpr ColumnType real() { return ColumnType(ColumnKind::real); }
  static constexpr ColumnType boolean() { return ColumnType(ColumnKind::boolean); }
  static constexpr ColumnType time() { return ColumnType(ColumnKind::time); }

  [[nodiscard]] constexpr ColumnType nullable() const {
    ColumnType c = *this;
    c.m_nullable = true;
    return c;
  }
  /// A text literal, written single-quoted with quotes doubled.
  [[nodiscard]] constexpr ColumnType withDefaultText(std::string_view value) const {
    ColumnType c = withDefault(ColumnKind::text, DefaultForm::text);
    if (value.size() > sizeof c.m_defaultText) throw std::logic_error("text default too long");
    for (size_t i = 0; i < value.size(); ++i) c.m_defaultText[i] = value[i];
    c.m_defaultTextSize = value.size();
    return c;
  }
  [[nodiscard]] constexpr ColumnType withDefaultInteger(int64_t value) const {
    ColumnType c = withDefault(ColumnKind::integer, DefaultForm::integer);
    c.m_defaultInteger = value;
    return c;
  }
  /// Written in the plain decimal form with ".0" on whole values (0.0, 1.0).
  [[nodiscard]] constexpr ColumnType withDefaultReal(double value) const {
    ColumnType c = withDefault(ColumnKind::real, DefaultForm::real);
    c.m_defaultReal = value;
    return c;
  }
  [[nodiscard]] constexpr ColumnType withDefaultBoolean(bool value) const {
    ColumnType c = withDefault(ColumnKind::boolean, DefaultForm::integer);
    c.m_defaultInteger = value ? 1 : 0;
    return c;
  }
  /// The current time in whole seconds, taken by SQLite on insert.
  [[nodiscard]] constexpr ColumnType withDefaultNow() const {
    return withDefault(ColumnKind::time, DefaultForm::now);
  }
  /// An INTEGER key that SQLite assigns and never reuses.
  [[nodiscard]] constexpr ColumnType autoIncrementKey() const {
    if (m_kind != ColumnKind::integer)
      throw std::logic_error("autoincrement key on non-integer column");
    ColumnType c = *this;
    c.m_autoIncrement = true;
    return c;
  }

  [[nodiscard]] constexpr ColumnKind kind() const { return m_kind; }
  [[nodiscard]] constexpr bool isNullable() const { return m_nullable; }
  [[nodiscard]] constexpr bool hasDefault() const { return m_default != DefaultForm::none; }
  [[nodiscard]] constexpr bool isAutoIncrement() const { return m_autoIncrement; }
  /// NOT NULL without a default and not assigned by SQLite.
  [[nodiscard]] constexpr bool isRequiredOnInsert() const {
    return !m_nullable && !hasDefault() && !m_autoIncrement;
  }
  /// The text after DEFAULT, e.g. "'own'", "0.0" or "(CAST(...))"; none without a default.
  [[nodiscard]] std::optional<std::string> defaultSql() const;

 private:
  enum class DefaultForm : uint8_t { none, text, integer, real, now };

  constexpr explicit ColumnType(ColumnKind kind) : m_kind(kind) {}
  [[nodiscard]] constexpr ColumnType withDefault(ColumnKind expected, DefaultForm form) const {
    // A default of another kind would be stored and read back as something else.
    if (expected != m_kind) {
      throw std::logic_error("default of kind " + std::string(kindName(expected)) + " on " +
                             std::string(kindName(m_kind)) + " column");
    }
    ColumnType c = *this;
    c.m_default = form;
    return c;
  }

  ColumnKind m_kind;
  bool m_nullable = false;
  bool m_autoIncrement = false;
  DefaultForm m_default = DefaultForm::none;
  int64_t m_defaultInteger = 0;
  double m_defaultReal = 0.0;
  // Held by value, so that a type never points into a string that is gone.
  char m_defaultText[24] = {};
  size_t m_defaultTextSize = 0;
};

/// One column of a table definition: its SQL name and its type. The table it
/// belongs to is set when the table definition takes it. Its
/// filter and ordering helpers build SQL from the name alone and bind values.
class ColumnDef {
 public:
  ColumnDef(std::string name, const ColumnType& type);

  [[nodiscard]] const std::string& name() const { return m_name; }
  /// The same words in lower camel case: cashier_session_id gives cashierSessionId.
  [[nodiscard]] const std::string& programName() const { return m_programName; }
  [[nodiscard]] const std::string& tableName() const { return m_tableName; }
  /// "orders.version", as read errors name the column.
  [[nodiscard]] const std::string& qualifiedName() const { return m_qualifiedName; }
  [[nodiscard]] const ColumnType& type() const { return m_type; }
  [[nodiscard]] ColumnKind kind() const { return m_type.kind(); }
  [[nodiscard]] std::string_view sqlType() const { return sqlTypeOf(kind()); }
  [[nodiscard]] bool isNullable() const { return m_type.isNullable(); }
  [[nodiscard]] bool hasDefault() const { return m_defaultSql.has_value(); }
  /// The text after DEFAULT, e.g. "'own'", "0.0" or "(CAST(...))".
  [[nodiscard]] const std::optional<std::string>& defaultSql() const { return m_defaultSql; }
  [[nodiscard]] bool isAutoIncrement() const { return m_type.isAutoIncrement(); }
  /// The CHECK clause of a boolean column, empty for the other kinds.
  [[nodiscard]] std::string checkSql() const;
  /// NOT NULL without a default and not assigned by SQLite.
  [[nodiscard]] bool isRequiredOnInsert() const { return m_type.isRequiredOnInsert(); }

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
  [[nodiscard]] Filter compare(std::string_view op, SqlValue value) const;

  std::string m_name;
  std::string m_programName;
  std::string m_tableName;
  std::string m_qualifiedName;
  ColumnType m_type;
  std::optional<std::string> m_defaultSql;
};

/// snake_case to lowerCamelCase.
std::string programNameOf(std::string_view sqlName);
/// lowerCamelCase to snake_case: cashierSessionId gives cashier_session_id.
std::string sqlNameOf(std::string_view programName);

}  // namespace local_db
