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

class CombosTable;

/// One row of combos, a field per column in column order.
struct ComboRow {
  using Table = CombosTable;
  static constexpr std::string_view kTypeName = "ComboRow";

  std::string id{};
  std::string deviceId{};
  std::string name{};
  std::string categoryId{};
  double price = 0.0;
  std::optional<int64_t> sortOrder{};
  core::DateTime updatedAt{};
  std::optional<core::DateTime> syncedAt{};
  bool deleted = false;
  std::string rawJson{};

  static constexpr auto fields() {
    return std::tuple{&ComboRow::id,         &ComboRow::deviceId, &ComboRow::name,
                      &ComboRow::categoryId, &ComboRow::price,    &ComboRow::sortOrder,
                      &ComboRow::updatedAt,  &ComboRow::syncedAt, &ComboRow::deleted,
                      &ComboRow::rawJson};
  }

  /// Column name to value; with `nullToAbsent` null fields are left out.
  [[nodiscard]] ColumnValues toColumns(bool nullToAbsent) const;
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const ComboRow&, const ComboRow&) = default;
};

/// A write to combos: each member absent or present (a present value may be
/// NULL); `rowid` is never set by the till.
struct CombosCompanion {
  using Table = CombosTable;
  static constexpr std::string_view kTypeName = "CombosCompanion";

  Value<std::string> id{};
  Value<std::string> deviceId{};
  Value<std::string> name{};
  Value<std::string> categoryId{};
  Value<double> price{};
  Value<int64_t> sortOrder{};
  Value<core::DateTime> updatedAt{};
  Value<core::DateTime> syncedAt{};
  Value<bool> deleted{};
  Value<std::string> rawJson{};
  Value<int64_t> rowid{};

  static constexpr auto fields() {
    return std::tuple{&CombosCompanion::id,        &CombosCompanion::deviceId,
                      &CombosCompanion::name,      &CombosCompanion::categoryId,
                      &CombosCompanion::price,     &CombosCompanion::sortOrder,
                      &CombosCompanion::updatedAt, &CombosCompanion::syncedAt,
                      &CombosCompanion::deleted,   &CombosCompanion::rawJson};
  }

  /// A new row: the columns that must be given are present, every other
  /// member absent; add more with `copyWith({.member = value})`.
  static CombosCompanion insert(std::string id, std::string deviceId, std::string name,
                                std::string categoryId, double price,
                                const core::DateTime& updatedAt, std::string rawJson);
  /// This companion with the members present in `changes` replaced.
  [[nodiscard]] CombosCompanion copyWith(const CombosCompanion& changes) const;
  /// The present members only.
  [[nodiscard]] ColumnValues toColumns() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const CombosCompanion&, const CombosCompanion&) = default;
};

/// The definition of table combos, with a handle per column for filters and
/// ordering (`orders.status.eq("draft")`).
class CombosTable final : public TableDef {
 public:
  using Row = ComboRow;
  using Companion = CombosCompanion;

  static const CombosTable& instance();

  /// Reads one result row; a NULL in a NOT NULL column or a value of the wrong
  /// kind throws RowReadException.
  [[nodiscard]] ComboRow map(const ResultRow& row, std::string_view tablePrefix = {}) const;
  /// Throws InvalidDataException when the companion may not be written.
  void validateIntegrity(const CombosCompanion& companion, bool isInserting) const;

  const ColumnDef& id;
  const ColumnDef& deviceId;
  const ColumnDef& name;
  const ColumnDef& categoryId;
  const ColumnDef& price;
  const ColumnDef& sortOrder;
  const ColumnDef& updatedAt;
  const ColumnDef& syncedAt;
  const ColumnDef& deleted;
  const ColumnDef& rawJson;

 private:
  CombosTable();
};

}  // namespace local_db
