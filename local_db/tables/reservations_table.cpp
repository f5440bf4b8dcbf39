#include "local_db/tables/reservations_table.h"

#include "local_db/database/row_json.h"

namespace local_db {

ReservationsTable::ReservationsTable()
    : TableDef("reservations",
               {
                   ColumnDef::text("id"),
                   ColumnDef::text("device_id"),
                   ColumnDef::text("customer_phone"),
                   ColumnDef::time("date"),
                   ColumnDef::text("time"),
                   ColumnDef::text("status"),
                   ColumnDef::time("created_at"),
                   ColumnDef::time("updated_at"),
                   ColumnDef::time("synced_at").nullable(),
                   ColumnDef::boolean("deleted").withDefaultBoolean(false),
                   ColumnDef::text("raw_json"),
               },
               {"id"}),
      id(columnAt(0)),
      deviceId(columnAt(1)),
      customerPhone(columnAt(2)),
      date(columnAt(3)),
      time(columnAt(4)),
      status(columnAt(5)),
      createdAt(columnAt(6)),
      updatedAt(columnAt(7)),
      syncedAt(columnAt(8)),
      deleted(columnAt(9)),
      rawJson(columnAt(10)) {
  checkRowBinding<ReservationRow>(*this);
  checkCompanionBinding<ReservationsCompanion>(*this);
}

const ReservationsTable& ReservationsTable::instance() {
  static const ReservationsTable table;
  return table;
}

ReservationRow ReservationsTable::map(const ResultRow& row, std::string_view tablePrefix) const {
  return mapRow<ReservationRow>(*this, row, tablePrefix);
}

void ReservationsTable::validateIntegrity(const ReservationsCompanion& companion,
                                          bool isInserting) const {
  local_db::validateIntegrity(companion, isInserting);
}

ColumnValues ReservationRow::toColumns(bool nullToAbsent) const {
  return rowToColumns(*this, nullToAbsent);
}

nlohmann::ordered_json ReservationRow::toJson() const {
  return rowToJson(*this);
}

std::string ReservationRow::toText() const {
  return rowText(*this);
}

ReservationsCompanion ReservationsCompanion::insert(
    std::string id, std::string deviceId, std::string customerPhone, const core::DateTime& date,
    std::string time, std::string status, const core::DateTime& createdAt,
    const core::DateTime& updatedAt, std::string rawJson) {
  ReservationsCompanion c;
  c.id = std::move(id);
  c.deviceId = std::move(deviceId);
  c.customerPhone = std::move(customerPhone);
  c.date = date;
  c.time = std::move(time);
  c.status = std::move(status);
  c.createdAt = createdAt;
  c.updatedAt = updatedAt;
  c.rawJson = std::move(rawJson);
  return c;
}

ReservationsCompanion ReservationsCompanion::copyWith(const ReservationsCompanion& changes) const {
  return mergeCompanion(*this, changes);
}

ColumnValues ReservationsCompanion::toColumns() const {
  return companionToColumns(*this);
}

std::string ReservationsCompanion::toText() const {
  return companionText(*this);
}

}  // namespace local_db
