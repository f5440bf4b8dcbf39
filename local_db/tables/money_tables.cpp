#include "local_db/tables/money_tables.h"

namespace local_db {

const TableDef& shiftsTable() {
  static const TableDef table("shifts",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("device_id"),
                                  ColumnDef::text("user_id"),
                                  ColumnDef::text("status"),
                                  ColumnDef::integer("version").withDefaultInteger(0),
                                  ColumnDef::integer("cloud_lsn").nullable(),
                                  ColumnDef::time("start_time"),
                                  ColumnDef::time("end_time").nullable(),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("updated_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::boolean("deleted").withDefaultBoolean(false),
                                  ColumnDef::text("raw_json"),
                              },
                              {"id"});
  return table;
}

const TableDef& paymentsTable() {
  static const TableDef table("payments",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("device_id"),
                                  ColumnDef::text("order_id"),
                                  ColumnDef::text("cashier_session_id").nullable(),
                                  ColumnDef::text("method"),
                                  ColumnDef::real("amount"),
                                  ColumnDef::integer("cloud_lsn").nullable(),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::boolean("deleted").withDefaultBoolean(false),
                                  ColumnDef::text("raw_json"),
                              },
                              {"id"});
  return table;
}

const TableDef& orderReturnsTable() {
  static const TableDef table("order_returns",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("order_id"),
                                  ColumnDef::text("reason").nullable(),
                                  ColumnDef::text("returned_by").nullable(),
                                  ColumnDef::boolean("restock").withDefaultBoolean(true),
                                  ColumnDef::text("lines_json"),
                                  ColumnDef::real("refund_amount").withDefaultReal(0.0),
                                  ColumnDef::real("cash_refund").withDefaultReal(0.0),
                                  ColumnDef::real("card_refund").withDefaultReal(0.0),
                                  ColumnDef::text("cashier_session_id").nullable(),
                                  ColumnDef::text("device_id").nullable(),
                                  ColumnDef::text("idempotency_key"),
                                  ColumnDef::integer("cloud_lsn").nullable(),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::boolean("deleted").withDefaultBoolean(false),
                              },
                              {"id"});
  return table;
}

const TableDef& fiscalOutboxEntriesTable() {
  static const TableDef table("fiscal_outbox_entries",
                              {
                                  ColumnDef::integer("id").autoIncrementKey(),
                                  ColumnDef::text("payment_id"),
                                  ColumnDef::text("shift_id").nullable(),
                                  ColumnDef::integer("operation_type"),
                                  ColumnDef::text("request_json"),
                                  ColumnDef::text("provider").withDefaultText("RAHMAT"),
                                  ColumnDef::text("payload_format").withDefaultText("RAHMAT_V1"),
                                  ColumnDef::text("submission_token").nullable(),
                                  ColumnDef::text("status").withDefaultText("PENDING"),
                                  ColumnDef::integer("attempt_count").withDefaultInteger(0),
                                  ColumnDef::time("last_attempt_at").nullable(),
                                  ColumnDef::text("fiscal_sign").nullable(),
                                  ColumnDef::text("receipt_seq").nullable(),
                                  ColumnDef::text("qr_url").nullable(),
                                  ColumnDef::text("error").nullable(),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("updated_at"),
                              },
                              {});
  return table;
}

const TableDef& debtTransactionsTable() {
  static const TableDef table("debt_transactions",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("device_id"),
                                  ColumnDef::text("direction"),
                                  ColumnDef::text("debtor_type").nullable(),
                                  ColumnDef::text("debtor_id").nullable(),
                                  ColumnDef::real("amount"),
                                  ColumnDef::text("order_id").nullable(),
                                  ColumnDef::text("payment_id").nullable(),
                                  ColumnDef::text("method").nullable(),
                                  ColumnDef::text("cashier_session_id").nullable(),
                                  ColumnDef::text("employee_id").nullable(),
                                  ColumnDef::time("occurred_at"),
                                  ColumnDef::time("due_date").nullable(),
                                  ColumnDef::text("note").nullable(),
                                  ColumnDef::integer("cloud_lsn").nullable(),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::boolean("deleted").withDefaultBoolean(false),
                              },
                              {"id"});
  return table;
}

const TableDef& cashMovementsTable() {
  static const TableDef table("cash_movements",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("device_id"),
                                  ColumnDef::text("cashier_session_id"),
                                  ColumnDef::text("movement_type_id"),
                                  ColumnDef::text("operation"),
                                  ColumnDef::real("amount"),
                                  ColumnDef::text("note").nullable(),
                                  ColumnDef::text("performed_by").nullable(),
                                  ColumnDef::text("idempotency_key"),
                                  ColumnDef::integer("cloud_lsn").nullable(),
                                  ColumnDef::time("occurred_at"),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::boolean("deleted").withDefaultBoolean(false),
                                  ColumnDef::text("raw_json"),
                              },
                              {"id"});
  return table;
}

const TableDef& cashMovementTypesTable() {
  static const TableDef table("cash_movement_types",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("name"),
                                  ColumnDef::text("operation"),
                                  ColumnDef::boolean("is_active").withDefaultBoolean(true),
                                  ColumnDef::integer("sort_order").withDefaultInteger(0),
                                  ColumnDef::time("updated_at"),
                              },
                              {"id"});
  return table;
}

const TableDef& paymentMethodOptionsTable() {
  static const TableDef table("payment_method_options",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("name"),
                                  ColumnDef::text("base_method"),
                                  ColumnDef::boolean("is_system").withDefaultBoolean(false),
                                  ColumnDef::boolean("is_active").withDefaultBoolean(true),
                                  ColumnDef::integer("sort_order").withDefaultInteger(0),
                                  ColumnDef::time("updated_at"),
                              },
                              {"id"});
  return table;
}

}  // namespace local_db
