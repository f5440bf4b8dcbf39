/*
 * Builds three table definitions, each from a column list passed to LOCAL_DB_SHAPE_TABLE with its
 * accessor name, SQL name and key. Columns are written in camel case, while keys are given in
 * their SQL spelling.
 */
#include "local_db/tables/delivery_tables.h"

#include "local_db/database/declared_table.h"

namespace local_db {

#define LOCAL_DB_DELIVERY_ORDERS_COLUMNS(COLUMN) \
  COLUMN(id, text())                             \
  COLUMN(deviceId, text())                       \
  COLUMN(orderNumber, text())                    \
  COLUMN(status, text())                         \
  COLUMN(customerPhone, text())                  \
  COLUMN(driverId, text().nullable())            \
  COLUMN(createdAt, time())                      \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_SHAPE_TABLE(deliveryOrdersTable, "delivery_orders", LOCAL_DB_DELIVERY_ORDERS_COLUMNS,
                     "id");

// The code itself is the key, so the same code cannot be stored twice. Both times are required, as
// neither has a default.
#define LOCAL_DB_MARKINGS_COLUMNS(COLUMN) \
  COLUMN(code, text())                    \
  COLUMN(productId, text().nullable())    \
  COLUMN(productName, text().nullable())  \
  COLUMN(barcode, text().nullable())      \
  COLUMN(status, text())                  \
  COLUMN(createdAt, time())               \
  COLUMN(updatedAt, time())
LOCAL_DB_SHAPE_TABLE(markingsTable, "markings", LOCAL_DB_MARKINGS_COLUMNS, "code");

// A row inserted without the last two values has revision 1 and a null ackedRevision, which keeps
// a row with no acknowledgement distinct from one acknowledged at some number.
#define LOCAL_DB_AGGREGATOR_ORDERS_COLUMNS(COLUMN)  \
  COLUMN(orderId, text())                           \
  COLUMN(source, text())                            \
  COLUMN(externalId, text())                        \
  COLUMN(courierPhone, text().nullable())           \
  COLUMN(courierArrivalAt, time().nullable())       \
  COLUMN(queuedAt, time())                          \
  COLUMN(receivedAt, time())                        \
  COLUMN(ackedAt, time().nullable())                \
  COLUMN(revision, integer().withDefaultInteger(1)) \
  COLUMN(ackedRevision, integer().nullable())
LOCAL_DB_SHAPE_TABLE(aggregatorOrdersTable, "aggregator_orders", LOCAL_DB_AGGREGATOR_ORDERS_COLUMNS,
                     "order_id");

}  // namespace local_db
