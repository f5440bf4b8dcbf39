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

class ProductsTable;

/// One row of products, a field per column in column order.
struct ProductRow {
  using Table = ProductsTable;
  static constexpr std::string_view kTypeName = "ProductRow";

  std::string id{};
  std::string deviceId{};
  std::string name{};
  std::string categoryId{};
  double price = 0.0;
  bool isAvailable = false;
  bool isPopular = false;
  std::optional<int64_t> sortOrder{};
  core::DateTime createdAt{};
  core::DateTime updatedAt{};
  std::optional<core::DateTime> syncedAt{};
  bool deleted = false;
  std::string rawJson{};
  std::optional<double> stock{};
  bool trackStock = false;
  std::optional<double> cloudStockLastSeen{};
  std::optional<core::DateTime> cloudStockAdjustedAt{};

  static constexpr auto fields() {
    return std::tuple{&ProductRow::id,
                      &ProductRow::deviceId,
                      &ProductRow::name,
                      &ProductRow::categoryId,
                      &ProductRow::price,
                      &ProductRow::isAvailable,
                      &ProductRow::isPopular,
                      &ProductRow::sortOrder,
                      &ProductRow::createdAt,
                      &ProductRow::updatedAt,
                      &ProductRow::syncedAt,
                      &ProductRow::deleted,
                      &ProductRow::rawJson,
                      &ProductRow::stock,
                      &ProductRow::trackStock,
                      &ProductRow::cloudStockLastSeen,
                      &ProductRow::cloudStockAdjustedAt};
  }

  /// Column name to value; with `nullToAbsent` null fields are left out.
  [[nodiscard]] ColumnValues toColumns(bool nullToAbsent) const;
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const ProductRow&, const ProductRow&) = default;
};

/// A write to products: each member absent or present (a present value may be
/// NULL); `rowid` is never set by the till.
struct ProductsCompanion {
  using Table = ProductsTable;
  static constexpr std::string_view kTypeName = "ProductsCompanion";

  Value<std::string> id{};
  Value<std::string> deviceId{};
  Value<std::string> name{};
  Value<std::string> categoryId{};
  Value<double> price{};
  Value<bool> isAvailable{};
  Value<bool> isPopular{};
  Value<int64_t> sortOrder{};
  Value<core::DateTime> createdAt{};
  Value<core::DateTime> updatedAt{};
  Value<core::DateTime> syncedAt{};
  Value<bool> deleted{};
  Value<std::string> rawJson{};
  Value<double> stock{};
  Value<bool> trackStock{};
  Value<double> cloudStockLastSeen{};
  Value<core::DateTime> cloudStockAdjustedAt{};
  Value<int64_t> rowid{};

  static constexpr auto fields() {
    return std::tuple{&ProductsCompanion::id,
                      &ProductsCompanion::deviceId,
                      &ProductsCompanion::name,
                      &ProductsCompanion::categoryId,
                      &ProductsCompanion::price,
                      &ProductsCompanion::isAvailable,
                      &ProductsCompanion::isPopular,
                      &ProductsCompanion::sortOrder,
                      &ProductsCompanion::createdAt,
                      &ProductsCompanion::updatedAt,
                      &ProductsCompanion::syncedAt,
                      &ProductsCompanion::deleted,
                      &ProductsCompanion::rawJson,
                      &ProductsCompanion::stock,
                      &ProductsCompanion::trackStock,
                      &ProductsCompanion::cloudStockLastSeen,
                      &ProductsCompanion::cloudStockAdjustedAt};
  }

  /// A new row: the columns that must be given are present, every other
  /// member absent; add more with `copyWith({.member = value})`.
  static ProductsCompanion insert(std::string id, std::string deviceId, std::string name,
                                  std::string categoryId, double price,
                                  const core::DateTime& createdAt, const core::DateTime& updatedAt,
                                  std::string rawJson);
  /// This companion with the members present in `changes` replaced.
  [[nodiscard]] ProductsCompanion copyWith(const ProductsCompanion& changes) const;
  /// The present members only.
  [[nodiscard]] ColumnValues toColumns() const;
  [[nodiscard]] std::string toText() const;
  friend bool operator==(const ProductsCompanion&, const ProductsCompanion&) = default;
};

/// The definition of table products, with a handle per column for filters and
/// ordering (`orders.status.eq("draft")`).
class ProductsTable final : public TableDef {
 public:
  using Row = ProductRow;
  using Companion = ProductsCompanion;

  static const ProductsTable& instance();

  /// Reads one result row; a NULL in a NOT NULL column or a value of the wrong
  /// kind throws RowReadException.
  [[nodiscard]] ProductRow map(const ResultRow& row, std::string_view tablePrefix = {}) const;
  /// Throws InvalidDataException when the companion may not be written.
  void validateIntegrity(const ProductsCompanion& companion, bool isInserting) const;

  const ColumnDef& id;
  const ColumnDef& deviceId;
  const ColumnDef& name;
  const ColumnDef& categoryId;
  const ColumnDef& price;
  const ColumnDef& isAvailable;
  const ColumnDef& isPopular;
  const ColumnDef& sortOrder;
  const ColumnDef& createdAt;
  const ColumnDef& updatedAt;
  const ColumnDef& syncedAt;
  const ColumnDef& deleted;
  const ColumnDef& rawJson;
  const ColumnDef& stock;
  const ColumnDef& trackStock;
  const ColumnDef& cloudStockLastSeen;
  const ColumnDef& cloudStockAdjustedAt;

 private:
  ProductsTable();
};

}  // namespace local_db
