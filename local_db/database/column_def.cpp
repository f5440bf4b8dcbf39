#include "local_db/database/column_def.h"

#include <cctype>
#include <stdexcept>

#include "core/utils/real_text.h"

namespace local_db {

std::string_view sqlTypeOf(ColumnKind kind) {
  switch (kind) {
    case ColumnKind::text:
      return "TEXT";
    case ColumnKind::real:
      return "REAL";
    case ColumnKind::integer:
    case ColumnKind::boolean:
    case ColumnKind::time:
      return "INTEGER";
  }
  return "INTEGER";
}

std::string_view kindName(ColumnKind kind) {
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

std::string programNameOf(std::string_view sqlName) {
  std::string out;
  bool upper = false;
  for (char c : sqlName) {
    if (c == '_') {
      upper = !out.empty();
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out;
}

ColumnDef::ColumnDef(std::string name, ColumnKind kind)
    : m_name(std::move(name)), m_programName(programNameOf(m_name)), m_kind(kind) {}

ColumnDef ColumnDef::nullable() const {
  ColumnDef c = *this;
  c.m_nullable = true;
  return c;
}

ColumnDef ColumnDef::withDefault(ColumnKind expected, std::string sql) const {
  // A default of another kind would be stored and read back as something else.
  if (expected != m_kind) {
    throw std::logic_error("default of kind " + std::string(kindName(expected)) + " on " +
                           std::string(kindName(m_kind)) + " column " + m_name);
  }
  ColumnDef c = *this;
  c.m_defaultSql = std::move(sql);
  return c;
}

ColumnDef ColumnDef::withDefaultText(std::string_view value) const {
  return withDefault(ColumnKind::text, SqlValue(value).toDebugText());
}

ColumnDef ColumnDef::withDefaultInteger(int64_t value) const {
  return withDefault(ColumnKind::integer, std::to_string(value));
}

ColumnDef ColumnDef::withDefaultReal(double value) const {
  return withDefault(ColumnKind::real, core::realText(value));
}

ColumnDef ColumnDef::withDefaultBoolean(bool value) const {
  return withDefault(ColumnKind::boolean, value ? "1" : "0");
}

ColumnDef ColumnDef::withDefaultNow() const {
  return withDefault(ColumnKind::time, "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))");
}

ColumnDef ColumnDef::autoIncrementKey() const {
  if (m_kind != ColumnKind::integer) {
    throw std::logic_error("autoincrement key on non-integer column " + m_name);
  }
  ColumnDef c = *this;
  c.m_autoIncrement = true;
  return c;
}

std::string ColumnDef::checkSql() const {
  if (m_kind != ColumnKind::boolean) return {};
  return "CHECK (" + quotedName(m_name) + " IN (0, 1))";
}

std::string ColumnDef::definitionSql() const {
  std::string out = quotedName(m_name);
  out += ' ';
  out += sqlType();
  out += m_nullable ? " NULL" : " NOT NULL";
  if (m_defaultSql) {
    out += " DEFAULT ";
    out += *m_defaultSql;
  }
  if (m_kind == ColumnKind::boolean) {
    out += ' ';
    out += checkSql();
  } else if (m_autoIncrement) {
    out += " PRIMARY KEY AUTOINCREMENT";
  }
  return out;
}

SqlExpr ColumnDef::expr() const {
  return {quotedName(m_name), {}};
}

Filter ColumnDef::compare(std::string_view op, SqlValue value) const {
  std::string sql = quotedName(m_name);
  sql += ' ';
  sql += op;
  sql += " ?";
  return {std::move(sql), {std::move(value)}};
}

Filter ColumnDef::eq(SqlValue value) const {
  return value.isNull() ? isNull() : compare("=", std::move(value));
}

Filter ColumnDef::ne(SqlValue value) const {
  return value.isNull() ? isNotNull() : compare("<>", std::move(value));
}

Filter ColumnDef::lt(SqlValue value) const {
  return compare("<", std::move(value));
}
Filter ColumnDef::le(SqlValue value) const {
  return compare("<=", std::move(value));
}
Filter ColumnDef::gt(SqlValue value) const {
  return compare(">", std::move(value));
}
Filter ColumnDef::ge(SqlValue value) const {
  return compare(">=", std::move(value));
}

Filter ColumnDef::isNull() const {
  return {quotedName(m_name) + " IS NULL", {}};
}
Filter ColumnDef::isNotNull() const {
  return {quotedName(m_name) + " IS NOT NULL", {}};
}

namespace {

Filter inList(const std::string& name, std::string_view op, SqlArgs values) {
  std::string sql = quotedName(name);
  sql += ' ';
  sql += op;
  sql += " (";
  for (size_t i = 0; i < values.size(); ++i) sql += i == 0 ? "?" : ", ?";
  sql += ')';
  return {std::move(sql), std::move(values)};
}

}  // namespace

Filter ColumnDef::isIn(SqlArgs values) const {
  if (values.empty()) return {"0", {}};
  return inList(m_name, "IN", std::move(values));
}

Filter ColumnDef::isNotIn(SqlArgs values) const {
  if (values.empty()) return {"1", {}};
  return inList(m_name, "NOT IN", std::move(values));
}

SqlExpr ColumnDef::coalesce(SqlValue value) const {
  return {"COALESCE(" + quotedName(m_name) + ", ?)", {std::move(value)}};
}

}  // namespace local_db
