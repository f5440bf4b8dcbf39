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

class UsersTable;

/// One row of users, a field per column in column order.
struct UserRow {
  using Table = UsersTable;
  static constexpr std::string_view kTypeName = "UserRow";

  std::string id{};
  std::string deviceId{};
  std::string name{};
  std::string role{};
  std::string pin{};
  std::optional<std::string> pinHash{};
  std::optional<std::string> pinLookup{};
  std::optional<core::DateTime> pinUpdatedAt{};
  bool isActive = false;
  core::DateTime createdAt{};
  core::DateTime updatedAt{};
  std::optional<core::DateTime> syncedAt{};
  bool deleted = false;
  std::string rawJson{};

  static constexpr auto fields() {
    return std::tuple{&UserRow::id,        &UserRow::deviceId,     &UserRow::name,
                      &UserRow::role,      &UserRow::pin,          &UserRow::pinHash,
                      &UserRow::pinLookup, &UserRow::pinUpdatedAt, &UserRow::isActive,
                      &UserRow::createdAt, &UserRow::updatedAt,    &UserRow::syncedAt,
                      &UserRow::deleted,   &UserRow::rawJson};
  }

  /// Column name to value; with `nullToAbsent` null fields are left out.
  [[nodiscard]] ColumnValues toColumns(bool nullToAbsent) const;
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const UserRow&, const UserRow&) = default;
};

/// The definition of table users, with a handle per column for filters and
/// ordering (`orders.status.eq("draft")`).
class UsersTable final : public TableDef {
 public:
  using Row = UserRow;

  static const UsersTable& instance();

  /// Reads one result row; a NULL in a NOT NULL column or a value of the wrong
  /// kind throws RowReadException.
  [[nodiscard]] UserRow map(const ResultRow& row, std::string_view tablePrefix = {}) const;

  const ColumnDef& id;
  const ColumnDef& deviceId;
  const ColumnDef& name;
  const ColumnDef& role;
  const ColumnDef& pin;
  const ColumnDef& pinHash;
  const ColumnDef& pinLookup;
  const ColumnDef& pinUpdatedAt;
  const ColumnDef& isActive;
  const ColumnDef& createdAt;
  const ColumnDef& updatedAt;
  const ColumnDef& syncedAt;
  const ColumnDef& deleted;
  const ColumnDef& rawJson;

 private:
  UsersTable();
};

}  // namespace local_db
