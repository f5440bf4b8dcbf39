/*
 * Defines the shift, payment, return, fiscal, debt and cash tables, each as a column list that
 * LOCAL_DB_SHAPE_TABLE turns into an accessor. Amounts are stored as real numbers. Several lists
 * write out syncedAt and deleted by hand because they have no updatedAt, which
 * LOCAL_DB_CACHE_COLUMNS would add. Columns without a default or nullable mark must be given on
 * every insert.
 */
#include "local_db/tables/money_tables.h"

#include "local_db/database/declared_table.h"

namespace local_db {

// endTime is nullable so that a shift can be stored before it has ended. cloudLsn may be null as
// well, while version always holds a number, 0 when not given.
#define LOCAL_DB_SHIFTS_COLUMNS(COLUMN)            \
  COLUMN(id, text())                               \
  COLUMN(deviceId, text())                         \
  COLUMN(userId, text())                           \
  COLUMN(status, text())                           \
  COLUMN(version, integer().withDefaultInteger(0)) \
  COLUMN(cloudLsn, integer().nullable())           \
  COLUMN(startTime, time())                        \
  COLUMN(endTime, time().nullable())               \
  COLUMN(createdAt, time())                        \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_SHAPE_TABLE(shiftsTable, "shifts", LOCAL_DB_SHIFTS_COLUMNS, "id");

// Has syncedAt, deleted and rawJson but no updatedAt, so the shared cache columns cannot be used
// here. The session is optional; the order is not.
#define LOCAL_DB_PAYMENTS_COLUMNS(COLUMN)              \
  COLUMN(id, text())                                   \
  COLUMN(deviceId, text())                             \
  COLUMN(orderId, text())                              \
  COLUMN(cashierSessionId, text().nullable())          \
  COLUMN(method, text())                               \
  COLUMN(amount, real())                               \
  COLUMN(cloudLsn, integer().nullable())               \
  COLUMN(createdAt, time())                            \
  COLUMN(syncedAt, time().nullable())                  \
  COLUMN(deleted, boolean().withDefaultBoolean(false)) \
  COLUMN(rawJson, text())
LOCAL_DB_SHAPE_TABLE(paymentsTable, "payments", LOCAL_DB_PAYMENTS_COLUMNS, "id");

// The three refund amounts are independent columns and nothing in the table adds them up: a row
// written with cashRefund 3.0 and cardRefund 2.0 keeps refundAmount at 0.0 unless it is set too.
// restock defaults to true, so a return that should not restock has to say so. idempotencyKey is
// required, but the primary key is id, so this list alone does not make it unique.
#define LOCAL_DB_ORDER_RETURNS_COLUMNS(COLUMN)        \
  COLUMN(id, text())                                  \
  COLUMN(orderId, text())                             \
  COLUMN(reason, text().nullable())                   \
  COLUMN(returnedBy, text().nullable())               \
  COLUMN(restock, boolean().withDefaultBoolean(true)) \
  COLUMN(linesJson, text())                           \
  COLUMN(refundAmount, real().withDefaultReal(0.0))   \
  COLUMN(cashRefund, real().withDefaultReal(0.0))     \
  COLUMN(cardRefund, real().withDefaultReal(0.0))     \
  COLUMN(cashierSessionId, text().nullable())         \
  COLUMN(deviceId, text().nullable())                 \
  COLUMN(idempotencyKey, text())                      \
  COLUMN(cloudLsn, integer().nullable())              \
  COLUMN(createdAt, time())                           \
  COLUMN(syncedAt, time().nullable())                 \
  COLUMN(deleted, boolean().withDefaultBoolean(false))
LOCAL_DB_SHAPE_TABLE(orderReturnsTable, "order_returns", LOCAL_DB_ORDER_RETURNS_COLUMNS, "id");

// The id is an auto-increment key declared on the column, which is why the table macro below is
// given no key name. A new row needs just the payment, the operation type, the request and the two
// times: it then starts as PENDING with 0 attempts, and the token, fiscal sign, receipt, QR and
// error columns are null until something fills them.
#define LOCAL_DB_FISCAL_OUTBOX_ENTRIES_COLUMNS(COLUMN)       \
  COLUMN(id, integer().autoIncrementKey())                   \
  COLUMN(paymentId, text())                                  \
  COLUMN(shiftId, text().nullable())                         \
  COLUMN(operationType, integer())                           \
  COLUMN(requestJson, text())                                \
  COLUMN(provider, text().withDefaultText("RAHMAT"))         \
  COLUMN(payloadFormat, text().withDefaultText("RAHMAT_V1")) \
  COLUMN(submissionToken, text().nullable())                 \
  COLUMN(status, text().withDefaultText("PENDING"))          \
  COLUMN(attemptCount, integer().withDefaultInteger(0))      \
  COLUMN(lastAttemptAt, time().nullable())                   \
  COLUMN(fiscalSign, text().nullable())                      \
  COLUMN(receiptSeq, text().nullable())                      \
  COLUMN(qrUrl, text().nullable())                           \
  COLUMN(error, text().nullable())                           \
  COLUMN(createdAt, time())                                  \
  COLUMN(updatedAt, time())
LOCAL_DB_SHAPE_TABLE(fiscalOutboxEntriesTable, "fiscal_outbox_entries",
                     LOCAL_DB_FISCAL_OUTBOX_ENTRIES_COLUMNS);

// The debtor, order, payment and session links are all nullable, so an entry can stand without any
// of them. occurredAt and createdAt are separate and both required, which lets an entry be
// recorded later than the event it describes.
#define LOCAL_DB_DEBT_TRANSACTIONS_COLUMNS(COLUMN) \
  COLUMN(id, text())                               \
  COLUMN(deviceId, text())                         \
  COLUMN(direction, text())                        \
  COLUMN(debtorType, text().nullable())            \
  COLUMN(debtorId, text().nullable())              \
  COLUMN(amount, real())                           \
  COLUMN(orderId, text().nullable())               \
  COLUMN(paymentId, text().nullable())             \
  COLUMN(method, text().nullable())                \
  COLUMN(cashierSessionId, text().nullable())      \
  COLUMN(employeeId, text().nullable())            \
  COLUMN(occurredAt, time())                       \
  COLUMN(dueDate, time().nullable())               \
  COLUMN(note, text().nullable())                  \
  COLUMN(cloudLsn, integer().nullable())           \
  COLUMN(createdAt, time())                        \
  COLUMN(syncedAt, time().nullable())              \
  COLUMN(deleted, boolean().withDefaultBoolean(false))
LOCAL_DB_SHAPE_TABLE(debtTransactionsTable, "debt_transactions", LOCAL_DB_DEBT_TRANSACTIONS_COLUMNS,
                     "id");

// Each movement stores its own operation beside movementTypeId, so its direction can be read
// without the type row and does not change when that type is edited. The idempotency key is
// required here as well.
#define LOCAL_DB_CASH_MOVEMENTS_COLUMNS(COLUMN)        \
  COLUMN(id, text())                                   \
  COLUMN(deviceId, text())                             \
  COLUMN(cashierSessionId, text())                     \
  COLUMN(movementTypeId, text())                       \
  COLUMN(operation, text())                            \
  COLUMN(amount, real())                               \
  COLUMN(note, text().nullable())                      \
  COLUMN(performedBy, text().nullable())               \
  COLUMN(idempotencyKey, text())                       \
  COLUMN(cloudLsn, integer().nullable())               \
  COLUMN(occurredAt, time())                           \
  COLUMN(createdAt, time())                            \
  COLUMN(syncedAt, time().nullable())                  \
  COLUMN(deleted, boolean().withDefaultBoolean(false)) \
  COLUMN(rawJson, text())
LOCAL_DB_SHAPE_TABLE(cashMovementsTable, "cash_movements", LOCAL_DB_CASH_MOVEMENTS_COLUMNS, "id");

// sortOrder is never null and falls back to 0, and updatedAt has no default, so every insert must
// pass a time.
#define LOCAL_DB_CASH_MOVEMENT_TYPES_COLUMNS(COLUMN)   \
  COLUMN(id, text())                                   \
  COLUMN(name, text())                                 \
  COLUMN(operation, text())                            \
  COLUMN(isActive, boolean().withDefaultBoolean(true)) \
  COLUMN(sortOrder, integer().withDefaultInteger(0))   \
  COLUMN(updatedAt, time())
LOCAL_DB_SHAPE_TABLE(cashMovementTypesTable, "cash_movement_types",
                     LOCAL_DB_CASH_MOVEMENT_TYPES_COLUMNS, "id");

// baseMethod is required, so each option names an underlying method whatever its display name is.
// An option counts as active but not as a system one unless the insert says otherwise.
#define LOCAL_DB_PAYMENT_METHOD_OPTIONS_COLUMNS(COLUMN) \
  COLUMN(id, text())                                    \
  COLUMN(name, text())                                  \
  COLUMN(baseMethod, text())                            \
  COLUMN(isSystem, boolean().withDefaultBoolean(false)) \
  COLUMN(isActive, boolean().withDefaultBoolean(true))  \
  COLUMN(sortOrder, integer().withDefaultInteger(0))    \
  COLUMN(updatedAt, time())
LOCAL_DB_SHAPE_TABLE(paymentMethodOptionsTable, "payment_method_options",
                     LOCAL_DB_PAYMENT_METHOD_OPTIONS_COLUMNS, "id");

}  // namespace local_db
