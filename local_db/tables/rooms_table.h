#pragma once

#include "local_db/database/declared_table.h"

namespace local_db {

// The branch's rooms, each holding floor tables.
#define LOCAL_DB_ROOMS_COLUMNS(COLUMN)                   \
  COLUMN(id, text())                                     \
  COLUMN(name, text())                                   \
  COLUMN(capacity, integer().withDefaultInteger(0))      \
  COLUMN(displayOrder, integer().withDefaultInteger(0))  \
  COLUMN(active, boolean().withDefaultBoolean(true))     \
  COLUMN(serviceFeePercent, real().withDefaultReal(0.0)) \
  COLUMN(fixedPrice, real().withDefaultReal(0.0))        \
  COLUMN(hourlyPrice, real().withDefaultReal(0.0))       \
  COLUMN(parentRoomId, text().nullable())                \
  COLUMN(createdAt, time())                              \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_TABLE(Rooms, RoomRow, "rooms", LOCAL_DB_ROOMS_COLUMNS, "id");

}  // namespace local_db
