#pragma once

#include "local_db/database/declared_table.h"

namespace local_db {

// The branch's floor tables.
#define LOCAL_DB_RESTAURANT_TABLES_COLUMNS(COLUMN) \
  COLUMN(id, text())                               \
  COLUMN(deviceId, text())                         \
  COLUMN(roomId, text().nullable())                \
  COLUMN(number, integer())                        \
  COLUMN(section, text())                          \
  COLUMN(status, text())                           \
  COLUMN(currentOrderId, text().nullable())        \
  COLUMN(version, integer().withDefaultInteger(0)) \
  COLUMN(cloudLsn, integer().nullable())           \
  COLUMN(createdAt, time())                        \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_TABLE(RestaurantTables, RestaurantTableRow, "restaurant_tables",
               LOCAL_DB_RESTAURANT_TABLES_COLUMNS, "id");

}  // namespace local_db
