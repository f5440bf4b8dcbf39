#include "local_db/tables/delivery_tables.h"

namespace local_db {

const TableDef& deliveryOrdersTable() {
  static const TableDef table("delivery_orders",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("device_id"),
                                  ColumnDef::text("order_number"),
                                  ColumnDef::text("status"),
                                  ColumnDef::text("customer_phone"),
                                  ColumnDef::text("driver_id").nullable(),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("updated_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::boolean("deleted").withDefaultBoolean(false),
                                  ColumnDef::text("raw_json"),
                              },
                              {"id"});
  return table;
}

const TableDef& markingsTable() {
  static const TableDef table("markings",
                              {
                                  ColumnDef::text("code"),
                                  ColumnDef::text("product_id").nullable(),
                                  ColumnDef::text("product_name").nullable(),
                                  ColumnDef::text("barcode").nullable(),
                                  ColumnDef::text("status"),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("updated_at"),
                              },
                              {"code"});
  return table;
}

const TableDef& aggregatorOrdersTable() {
  static const TableDef table("aggregator_orders",
                              {
                                  ColumnDef::text("order_id"),
                                  ColumnDef::text("source"),
                                  ColumnDef::text("external_id"),
                                  ColumnDef::text("courier_phone").nullable(),
                                  ColumnDef::time("courier_arrival_at").nullable(),
                                  ColumnDef::time("queued_at"),
                                  ColumnDef::time("received_at"),
                                  ColumnDef::time("acked_at").nullable(),
                                  ColumnDef::integer("revision").withDefaultInteger(1),
                                  ColumnDef::integer("acked_revision").nullable(),
                              },
                              {"order_id"});
  return table;
}

}  // namespace local_db
