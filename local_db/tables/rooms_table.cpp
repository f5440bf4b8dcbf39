#include "local_db/tables/rooms_table.h"

#include "local_db/database/row_json.h"

namespace local_db {

RoomsTable::RoomsTable()
    : TableDef("rooms",
               {
                   ColumnDef::text("id"),
                   ColumnDef::text("name"),
                   ColumnDef::integer("capacity").withDefaultInteger(0),
                   ColumnDef::integer("display_order").withDefaultInteger(0),
                   ColumnDef::boolean("active").withDefaultBoolean(true),
                   ColumnDef::real("service_fee_percent").withDefaultReal(0.0),
                   ColumnDef::real("fixed_price").withDefaultReal(0.0),
                   ColumnDef::real("hourly_price").withDefaultReal(0.0),
                   ColumnDef::text("parent_room_id").nullable(),
                   ColumnDef::time("created_at"),
                   ColumnDef::time("updated_at"),
                   ColumnDef::time("synced_at").nullable(),
                   ColumnDef::boolean("deleted").withDefaultBoolean(false),
                   ColumnDef::text("raw_json"),
               },
               {"id"}),
      id(columnAt(0)),
      name(columnAt(1)),
      capacity(columnAt(2)),
      displayOrder(columnAt(3)),
      active(columnAt(4)),
      serviceFeePercent(columnAt(5)),
      fixedPrice(columnAt(6)),
      hourlyPrice(columnAt(7)),
      parentRoomId(columnAt(8)),
      createdAt(columnAt(9)),
      updatedAt(columnAt(10)),
      syncedAt(columnAt(11)),
      deleted(columnAt(12)),
      rawJson(columnAt(13)) {
  checkRowBinding<RoomRow>(*this);
  checkCompanionBinding<RoomsCompanion>(*this);
}

const RoomsTable& RoomsTable::instance() {
  static const RoomsTable table;
  return table;
}

RoomRow RoomsTable::map(const ResultRow& row, std::string_view tablePrefix) const {
  return mapRow<RoomRow>(*this, row, tablePrefix);
}

void RoomsTable::validateIntegrity(const RoomsCompanion& companion, bool isInserting) const {
  local_db::validateIntegrity(companion, isInserting);
}

ColumnValues RoomRow::toColumns(bool nullToAbsent) const {
  return rowToColumns(*this, nullToAbsent);
}

nlohmann::ordered_json RoomRow::toJson() const {
  return rowToJson(*this);
}

std::string RoomRow::toText() const {
  return rowText(*this);
}

RoomsCompanion RoomsCompanion::insert(std::string id, std::string name,
                                      const core::DateTime& createdAt,
                                      const core::DateTime& updatedAt, std::string rawJson) {
  RoomsCompanion c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.createdAt = createdAt;
  c.updatedAt = updatedAt;
  c.rawJson = std::move(rawJson);
  return c;
}

RoomsCompanion RoomsCompanion::copyWith(const RoomsCompanion& changes) const {
  return mergeCompanion(*this, changes);
}

ColumnValues RoomsCompanion::toColumns() const {
  return companionToColumns(*this);
}

std::string RoomsCompanion::toText() const {
  return companionText(*this);
}

}  // namespace local_db
