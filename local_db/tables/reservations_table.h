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

class ReservationsTable;

/// One row of reservations, a field per column in column order.
struct ReservationRow {
  using Table = ReservationsTable;
  static constexpr std::string_view kTypeName = "ReservationRow";

  std::string id{};
  std::string deviceId{};
  std::string customerPhone{};
  core::DateTime date{};
  std::string time{};
  std::string status{};
  core::DateTime createdAt{};
  core::DateTime updatedAt{};
  std::optional<core::DateTime> syncedAt{};
  bool deleted = false;
  std::string rawJson{};

  static constexpr auto fields() {
    return std::tuple{
        &ReservationRow::id,        &ReservationRow::deviceId,  &ReservationRow::customerPhone,
        &ReservationRow::date,      &ReservationRow::time,      &ReservationRow::status,
        &ReservationRow::createdAt, &ReservationRow::updatedAt, &ReservationRow::syncedAt,
        &ReservationRow::deleted,   &ReservationRow::rawJson};
  }

  /// Column name to value; with `nullToAbsent` null fields are left out.
  [[nodiscard]] ColumnValues toColumns(bool nullToAbsent) const;
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const ReservationRow&, const ReservationRow&) = default;
};

/// A write to reservations: each member absent or present (a present value may be
/// NULL); `rowid` is never set by the till.
struct ReservationsCompanion {
  using Table = ReservationsTable;
  static constexpr std::string_view kTypeName = "ReservationsCompanion";

  Value<std::string> id{};
  Value<std::string> deviceId{};
  Value<std::string> customerPhone{};
  Value<core::DateTime> date{};
  Value<std::string> time{};
  Value<std::string> status{};
  Value<core::DateTime> createdAt{};
  Value<core::DateTime> updatedAt{};
  Value<core::DateTime> syncedAt{};
  Value<bool> deleted{};
  Value<std::string> rawJson{};
  Value<int64_t> rowid{};

  static constexpr auto fields() {
    return std::tuple{&ReservationsCompanion::id,
                      &ReservationsCompanion::deviceId,
                      &ReservationsCompanion::customerPhone,
                      &ReservationsCompanion::date,
                      &ReservationsCompanion::time,
                      &ReservationsCompanion::status,
                      &ReservationsCompanion::createdAt,
                      &ReservationsCompanion::updatedAt,
                      &ReservationsCompanion::syncedAt,
                      &ReservationsCompanion::deleted,
                      &ReservationsCompanion::rawJson};
  }

  /// A new row: the columns that must be given are present, every other
  /// member absent; add more with `copyWith({.member = value})`.
  static ReservationsCompanion insert(std::string id, std::string deviceId,
                                      std::string customerPhone, const core::DateTime& date,
                                      std::string time, std::string status,
                                      const core::DateTime& createdAt,
                                      const core::DateTime& updatedAt, std::string rawJson);
  /// This companion with the members present in `changes` replaced.
  [[nodiscard]] ReservationsCompanion copyWith(const ReservationsCompanion& changes) const;
  /// The present members only.
  [[nodiscard]] ColumnValues toColumns() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const ReservationsCompanion&, const ReservationsCompanion&) = default;
};

/// The definition of table reservations, with a handle per column for filters and
/// ordering (`orders.status.eq("draft")`).
class ReservationsTable final : public TableDef {
 public:
  using Row = ReservationRow;
  using Companion = ReservationsCompanion;

  static const ReservationsTable& instance();

  /// Reads one result row; a NULL in a NOT NULL column or a value of the wrong
  /// kind throws RowReadException.
  [[nodiscard]] ReservationRow map(const ResultRow& row, std::string_view tablePrefix = {}) const;
  /// Throws InvalidDataException when the companion may not be written.
  void validateIntegrity(const ReservationsCompanion& companion, bool isInserting) const;

  const ColumnDef& id;
  const ColumnDef& deviceId;
  const ColumnDef& customerPhone;
  const ColumnDef& date;
  const ColumnDef& time;
  const ColumnDef& status;
  const ColumnDef& createdAt;
  const ColumnDef& updatedAt;
  const ColumnDef& syncedAt;
  const ColumnDef& deleted;
  const ColumnDef& rawJson;

 private:
  ReservationsTable();
};

}  // namespace local_db
