#include "local_db/tables/products_table.h"

#include "local_db/database/row_json.h"

namespace local_db {

ProductsTable::ProductsTable()
    : TableDef("products",
               {
                   ColumnDef::text("id"),
                   ColumnDef::text("device_id"),
                   ColumnDef::text("name"),
                   ColumnDef::text("category_id"),
                   ColumnDef::real("price"),
                   ColumnDef::boolean("is_available").withDefaultBoolean(true),
                   ColumnDef::boolean("is_popular").withDefaultBoolean(false),
                   ColumnDef::integer("sort_order").nullable(),
                   ColumnDef::time("created_at"),
                   ColumnDef::time("updated_at"),
                   ColumnDef::time("synced_at").nullable(),
                   ColumnDef::boolean("deleted").withDefaultBoolean(false),
                   ColumnDef::text("raw_json"),
                   ColumnDef::real("stock").nullable(),
                   ColumnDef::boolean("track_stock").withDefaultBoolean(false),
                   ColumnDef::real("cloud_stock_last_seen").nullable(),
                   ColumnDef::time("cloud_stock_adjusted_at").nullable(),
               },
               {"id"}),
      id(columnAt(0)),
      deviceId(columnAt(1)),
      name(columnAt(2)),
      categoryId(columnAt(3)),
      price(columnAt(4)),
      isAvailable(columnAt(5)),
      isPopular(columnAt(6)),
      sortOrder(columnAt(7)),
      createdAt(columnAt(8)),
      updatedAt(columnAt(9)),
      syncedAt(columnAt(10)),
      deleted(columnAt(11)),
      rawJson(columnAt(12)),
      stock(columnAt(13)),
      trackStock(columnAt(14)),
      cloudStockLastSeen(columnAt(15)),
      cloudStockAdjustedAt(columnAt(16)) {
  checkRowBinding<ProductRow>(*this);
  checkCompanionBinding<ProductsCompanion>(*this);
}

const ProductsTable& ProductsTable::instance() {
  static const ProductsTable table;
  return table;
}

ProductRow ProductsTable::map(const ResultRow& row, std::string_view tablePrefix) const {
  return mapRow<ProductRow>(*this, row, tablePrefix);
}

void ProductsTable::validateIntegrity(const ProductsCompanion& companion, bool isInserting) const {
  local_db::validateIntegrity(companion, isInserting);
}

ColumnValues ProductRow::toColumns(bool nullToAbsent) const {
  return rowToColumns(*this, nullToAbsent);
}

nlohmann::ordered_json ProductRow::toJson() const {
  return rowToJson(*this);
}

std::string ProductRow::toText() const {
  return rowText(*this);
}

ProductsCompanion ProductsCompanion::insert(std::string id, std::string deviceId, std::string name,
                                            std::string categoryId, double price,
                                            const core::DateTime& createdAt,
                                            const core::DateTime& updatedAt, std::string rawJson) {
  ProductsCompanion c;
  c.id = std::move(id);
  c.deviceId = std::move(deviceId);
  c.name = std::move(name);
  c.categoryId = std::move(categoryId);
  c.price = price;
  c.createdAt = createdAt;
  c.updatedAt = updatedAt;
  c.rawJson = std::move(rawJson);
  return c;
}

ProductsCompanion ProductsCompanion::copyWith(const ProductsCompanion& changes) const {
  return mergeCompanion(*this, changes);
}

ColumnValues ProductsCompanion::toColumns() const {
  return companionToColumns(*this);
}

std::string ProductsCompanion::toText() const {
  return companionText(*this);
}

}  // namespace local_db
