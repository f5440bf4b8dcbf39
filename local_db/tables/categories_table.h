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

class CategoriesTable;

/// One row of categories, a field per column in column order.
struct CategoryRow {
  using Table = CategoriesTable;
  static constexpr std::string_view kTypeName = "CategoryRow";

  std::string id{};
  std::string deviceId{};
  std::string name{};
  std::optional<int64_t> sortOrder{};
  bool isActive = false;
  core::DateTime createdAt{};
  core::DateTime updatedAt{};
  std::optional<core::DateTime> syncedAt{};
  bool deleted = false;
  std::string rawJson{};

  static constexpr auto fields() {
    return std::tuple{&CategoryRow::id,        &CategoryRow::deviceId, &CategoryRow::name,
                      &CategoryRow::sortOrder, &CategoryRow::isActive, &CategoryRow::createdAt,
                      &CategoryRow::updatedAt, &CategoryRow::syncedAt, &CategoryRow::deleted,
                      &CategoryRow::rawJson};
  }

  /// Column name to value; with `nullToAbsent` null fields are left out.
  [[nodiscard]] ColumnValues toColumns(bool nullToAbsent) const;
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const CategoryRow&, const CategoryRow&) = default;
};

/// A write to categories: each member absent or present (a present value may be
/// NULL); `rowid` is never set by the till.
struct CategoriesCompanion {
  using Table = CategoriesTable;
  static constexpr std::string_view kTypeName = "CategoriesCompanion";

  Value<std::string> id{};
  Value<std::string> deviceId{};
  Value<std::string> name{};
  Value<int64_t> sortOrder{};
  Value<bool> isActive{};
  Value<core::DateTime> createdAt{};
  Value<core::DateTime> updatedAt{};
  Value<core::DateTime> syncedAt{};
  Value<bool> deleted{};
  Value<std::string> rawJson{};
  Value<int64_t> rowid{};

  static constexpr auto fields() {
    return std::tuple{&CategoriesCompanion::id,        &CategoriesCompanion::deviceId,
                      &CategoriesCompanion::name,      &CategoriesCompanion::sortOrder,
                      &CategoriesCompanion::isActive,  &CategoriesCompanion::createdAt,
                      &CategoriesCompanion::updatedAt, &CategoriesCompanion::syncedAt,
                      &CategoriesCompanion::deleted,   &CategoriesCompanion::rawJson};
  }

  /// A new row: the columns that must be given are present, every other
  /// member absent; add more with `copyWith({.member = value})`.
  static CategoriesCompanion insert(std::string id, std::string deviceId, std::string name,
                                    const core::DateTime& createdAt,
                                    const core::DateTime& updatedAt, std::string rawJson);
  /// This companion with the members present in `changes` replaced.
  [[nodiscard]] CategoriesCompanion copyWith(const CategoriesCompanion& changes) const;
  /// The present members only.
  [[nodiscard]] ColumnValues toColumns() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const CategoriesCompanion&, const CategoriesCompanion&) = default;
};

/// The definition of table categories, with a handle per column for filters and
/// ordering (`orders.status.eq("draft")`).
class CategoriesTable final : public TableDef {
 public:
  using Row = CategoryRow;
  using Companion = CategoriesCompanion;

  static const CategoriesTable& instance();

  /// Reads one result row; a NULL in a NOT NULL column or a value of the wrong
  /// kind throws RowReadException.
  [[nodiscard]] CategoryRow map(const ResultRow& row, std::string_view tablePrefix = {}) const;
  /// Throws InvalidDataException when the companion may not be written.
  void validateIntegrity(const CategoriesCompanion& companion, bool isInserting) const;

  const ColumnDef& id;
  const ColumnDef& deviceId;
  const ColumnDef& name;
  const ColumnDef& sortOrder;
  const ColumnDef& isActive;
  const ColumnDef& createdAt;
  const ColumnDef& updatedAt;
  const ColumnDef& syncedAt;
  const ColumnDef& deleted;
  const ColumnDef& rawJson;

 private:
  CategoriesTable();
};

}  // namespace local_db
