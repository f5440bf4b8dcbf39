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

class RestaurantTablesTable;

/// One row of restaurant_tables, a field per column in column order.
struct RestaurantTableRow {
  using Table = RestaurantTablesTable;
  static constexpr std::string_view kTypeName = "RestaurantTableRow";

  std::string id{};
  std::string deviceId{};
  std::optional<std::string> roomId{};
  int64_t number = 0;
  std::string section{};
  std::string status{};
  std::optional<std::string> currentOrderId{};
  int64_t version = 0;
  std::optional<int64_t> cloudLsn{};
  core::DateTime createdAt{};
  core::DateTime updatedAt{};
  std::optional<core::DateTime> syncedAt{};
  bool deleted = false;
  std::string rawJson{};

  static constexpr auto fields() {
    return std::tuple{&RestaurantTableRow::id,
                      &RestaurantTableRow::deviceId,
                      &RestaurantTableRow::roomId,
                      &RestaurantTableRow::number,
                      &RestaurantTableRow::section,
                      &RestaurantTableRow::status,
                      &RestaurantTableRow::currentOrderId,
                      &RestaurantTableRow::version,
                      &RestaurantTableRow::cloudLsn,
                      &RestaurantTableRow::createdAt,
                      &RestaurantTableRow::updatedAt,
                      &RestaurantTableRow::syncedAt,
                      &RestaurantTableRow::deleted,
                      &RestaurantTableRow::rawJson};
  }

  /// Column name to value; with `nullToAbsent` null fields are left out.
  [[nodiscard]] ColumnValues toColumns(bool nullToAbsent) const;
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const RestaurantTableRow&, const RestaurantTableRow&) = default;
};

/// A write to restaurant_tables: each member absent or present (a present value may be
/// NULL); `rowid` is never set by the till.
struct RestaurantTablesCompanion {
  using Table = RestaurantTablesTable;
  static constexpr std::string_view kTypeName = "RestaurantTablesCompanion";

  Value<std::string> id{};
  Value<std::string> deviceId{};
  Value<std::string> roomId{};
  Value<int64_t> number{};
  Value<std::string> section{};
  Value<std::string> status{};
  Value<std::string> currentOrderId{};
  Value<int64_t> version{};
  Value<int64_t> cloudLsn{};
  Value<core::DateTime> createdAt{};
  Value<core::DateTime> updatedAt{};
  Value<core::DateTime> syncedAt{};
  Value<bool> deleted{};
  Value<std::string> rawJson{};
  Value<int64_t> rowid{};

  static constexpr auto fields() {
    return std::tuple{&RestaurantTablesCompanion::id,
                      &RestaurantTablesCompanion::deviceId,
                      &RestaurantTablesCompanion::roomId,
                      &RestaurantTablesCompanion::number,
                      &RestaurantTablesCompanion::section,
                      &RestaurantTablesCompanion::status,
                      &RestaurantTablesCompanion::currentOrderId,
                      &RestaurantTablesCompanion::version,
                      &RestaurantTablesCompanion::cloudLsn,
                      &RestaurantTablesCompanion::createdAt,
                      &RestaurantTablesCompanion::updatedAt,
                      &RestaurantTablesCompanion::syncedAt,
                      &RestaurantTablesCompanion::deleted,
                      &RestaurantTablesCompanion::rawJson};
  }

  /// A new row: the columns that must be given are present, every other
  /// member absent; add more with `copyWith({.member = value})`.
  static RestaurantTablesCompanion insert(std::string id, std::string deviceId, int64_t number,
                                          std::string section, std::string status,
                                          const core::DateTime& createdAt,
                                          const core::DateTime& updatedAt, std::string rawJson);
  /// This companion with the members present in `changes` replaced.
  [[nodiscard]] RestaurantTablesCompanion copyWith(const RestaurantTablesCompanion& changes) const;
  /// The present members only.
  [[nodiscard]] ColumnValues toColumns() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const RestaurantTablesCompanion&,
                         const RestaurantTablesCompanion&) = default;
};

/// The definition of table restaurant_tables, with a handle per column for filters and
/// ordering (`orders.status.eq("draft")`).
class RestaurantTablesTable final : public TableDef {
 public:
  using Row = RestaurantTableRow;
  using Companion = RestaurantTablesCompanion;

  static const RestaurantTablesTable& instance();

  /// Reads one result row; a NULL in a NOT NULL column or a value of the wrong
  /// kind throws RowReadException.
  [[nodiscard]] RestaurantTableRow map(const ResultRow& row,
                                       std::string_view tablePrefix = {}) const;
  /// Throws InvalidDataException when the companion may not be written.
  void validateIntegrity(const RestaurantTablesCompanion& companion, bool isInserting) const;

  const ColumnDef& id;
  const ColumnDef& deviceId;
  const ColumnDef& roomId;
  const ColumnDef& number;
  const ColumnDef& section;
  const ColumnDef& status;
  const ColumnDef& currentOrderId;
  const ColumnDef& version;
  const ColumnDef& cloudLsn;
  const ColumnDef& createdAt;
  const ColumnDef& updatedAt;
  const ColumnDef& syncedAt;
  const ColumnDef& deleted;
  const ColumnDef& rawJson;

 private:
  RestaurantTablesTable();
};

}  // namespace local_db
