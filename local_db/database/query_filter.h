#pragma once

#include <string>
#include <utility>

#include "local_db/database/sql_value.h"

namespace local_db {

class OrderTerm;

/// A fragment of SQL with its bound values, built from column definitions only,
/// so no outside text ever becomes part of a statement.
class SqlExpr {
 public:
  SqlExpr(std::string sql, SqlArgs args) : m_sql(std::move(sql)), m_args(std::move(args)) {}

  [[nodiscard]] const std::string& sql() const { return m_sql; }
  [[nodiscard]] const SqlArgs& args() const { return m_args; }

  [[nodiscard]] OrderTerm asc() const;
  [[nodiscard]] OrderTerm desc() const;

 private:
  std::string m_sql;
  SqlArgs m_args;
};

/// One condition of a WHERE clause; the conditions of a query are joined with AND.
class Filter {
 public:
  Filter(std::string sql, SqlArgs args) : m_sql(std::move(sql)), m_args(std::move(args)) {}

  [[nodiscard]] const std::string& sql() const { return m_sql; }
  [[nodiscard]] const SqlArgs& args() const { return m_args; }

 private:
  std::string m_sql;
  SqlArgs m_args;
};

/// One term of an ORDER BY clause.
class OrderTerm {
 public:
  OrderTerm(SqlExpr expr, bool descending) : m_expr(std::move(expr)), m_descending(descending) {}

  [[nodiscard]] const SqlExpr& expr() const { return m_expr; }
  [[nodiscard]] bool descending() const { return m_descending; }

 private:
  SqlExpr m_expr;
  bool m_descending;
};

inline OrderTerm SqlExpr::asc() const {
  return {*this, false};
}
inline OrderTerm SqlExpr::desc() const {
  return {*this, true};
}

/// Appends `name` as a double-quoted SQL identifier.
void appendQuotedName(std::string& out, std::string_view name);
std::string quotedName(std::string_view name);

}  // namespace local_db
