#include "local_db/tables/restaurant_tables_table.h"

#include "local_db/database/row_json.h"

namespace local_db {

RestaurantTablesTable::RestaurantTablesTable()
    : TableDef("restaurant_tables",
               {
                   ColumnDef::text("id"),
                   ColumnDef::text("device_id"),
                   ColumnDef::text("room_id").nullable(),
                   ColumnDef::integer("number"),
                   ColumnDef::text("section"),
                   ColumnDef::text("status"),
                   ColumnDef::text("current_order_id").nullable(),
                   ColumnDef::integer("version").withDefaultInteger(0),
                   ColumnDef::integer("cloud_lsn").nullable(),
                   ColumnDef::time("created_at"),
                   ColumnDef::time("updated_at"),
                   ColumnDef::time("synced_at").nullable(),
                   ColumnDef::boolean("deleted").withDefaultBoolean(false),
                   ColumnDef::text("raw_json"),
               },
               {"id"}),
      id(columnAt(0)),
      deviceId(columnAt(1)),
      roomId(columnAt(2)),
      number(columnAt(3)),
      section(columnAt(4)),
      status(columnAt(5)),
      currentOrderId(columnAt(6)),
      version(columnAt(7)),
      cloudLsn(columnAt(8)),
      createdAt(columnAt(9)),
      updatedAt(columnAt(10)),
      syncedAt(columnAt(11)),
      deleted(columnAt(12)),
      rawJson(columnAt(13)) {
  checkRowBinding<RestaurantTableRow>(*this);
  checkCompanionBinding<RestaurantTablesCompanion>(*this);
}

const RestaurantTablesTable& RestaurantTablesTable::instance() {
  static const RestaurantTablesTable table;
  return table;
}

RestaurantTableRow RestaurantTablesTable::map(const ResultRow& row,
                                              std::string_view tablePrefix) const {
  return mapRow<RestaurantTableRow>(*this, row, tablePrefix);
}

void RestaurantTablesTable::validateIntegrity(const RestaurantTablesCompanion& companion,
                                              bool isInserting) const {
  local_db::validateIntegrity(companion, isInserting);
}

ColumnValues RestaurantTableRow::toColumns(bool nullToAbsent) const {
  return rowToColumns(*this, nullToAbsent);
}

nlohmann::ordered_json RestaurantTableRow::toJson() const {
  return rowToJson(*this);
}

std::string RestaurantTableRow::toText() const {
  return rowText(*this);
}

RestaurantTablesCompanion RestaurantTablesCompanion::insert(
    std::string id, std::string deviceId, int64_t number, std::string section, std::string status,
    const core::DateTime& createdAt, const core::DateTime& updatedAt, std::string rawJson) {
  RestaurantTablesCompanion c;
  c.id = std::move(id);
  c.deviceId = std::move(deviceId);
  c.number = number;
  c.section = std::move(section);
  c.status = std::move(status);
  c.createdAt = createdAt;
  c.updatedAt = updatedAt;
  c.rawJson = std::move(rawJson);
  return c;
}

RestaurantTablesCompanion RestaurantTablesCompanion::copyWith(
    const RestaurantTablesCompanion& changes) const {
  return mergeCompanion(*this, changes);
}

ColumnValues RestaurantTablesCompanion::toColumns() const {
  return companionToColumns(*this);
}

std::string RestaurantTablesCompanion::toText() const {
  return companionText(*this);
}

}  // namespace local_db
