/*
 * Turns a SelectPlan into SQL text with ? placeholders and the list of values that fill them.
 * SQLite pairs the two by position, so both methods must walk filters, order terms, limit and
 * offset in the same order.
 */
#include "local_db/database/select_query.h"

namespace local_db {

std::string SelectPlan::sql() const {
  std::string sql = "SELECT ";
  const auto& columns = table->columns();
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) sql += ", ";
    appendQuotedName(sql, columns[i].name());
  }
  sql += " FROM ";
  appendQuotedName(sql, table->tableName());
  for (size_t i = 0; i < where.size(); ++i) {
    sql += i == 0 ? " WHERE (" : " AND (";
    sql += where[i].sql();
    sql += ')';
  }
  for (size_t i = 0; i < orderBy.size(); ++i) {
    sql += i == 0 ? " ORDER BY " : ", ";
    sql += orderBy[i].expr().sql();
    sql += orderBy[i].descending() ? " DESC" : " ASC";
  }
  // SQLite has no OFFSET without LIMIT, so an offset alone adds neither text here nor a value in
  // args().
  if (limit) sql += offset ? " LIMIT ? OFFSET ?" : " LIMIT ?";
  return sql;
}

SqlArgs SelectPlan::args() const {
  SqlArgs args;
  for (const auto& f : where) args.insert(args.end(), f.args().begin(), f.args().end());
  for (const auto& t : orderBy) {
    args.insert(args.end(), t.expr().args().begin(), t.expr().args().end());
  }
  if (limit) args.emplace_back(*limit);
  if (limit && offset) args.emplace_back(*offset);
  return args;
}

}  // namespace local_db
