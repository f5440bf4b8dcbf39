/*
 * Defines the categories table by hand, where the column list gives the SQL shape and each member
 * is tied to its column by position. Mapping, checking, JSON and text are all handed to shared
 * templates, so the member functions here only choose the row or companion type. Rows come in
 * through map, and writes are carried by a companion.
 */
#include "local_db/tables/categories_table.h"

#include "local_db/database/row_json.h"

namespace local_db {

// The TableDef base is built before the members, so columnAt can already be used in their
// initialisers. Each index must match the list position: sort_order is fourth, hence columnAt(3).
// A column inserted in the middle shifts every index after it.
CategoriesTable::CategoriesTable()
    : TableDef("categories",
               {
                   ColumnDef::text("id"),
                   ColumnDef::text("device_id"),
                   ColumnDef::text("name"),
                   ColumnDef::integer("sort_order").nullable(),
                   ColumnDef::boolean("is_active").withDefaultBoolean(true),
                   ColumnDef::time("created_at"),
                   ColumnDef::time("updated_at"),
                   ColumnDef::time("synced_at").nullable(),
                   ColumnDef::boolean("deleted").withDefaultBoolean(false),
                   ColumnDef::text("raw_json"),
               },
               {"id"}),
      id(columnAt(0)),
      deviceId(columnAt(1)),
      name(columnAt(2)),
      sortOrder(columnAt(3)),
      isActive(columnAt(4)),
      createdAt(columnAt(5)),
      updatedAt(columnAt(6)),
      syncedAt(columnAt(7)),
      deleted(columnAt(8)),
      rawJson(columnAt(9)) {
  checkRowBinding<CategoryRow>(*this);
  checkCompanionBinding<CategoriesCompanion>(*this);
}

// Built on the first call and shared by reference from then on; C++ makes the initialisation of a
// local static run once even when threads race.
const CategoriesTable& CategoriesTable::instance() {
  static const CategoriesTable table;
  return table;
}

CategoryRow CategoriesTable::map(const ResultRow& row, std::string_view tablePrefix) const {
  return mapRow<CategoryRow>(*this, row, tablePrefix);
}

void CategoriesTable::validateIntegrity(const CategoriesCompanion& companion,
                                        bool isInserting) const {
  // The namespace qualifier is needed: inside this member the bare name would find the member
  // itself and recurse without end.
  local_db::validateIntegrity(companion, isInserting);
}

ColumnValues CategoryRow::toColumns(bool nullToAbsent) const {
  return rowToColumns(*this, nullToAbsent);
}

nlohmann::ordered_json CategoryRow::toJson() const {
  return rowToJson(*this);
}

std::string CategoryRow::toText() const {
  return rowText(*this);
}

// Takes just the columns that are neither nullable nor defaulted; sortOrder, isActive, syncedAt
// and deleted stay unset for the caller to fill if wanted.
CategoriesCompanion CategoriesCompanion::insert(std::string id, std::string deviceId,
                                                std::string name, const core::DateTime& createdAt,
                                                const core::DateTime& updatedAt,
                                                std::string rawJson) {
  CategoriesCompanion c;
  c.id = std::move(id);
  c.deviceId = std::move(deviceId);
  c.name = std::move(name);
  c.createdAt = createdAt;
  c.updatedAt = updatedAt;
  c.rawJson = std::move(rawJson);
  return c;
}

CategoriesCompanion CategoriesCompanion::copyWith(const CategoriesCompanion& changes) const {
  return mergeCompanion(*this, changes);
}

ColumnValues CategoriesCompanion::toColumns() const {
  return companionToColumns(*this);
}

std::string CategoriesCompanion::toText() const {
  return companionText(*this);
}

}  // namespace local_db
