#include "local_db/tables/order_side_tables.h"

namespace local_db {

const TableDef& outboxEntriesTable() {
  static const TableDef table("outbox_entries",
                              {
                                  ColumnDef::integer("id").autoIncrementKey(),
                                  ColumnDef::text("entity_type"),
                                  ColumnDef::text("entity_id"),
                                  ColumnDef::text("operation"),
                                  ColumnDef::text("payload"),
                                  ColumnDef::text("idempotency_key").nullable(),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::integer("attempts").withDefaultInteger(0),
                                  ColumnDef::time("next_attempt_at").nullable(),
                                  ColumnDef::text("last_error").nullable(),
                                  ColumnDef::text("dependency_type").nullable(),
                                  ColumnDef::text("dependency_id").nullable(),
                                  ColumnDef::time("dead_lettered_at").nullable(),
                                  ColumnDef::text("dead_letter_reason").nullable(),
                              },
                              {});
  return table;
}

const TableDef& idempotencyKeysTable() {
  static const TableDef table("idempotency_keys",
                              {
                                  ColumnDef::text("key"),
                                  ColumnDef::text("method"),
                                  ColumnDef::text("path"),
                                  ColumnDef::integer("status_code"),
                                  ColumnDef::text("response_body"),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("expires_at"),
                              },
                              {"key"});
  return table;
}

const TableDef& orderStatusEventsTable() {
  static const TableDef table("order_status_events",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("order_id"),
                                  ColumnDef::text("from_status").nullable(),
                                  ColumnDef::text("to_status"),
                                  ColumnDef::text("device_id"),
                                  ColumnDef::text("employee_id").nullable(),
                                  ColumnDef::integer("priority"),
                                  ColumnDef::integer("cloud_lsn").nullable(),
                                  ColumnDef::time("occurred_at"),
                                  ColumnDef::time("applied_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::text("raw_json"),
                              },
                              {"id"});
  return table;
}

const TableDef& orderLocksTable() {
  static const TableDef table("order_locks",
                              {
                                  ColumnDef::text("order_id"),
                                  ColumnDef::text("device_id"),
                                  ColumnDef::text("employee_id").nullable(),
                                  ColumnDef::time("acquired_at"),
                                  ColumnDef::time("expires_at"),
                                  ColumnDef::time("last_heartbeat_at"),
                              },
                              {"order_id"});
  return table;
}

const TableDef& kitchenCancellationsTable() {
  static const TableDef table("kitchen_cancellations",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("order_id"),
                                  ColumnDef::text("item_id"),
                                  ColumnDef::text("product_id"),
                                  ColumnDef::text("product_name"),
                                  ColumnDef::integer("quantity"),
                                  ColumnDef::real("weight").nullable(),
                                  ColumnDef::text("variant_name").nullable(),
                                  ColumnDef::text("note").nullable(),
                                  ColumnDef::text("reason").nullable(),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("printed_at").nullable(),
                                  ColumnDef::time("kds_acked_at").nullable(),
                              },
                              {"id"});
  return table;
}

const TableDef& reconciliationStateTable() {
  static const TableDef table("reconciliation_state",
                              {
                                  ColumnDef::text("branch_id"),
                                  ColumnDef::integer("last_manifest_lsn").withDefaultInteger(0),
                                  ColumnDef::time("last_run_at").nullable(),
                              },
                              {"branch_id"});
  return table;
}

const TableDef& sessionAdoptionsTable() {
  static const TableDef table("session_adoptions",
                              {
                                  ColumnDef::integer("id").autoIncrementKey(),
                                  ColumnDef::text("device_id"),
                                  ColumnDef::text("adopted_session_id"),
                                  ColumnDef::text("superseded_session_id"),
                                  ColumnDef::time("adopted_at"),
                                  ColumnDef::boolean("resolved").withDefaultBoolean(false),
                              },
                              {});
  return table;
}

const TableDef& orderNumberSequencesTable() {
  static const TableDef table("order_number_sequences",
                              {
                                  ColumnDef::text("seq_date"),
                                  ColumnDef::integer("last_number").withDefaultInteger(0),
                              },
                              {"seq_date"});
  return table;
}

}  // namespace local_db
