/*
 * Defines the combos table by hand, with the SQL columns listed once and the members tied to them
 * by index. The row, table and companion functions forward to shared templates, which get the
 * concrete type from here. The table is reached through one shared instance.
 */
#include "local_db/tables/combos_table.h"

#include "local_db/database/row_json.h"

namespace local_db {

// List order and columnAt indexes must move together. This table has no created_at, so updated_at
// follows sort_order directly at index 6.
CombosTable::CombosTable()
    : TableDef("combos",
               {
                   ColumnDef::text("id"),
                   ColumnDef::text("device_id"),
                   ColumnDef::text("name"),
                   ColumnDef::text("category_id"),
                   ColumnDef::real("price"),
                   ColumnDef::integer("sort_order").nullable(),
                   ColumnDef::time("updated_at"),
                   ColumnDef::time("synced_at").nullable(),
                   ColumnDef::boolean("deleted").withDefaultBoolean(false),
                   ColumnDef::text("raw_json"),
               },
               {"id"}),
      id(columnAt(0)),
      deviceId(columnAt(1)),
      name(columnAt(2)),
      categoryId(columnAt(3)),
      price(columnAt(4)),
      sortOrder(columnAt(5)),
      updatedAt(columnAt(6)),
      syncedAt(columnAt(7)),
      deleted(columnAt(8)),
      rawJson(columnAt(9)) {
  // These run in the body because the column list and the bound members both exist by then.
  checkRowBinding<ComboRow>(*this);
  checkCompanionBinding<CombosCompanion>(*this);
}

const CombosTable& CombosTable::instance() {
  static const CombosTable table;
  return table;
}

ComboRow CombosTable::map(const ResultRow& row, std::string_view tablePrefix) const {
  return mapRow<ComboRow>(*this, row, tablePrefix);
}

void CombosTable::validateIntegrity(const CombosCompanion& companion, bool isInserting) const {
  // Without the qualifier the call would resolve to this same member and never return.
  local_db::validateIntegrity(companion, isInserting);
}

ColumnValues ComboRow::toColumns(bool nullToAbsent) const {
  return rowToColumns(*this, nullToAbsent);
}

nlohmann::ordered_json ComboRow::toJson() const {
  return rowToJson(*this);
}

std::string ComboRow::toText() const {
  return rowText(*this);
}

// Price has no default, so it is a required argument here along with the category. The nullable
// sortOrder and syncedAt and the defaulted deleted are left unset.
CombosCompanion CombosCompanion::insert(std::string id, std::string deviceId, std::string name,
                                        std::string categoryId, double price,
                                        const core::DateTime& updatedAt, std::string rawJson) {
  CombosCompanion c;
  c.id = std::move(id);
  c.deviceId = std::move(deviceId);
  c.name = std::move(name);
  c.categoryId = std::move(categoryId);
  c.price = price;
  c.updatedAt = updatedAt;
  c.rawJson = std::move(rawJson);
  return c;
}

// Returns a merged companion and leaves this one as it was.
CombosCompanion CombosCompanion::copyWith(const CombosCompanion& changes) const {
  return mergeCompanion(*this, changes);
}

ColumnValues CombosCompanion::toColumns() const {
  return companionToColumns(*this);
}

std::string CombosCompanion::toText() const {
  return companionText(*this);
}

}  // namespace local_db
