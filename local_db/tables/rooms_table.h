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

class RoomsTable;

/// One row of rooms, a field per column in column order.
struct RoomRow {
  using Table = RoomsTable;
  static constexpr std::string_view kTypeName = "RoomRow";

  std::string id{};
  std::string name{};
  int64_t capacity = 0;
  int64_t displayOrder = 0;
  bool active = false;
  double serviceFeePercent = 0.0;
  double fixedPrice = 0.0;
  double hourlyPrice = 0.0;
  std::optional<std::string> parentRoomId{};
  core::DateTime createdAt{};
  core::DateTime updatedAt{};
  std::optional<core::DateTime> syncedAt{};
  bool deleted = false;
  std::string rawJson{};

  static constexpr auto fields() {
    return std::tuple{&RoomRow::id,           &RoomRow::name,        &RoomRow::capacity,
                      &RoomRow::displayOrder, &RoomRow::active,      &RoomRow::serviceFeePercent,
                      &RoomRow::fixedPrice,   &RoomRow::hourlyPrice, &RoomRow::parentRoomId,
                      &RoomRow::createdAt,    &RoomRow::updatedAt,   &RoomRow::syncedAt,
                      &RoomRow::deleted,      &RoomRow::rawJson};
  }

  /// Column name to value; with `nullToAbsent` null fields are left out.
  [[nodiscard]] ColumnValues toColumns(bool nullToAbsent) const;
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const RoomRow&, const RoomRow&) = default;
};

/// A write to rooms: each member absent or present (a present value may be
/// NULL); `rowid` is never set by the till.
struct RoomsCompanion {
  using Table = RoomsTable;
  static constexpr std::string_view kTypeName = "RoomsCompanion";

  Value<std::string> id{};
  Value<std::string> name{};
  Value<int64_t> capacity{};
  Value<int64_t> displayOrder{};
  Value<bool> active{};
  Value<double> serviceFeePercent{};
  Value<double> fixedPrice{};
  Value<double> hourlyPrice{};
  Value<std::string> parentRoomId{};
  Value<core::DateTime> createdAt{};
  Value<core::DateTime> updatedAt{};
  Value<core::DateTime> syncedAt{};
  Value<bool> deleted{};
  Value<std::string> rawJson{};
  Value<int64_t> rowid{};

  static constexpr auto fields() {
    return std::tuple{&RoomsCompanion::id,           &RoomsCompanion::name,
                      &RoomsCompanion::capacity,     &RoomsCompanion::displayOrder,
                      &RoomsCompanion::active,       &RoomsCompanion::serviceFeePercent,
                      &RoomsCompanion::fixedPrice,   &RoomsCompanion::hourlyPrice,
                      &RoomsCompanion::parentRoomId, &RoomsCompanion::createdAt,
                      &RoomsCompanion::updatedAt,    &RoomsCompanion::syncedAt,
                      &RoomsCompanion::deleted,      &RoomsCompanion::rawJson};
  }

  /// A new row: the columns that must be given are present, every other
  /// member absent; add more with `copyWith({.member = value})`.
  static RoomsCompanion insert(std::string id, std::string name, const core::DateTime& createdAt,
                               const core::DateTime& updatedAt, std::string rawJson);
  /// This companion with the members present in `changes` replaced.
  [[nodiscard]] RoomsCompanion copyWith(const RoomsCompanion& changes) const;
  /// The present members only.
  [[nodiscard]] ColumnValues toColumns() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const RoomsCompanion&, const RoomsCompanion&) = default;
};

/// The definition of table rooms, with a handle per column for filters and
/// ordering (`orders.status.eq("draft")`).
class RoomsTable final : public TableDef {
 public:
  using Row = RoomRow;
  using Companion = RoomsCompanion;

  static const RoomsTable& instance();

  /// Reads one result row; a NULL in a NOT NULL column or a value of the wrong
  /// kind throws RowReadException.
  [[nodiscard]] RoomRow map(const ResultRow& row, std::string_view tablePrefix = {}) const;
  /// Throws InvalidDataException when the companion may not be written.
  void validateIntegrity(const RoomsCompanion& companion, bool isInserting) const;

  const ColumnDef& id;
  const ColumnDef& name;
  const ColumnDef& capacity;
  const ColumnDef& displayOrder;
  const ColumnDef& active;
  const ColumnDef& serviceFeePercent;
  const ColumnDef& fixedPrice;
  const ColumnDef& hourlyPrice;
  const ColumnDef& parentRoomId;
  const ColumnDef& createdAt;
  const ColumnDef& updatedAt;
  const ColumnDef& syncedAt;
  const ColumnDef& deleted;
  const ColumnDef& rawJson;

 private:
  RoomsTable();
};

}  // namespace local_db
