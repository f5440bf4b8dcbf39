#include "local_db/tables/users_table.h"

#include "local_db/database/row_json.h"

namespace local_db {

UsersTable::UsersTable()
    : TableDef("users",
               {
                   ColumnDef::text("id"),
                   ColumnDef::text("device_id"),
                   ColumnDef::text("name"),
                   ColumnDef::text("role"),
                   ColumnDef::text("pin"),
                   ColumnDef::text("pin_hash").nullable(),
                   ColumnDef::text("pin_lookup").nullable(),
                   ColumnDef::time("pin_updated_at").nullable(),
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
      role(columnAt(3)),
      pin(columnAt(4)),
      pinHash(columnAt(5)),
      pinLookup(columnAt(6)),
      pinUpdatedAt(columnAt(7)),
      isActive(columnAt(8)),
      createdAt(columnAt(9)),
      updatedAt(columnAt(10)),
      syncedAt(columnAt(11)),
      deleted(columnAt(12)),
      rawJson(columnAt(13)) {
  checkRowBinding<UserRow>(*this);
}

const UsersTable& UsersTable::instance() {
  static const UsersTable table;
  return table;
}

UserRow UsersTable::map(const ResultRow& row, std::string_view tablePrefix) const {
  return mapRow<UserRow>(*this, row, tablePrefix);
}

ColumnValues UserRow::toColumns(bool nullToAbsent) const {
  return rowToColumns(*this, nullToAbsent);
}

nlohmann::ordered_json UserRow::toJson() const {
  return rowToJson(*this);
}

std::string UserRow::toText() const {
  return rowText(*this);
}

}  // namespace local_db
