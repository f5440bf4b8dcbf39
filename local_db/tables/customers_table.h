#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/date_time.h"
#include "local_db/database/column_value.h"
#include "local_db/database/result_row.h"
#include "local_db/database/row_engine.h"
#include "local_db/database/table_def.h"

namespace local_db {

class CustomersTable;

/// One row of customers, a field per column in column order.
struct CustomerRow {
  using Table = CustomersTable;
  static constexpr std::string_view kTypeName = "CustomerRow";

  std::string id{};
  std::string name{};
  std::optional<std::string> phone{};
  std::optional<std::string> email{};
  int64_t visitCount = 0;
  double totalSpent = 0.0;
  std::optional<std::string> customerGroup{};
  core::DateTime createdAt{};
  core::DateTime updatedAt{};
  std::optional<core::DateTime> syncedAt{};
  bool deleted = false;
  std::string rawJson{};

  static constexpr auto fields() {
    return std::tuple{&CustomerRow::id,
                      &CustomerRow::name,
                      &CustomerRow::phone,
                      &CustomerRow::email,
                      &CustomerRow::visitCount,
                      &CustomerRow::totalSpent,
                      &CustomerRow::customerGroup,
                      &CustomerRow::createdAt,
                      &CustomerRow::updatedAt,
                      &CustomerRow::syncedAt,
                      &CustomerRow::deleted,
                      &CustomerRow::rawJson};
  }

  /// Column name to value; with `nullToAbsent` null fields are left out.
  [[nodiscard]] ColumnValues toColumns(bool nullToAbsent) const;
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const CustomerRow&, const CustomerRow&) = default;
};

/// The definition of table customers, with a handle per column for filters and
/// ordering (`orders.status.eq("draft")`).
class CustomersTable final : public TableDef {
 public:
  using Row = CustomerRow;

  static const CustomersTable& instance();

  /// Reads one result row; a NULL in a NOT NULL column or a value of the wrong
  /// kind throws RowReadException.
  [[nodiscard]] CustomerRow map(const ResultRow& row, std::string_view tablePrefix = {}) const;

  const ColumnDef& id;
  const ColumnDef& name;
  const ColumnDef& phone;
  const ColumnDef& email;
  const ColumnDef& visitCount;
  const ColumnDef& totalSpent;
  const ColumnDef& customerGroup;
  const ColumnDef& createdAt;
  const ColumnDef& updatedAt;
  const ColumnDef& syncedAt;
  const ColumnDef& deleted;
  const ColumnDef& rawJson;

 private:
  CustomersTable();
};

}  // namespace local_db
