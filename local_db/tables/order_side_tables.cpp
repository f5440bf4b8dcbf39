/*
 * Defines the bookkeeping tables around orders: outbox, idempotency, status events, locks,
 * cancellations, reconciliation, adoptions and number sequences. Each column list becomes an
 * accessor through LOCAL_DB_SHAPE_TABLE. The choice of key carries the main rule of several
 * tables, as it decides whether an order, a branch or a date can have more than one row.
 */
#include "local_db/tables/order_side_tables.h"

#include "local_db/database/declared_table.h"

namespace local_db {

// The key is declared on id, so no key name is passed below. A new entry has 0 attempts and null
// retry, error and dead-letter columns. dependencyType and dependencyId are meant as a pair, but
// each is nullable by itself.
#define LOCAL_DB_OUTBOX_ENTRIES_COLUMNS(COLUMN)     \
  COLUMN(id, integer().autoIncrementKey())          \
  COLUMN(entityType, text())                        \
  COLUMN(entityId, text())                          \
  COLUMN(operation, text())                         \
  COLUMN(payload, text())                           \
  COLUMN(idempotencyKey, text().nullable())         \
  COLUMN(createdAt, time())                         \
  COLUMN(attempts, integer().withDefaultInteger(0)) \
  COLUMN(nextAttemptAt, time().nullable())          \
  COLUMN(lastError, text().nullable())              \
  COLUMN(dependencyType, text().nullable())         \
  COLUMN(dependencyId, text().nullable())           \
  COLUMN(deadLetteredAt, time().nullable())         \
  COLUMN(deadLetterReason, text().nullable())
LOCAL_DB_SHAPE_TABLE(outboxEntriesTable, "outbox_entries", LOCAL_DB_OUTBOX_ENTRIES_COLUMNS);

// expiresAt is just a stored time: SQLite does not drop the row when it passes, so an old key
// still blocks a new insert of the same key until the row is removed.
#define LOCAL_DB_IDEMPOTENCY_KEYS_COLUMNS(COLUMN) \
  COLUMN(key, text())                             \
  COLUMN(method, text())                          \
  COLUMN(path, text())                            \
  COLUMN(statusCode, integer())                   \
  COLUMN(responseBody, text())                    \
  COLUMN(createdAt, time())                       \
  COLUMN(expiresAt, time())
LOCAL_DB_SHAPE_TABLE(idempotencyKeysTable, "idempotency_keys", LOCAL_DB_IDEMPOTENCY_KEYS_COLUMNS,
                     "key");

// fromStatus is nullable, which leaves room for an event with no earlier status. priority has no
// default and must be given.
#define LOCAL_DB_ORDER_STATUS_EVENTS_COLUMNS(COLUMN) \
  COLUMN(id, text())                                 \
  COLUMN(orderId, text())                            \
  COLUMN(fromStatus, text().nullable())              \
  COLUMN(toStatus, text())                           \
  COLUMN(deviceId, text())                           \
  COLUMN(employeeId, text().nullable())              \
  COLUMN(priority, integer())                        \
  COLUMN(cloudLsn, integer().nullable())             \
  COLUMN(occurredAt, time())                         \
  COLUMN(appliedAt, time())                          \
  COLUMN(syncedAt, time().nullable())                \
  COLUMN(rawJson, text())
LOCAL_DB_SHAPE_TABLE(orderStatusEventsTable, "order_status_events",
                     LOCAL_DB_ORDER_STATUS_EVENTS_COLUMNS, "id");

// With order_id as the key there is at most one lock row per order; a second device inserting its
// own row for that order conflicts, even after expiresAt, until the first is replaced or deleted.
#define LOCAL_DB_ORDER_LOCKS_COLUMNS(COLUMN) \
  COLUMN(orderId, text())                    \
  COLUMN(deviceId, text())                   \
  COLUMN(employeeId, text().nullable())      \
  COLUMN(acquiredAt, time())                 \
  COLUMN(expiresAt, time())                  \
  COLUMN(lastHeartbeatAt, time())
LOCAL_DB_SHAPE_TABLE(orderLocksTable, "order_locks", LOCAL_DB_ORDER_LOCKS_COLUMNS, "order_id");

// The product name is stored with the row, so it stays readable if the product changes. printedAt
// and kdsAckedAt are separate nullable times, so printing and acknowledgement can be tracked in
// either order.
#define LOCAL_DB_KITCHEN_CANCELLATIONS_COLUMNS(COLUMN) \
  COLUMN(id, text())                                   \
  COLUMN(orderId, text())                              \
  COLUMN(itemId, text())                               \
  COLUMN(productId, text())                            \
  COLUMN(productName, text())                          \
  COLUMN(quantity, integer())                          \
  COLUMN(weight, real().nullable())                    \
  COLUMN(variantName, text().nullable())               \
  COLUMN(note, text().nullable())                      \
  COLUMN(reason, text().nullable())                    \
  COLUMN(createdAt, time())                            \
  COLUMN(printedAt, time().nullable())                 \
  COLUMN(kdsAckedAt, time().nullable())
LOCAL_DB_SHAPE_TABLE(kitchenCancellationsTable, "kitchen_cancellations",
                     LOCAL_DB_KITCHEN_CANCELLATIONS_COLUMNS, "id");

// One row per branch. A fresh row has lastManifestLsn 0 and a null lastRunAt, so a branch that has
// not run yet can be told apart.
#define LOCAL_DB_RECONCILIATION_STATE_COLUMNS(COLUMN)      \
  COLUMN(branchId, text())                                 \
  COLUMN(lastManifestLsn, integer().withDefaultInteger(0)) \
  COLUMN(lastRunAt, time().nullable())
LOCAL_DB_SHAPE_TABLE(reconciliationStateTable, "reconciliation_state",
                     LOCAL_DB_RECONCILIATION_STATE_COLUMNS, "branch_id");

// A generated id lets one device appear in many adoptions; each starts unresolved.
#define LOCAL_DB_SESSION_ADOPTIONS_COLUMNS(COLUMN) \
  COLUMN(id, integer().autoIncrementKey())         \
  COLUMN(deviceId, text())                         \
  COLUMN(adoptedSessionId, text())                 \
  COLUMN(supersededSessionId, text())              \
  COLUMN(adoptedAt, time())                        \
  COLUMN(resolved, boolean().withDefaultBoolean(false))
LOCAL_DB_SHAPE_TABLE(sessionAdoptionsTable, "session_adoptions",
                     LOCAL_DB_SESSION_ADOPTIONS_COLUMNS);

// One counter per seqDate value. A row for a new date starts at 0, so numbering does not carry
// over from the previous date's row.
#define LOCAL_DB_ORDER_NUMBER_SEQUENCES_COLUMNS(COLUMN) \
  COLUMN(seqDate, text())                               \
  COLUMN(lastNumber, integer().withDefaultInteger(0))
LOCAL_DB_SHAPE_TABLE(orderNumberSequencesTable, "order_number_sequences",
                     LOCAL_DB_ORDER_NUMBER_SEQUENCES_COLUMNS, "seq_date");

}  // namespace local_db
