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

std::string sqlNameOf(std::string_view programName) {
  std::string out;
  for (char c : programName) {
    if (std::isupper(static_cast<unsigned char>(c))) {
      out += '_';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += c;
    }
  }
  return out;
}

std::optional<std::string> ColumnType::defaultSql() const {
  switch (m_default) {
    case DefaultForm::none:
      return std::nullopt;
    case DefaultForm::text:
      return SqlValue(std::string_view(m_defaultText, m_defaultTextSize)).toDebugText();
    case DefaultForm::integer:
      return std::to_string(m_defaultInteger);
    case DefaultForm::real:
      return core::realText(m_defaultReal);
    case DefaultForm::now:
      return "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))";
  }
  return std::nullopt;
}

ColumnDef::ColumnDef(std::string name, const ColumnType& type)
    : m_name(std::move(name)),
      m_programName(programNameOf(m_name)),
      m_type(type),
      m_defaultSql(type.defaultSql()) {}

std::string ColumnDef::checkSql() const {
  if (kind() != ColumnKind::boolean) return {};
  return "CHECK (" + quotedName(m_name) + " IN (0, 1))";
}

std::string ColumnDef::definitionSql() const {
  std::string out = quotedName(m_name);
  out += ' ';
  out += sqlType();
  out += isNullable() ? " NULL" : " NOT NULL";
  if (m_defaultSql) {
    out += " DEFAULT ";
    out += *m_defaultSql;
  }
  if (kind() == ColumnKind::boolean) {
    out += ' ';
    out += checkSql();
  } else if (isAutoIncrement()) {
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
