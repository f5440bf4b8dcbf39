#include "local_db/tables/orders_table.h"

#include "local_db/database/row_json.h"

namespace local_db {

OrdersTable::OrdersTable()
    : TableDef("orders",
               {
                   ColumnDef::text("id"),
                   ColumnDef::text("device_id"),
                   ColumnDef::text("order_type"),
                   ColumnDef::text("source").withDefaultText("own"),
                   ColumnDef::text("status"),
                   ColumnDef::text("table_id").nullable(),
                   ColumnDef::text("customer_phone").nullable(),
                   ColumnDef::text("cashier_session_id").nullable(),
                   ColumnDef::text("waiter_id").nullable(),
                   ColumnDef::real("total").withDefaultReal(0.0),
                   ColumnDef::real("discount").withDefaultReal(0.0),
                   ColumnDef::integer("version").withDefaultInteger(0),
                   ColumnDef::integer("cloud_lsn").nullable(),
                   ColumnDef::time("reconciled_at").nullable(),
                   ColumnDef::time("created_at"),
                   ColumnDef::time("updated_at"),
                   ColumnDef::time("synced_at").nullable(),
                   ColumnDef::boolean("deleted").withDefaultBoolean(false),
                   ColumnDef::text("raw_json"),
               },
               {"id"}),
      id(columnAt(0)),
      deviceId(columnAt(1)),
      orderType(columnAt(2)),
      source(columnAt(3)),
      status(columnAt(4)),
      tableId(columnAt(5)),
      customerPhone(columnAt(6)),
      cashierSessionId(columnAt(7)),
      waiterId(columnAt(8)),
      total(columnAt(9)),
      discount(columnAt(10)),
      version(columnAt(11)),
      cloudLsn(columnAt(12)),
      reconciledAt(columnAt(13)),
      createdAt(columnAt(14)),
      updatedAt(columnAt(15)),
      syncedAt(columnAt(16)),
      deleted(columnAt(17)),
      rawJson(columnAt(18)) {
  checkRowBinding<OrderRow>(*this);
  checkCompanionBinding<OrdersCompanion>(*this);
}

const OrdersTable& OrdersTable::instance() {
  static const OrdersTable table;
  return table;
}

OrderRow OrdersTable::map(const ResultRow& row, std::string_view tablePrefix) const {
  return mapRow<OrderRow>(*this, row, tablePrefix);
}

void OrdersTable::validateIntegrity(const OrdersCompanion& companion, bool isInserting) const {
  local_db::validateIntegrity(companion, isInserting);
}

ColumnValues OrderRow::toColumns(bool nullToAbsent) const {
  return rowToColumns(*this, nullToAbsent);
}

nlohmann::ordered_json OrderRow::toJson() const {
  return rowToJson(*this);
}

std::string OrderRow::toText() const {
  return rowText(*this);
}

OrdersCompanion OrdersCompanion::insert(std::string id, std::string deviceId, std::string orderType,
                                        std::string status, const core::DateTime& createdAt,
                                        const core::DateTime& updatedAt, std::string rawJson) {
  OrdersCompanion c;
  c.id = std::move(id);
  c.deviceId = std::move(deviceId);
  c.orderType = std::move(orderType);
  c.status = std::move(status);
  c.createdAt = createdAt;
  c.updatedAt = updatedAt;
  c.rawJson = std::move(rawJson);
  return c;
}

OrdersCompanion OrdersCompanion::copyWith(const OrdersCompanion& changes) const {
  return mergeCompanion(*this, changes);
}

ColumnValues OrdersCompanion::toColumns() const {
  return companionToColumns(*this);
}

std::string OrdersCompanion::toText() const {
  return companionText(*this);
}

}  // namespace local_db
