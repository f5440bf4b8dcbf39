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

class OrdersTable;

/// One row of orders, a field per column in column order.
struct OrderRow {
  using Table = OrdersTable;
  static constexpr std::string_view kTypeName = "OrderRow";

  std::string id{};
  std::string deviceId{};
  std::string orderType{};
  std::string source{};
  std::string status{};
  std::optional<std::string> tableId{};
  std::optional<std::string> customerPhone{};
  std::optional<std::string> cashierSessionId{};
  std::optional<std::string> waiterId{};
  double total = 0.0;
  double discount = 0.0;
  int64_t version = 0;
  std::optional<int64_t> cloudLsn{};
  std::optional<core::DateTime> reconciledAt{};
  core::DateTime createdAt{};
  core::DateTime updatedAt{};
  std::optional<core::DateTime> syncedAt{};
  bool deleted = false;
  std::string rawJson{};

  static constexpr auto fields() {
    return std::tuple{&OrderRow::id,
                      &OrderRow::deviceId,
                      &OrderRow::orderType,
                      &OrderRow::source,
                      &OrderRow::status,
                      &OrderRow::tableId,
                      &OrderRow::customerPhone,
                      &OrderRow::cashierSessionId,
                      &OrderRow::waiterId,
                      &OrderRow::total,
                      &OrderRow::discount,
                      &OrderRow::version,
                      &OrderRow::cloudLsn,
                      &OrderRow::reconciledAt,
                      &OrderRow::createdAt,
                      &OrderRow::updatedAt,
                      &OrderRow::syncedAt,
                      &OrderRow::deleted,
                      &OrderRow::rawJson};
  }

  /// Column name to value; with `nullToAbsent` null fields are left out.
  [[nodiscard]] ColumnValues toColumns(bool nullToAbsent) const;
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const OrderRow&, const OrderRow&) = default;
};

/// A write to orders: each member absent or present (a present value may be
/// NULL); `rowid` is never set by the till.
struct OrdersCompanion {
  using Table = OrdersTable;
  static constexpr std::string_view kTypeName = "OrdersCompanion";

  Value<std::string> id{};
  Value<std::string> deviceId{};
  Value<std::string> orderType{};
  Value<std::string> source{};
  Value<std::string> status{};
  Value<std::string> tableId{};
  Value<std::string> customerPhone{};
  Value<std::string> cashierSessionId{};
  Value<std::string> waiterId{};
  Value<double> total{};
  Value<double> discount{};
  Value<int64_t> version{};
  Value<int64_t> cloudLsn{};
  Value<core::DateTime> reconciledAt{};
  Value<core::DateTime> createdAt{};
  Value<core::DateTime> updatedAt{};
  Value<core::DateTime> syncedAt{};
  Value<bool> deleted{};
  Value<std::string> rawJson{};
  Value<int64_t> rowid{};

  static constexpr auto fields() {
    return std::tuple{&OrdersCompanion::id,
                      &OrdersCompanion::deviceId,
                      &OrdersCompanion::orderType,
                      &OrdersCompanion::source,
                      &OrdersCompanion::status,
                      &OrdersCompanion::tableId,
                      &OrdersCompanion::customerPhone,
                      &OrdersCompanion::cashierSessionId,
                      &OrdersCompanion::waiterId,
                      &OrdersCompanion::total,
                      &OrdersCompanion::discount,
                      &OrdersCompanion::version,
                      &OrdersCompanion::cloudLsn,
                      &OrdersCompanion::reconciledAt,
                      &OrdersCompanion::createdAt,
                      &OrdersCompanion::updatedAt,
                      &OrdersCompanion::syncedAt,
                      &OrdersCompanion::deleted,
                      &OrdersCompanion::rawJson};
  }

  /// A new row: the columns that must be given are present, every other
  /// member absent; add more with `copyWith({.member = value})`.
  static OrdersCompanion insert(std::string id, std::string deviceId, std::string orderType,
                                std::string status, const core::DateTime& createdAt,
                                const core::DateTime& updatedAt, std::string rawJson);
  /// This companion with the members present in `changes` replaced.
  [[nodiscard]] OrdersCompanion copyWith(const OrdersCompanion& changes) const;
  /// The present members only.
  [[nodiscard]] ColumnValues toColumns() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const OrdersCompanion&, const OrdersCompanion&) = default;
};

/// The definition of table orders, with a handle per column for filters and
/// ordering (`orders.status.eq("draft")`).
class OrdersTable final : public TableDef {
 public:
  using Row = OrderRow;
  using Companion = OrdersCompanion;

  static const OrdersTable& instance();

  /// Reads one result row; a NULL in a NOT NULL column or a value of the wrong
  /// kind throws RowReadException.
  [[nodiscard]] OrderRow map(const ResultRow& row, std::string_view tablePrefix = {}) const;
  /// Throws InvalidDataException when the companion may not be written.
  void validateIntegrity(const OrdersCompanion& companion, bool isInserting) const;

  const ColumnDef& id;
  const ColumnDef& deviceId;
  const ColumnDef& orderType;
  const ColumnDef& source;
  const ColumnDef& status;
  const ColumnDef& tableId;
  const ColumnDef& customerPhone;
  const ColumnDef& cashierSessionId;
  const ColumnDef& waiterId;
  const ColumnDef& total;
  const ColumnDef& discount;
  const ColumnDef& version;
  const ColumnDef& cloudLsn;
  const ColumnDef& reconciledAt;
  const ColumnDef& createdAt;
  const ColumnDef& updatedAt;
  const ColumnDef& syncedAt;
  const ColumnDef& deleted;
  const ColumnDef& rawJson;

 private:
  OrdersTable();
};

}  // namespace local_db
