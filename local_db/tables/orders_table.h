/*
 * Declares the orders table, its row and its companion from one column list. Status, total and
 * links are columns of their own beside the JSON.
 */
#pragma once

#include "local_db/database/declared_table.h"

namespace local_db {

// The orders the till keeps, each with its cache JSON in raw_json.
#define LOCAL_DB_ORDERS_COLUMNS(COLUMN)            \
  COLUMN(id, text())                               \
  COLUMN(deviceId, text())                         \
  COLUMN(orderType, text())                        \
  COLUMN(source, text().withDefaultText("own"))    \
  COLUMN(status, text())                           \
  COLUMN(tableId, text().nullable())               \
  COLUMN(customerPhone, text().nullable())         \
  COLUMN(cashierSessionId, text().nullable())      \
  COLUMN(waiterId, text().nullable())              \
  COLUMN(total, real().withDefaultReal(0.0))       \
  COLUMN(discount, real().withDefaultReal(0.0))    \
  COLUMN(version, integer().withDefaultInteger(0)) \
  COLUMN(cloudLsn, integer().nullable())           \
  COLUMN(reconciledAt, time().nullable())          \
  COLUMN(createdAt, time())                        \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
// Left unset, source is own, version is 0 and both amounts are 0.0. The cache columns come last,
// after createdAt, so new columns placed before them shift their positions.
LOCAL_DB_TABLE(Orders, OrderRow, "orders", LOCAL_DB_ORDERS_COLUMNS, "id");

}  // namespace local_db
