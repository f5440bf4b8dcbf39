#pragma once

#include <optional>
#include <string>
#include <vector>

#include "local_db/database/query_filter.h"
#include "local_db/database/table_def.h"

namespace local_db {

/// What a select asks for, whatever its row type.
struct SelectPlan {
  const TableDef* table = nullptr;
  std::vector<Filter> where;  // joined with AND
  std::vector<OrderTerm> orderBy;
  std::optional<int64_t> limit;
  std::optional<int64_t> offset;

  /// SELECT "id", "device_id", ... FROM "orders" WHERE ... ORDER BY ... LIMIT ?
  [[nodiscard]] std::string sql() const;
  [[nodiscard]] SqlArgs args() const;
};

/// A select from one table whose rows come back as the table's row class:
///
///     const auto& orders = db.orders();
///     auto q = SelectQuery(orders)
///                  .where(orders.deleted.eq(false))
///                  .where(orders.status.isNotIn({"completed", "cancelled"}))
///                  .orderBy(orders.createdAt.desc());
template <class Table>
class SelectQuery {
 public:
  using Row = typename Table::Row;

  explicit SelectQuery(const Table& table) { m_plan.table = &table; }

  [[nodiscard]] SelectQuery where(Filter filter) const {
    SelectQuery q = *this;
    q.m_plan.where.push_back(std::move(filter));
    return q;
  }
  [[nodiscard]] SelectQuery orderBy(OrderTerm term) const {
    SelectQuery q = *this;
    q.m_plan.orderBy.push_back(std::move(term));
    return q;
  }
  [[nodiscard]] SelectQuery limit(int64_t count, std::optional<int64_t> offset = {}) const {
    SelectQuery q = *this;
    q.m_plan.limit = count;
    q.m_plan.offset = offset;
    return q;
  }

  [[nodiscard]] const Table& table() const { return static_cast<const Table&>(*m_plan.table); }
  [[nodiscard]] const SelectPlan& plan() const { return m_plan; }

 private:
  SelectPlan m_plan;
};

}  // namespace local_db
