#pragma once

#include "local_db/database/declared_table.h"

namespace local_db {

// The reservations of the branch's floor tables.
#define LOCAL_DB_RESERVATIONS_COLUMNS(COLUMN) \
  COLUMN(id, text())                          \
  COLUMN(deviceId, text())                    \
  COLUMN(customerPhone, text())               \
  COLUMN(date, time())                        \
  COLUMN(time, text())                        \
  COLUMN(status, text())                      \
  COLUMN(createdAt, time())                   \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_TABLE(Reservations, ReservationRow, "reservations", LOCAL_DB_RESERVATIONS_COLUMNS, "id");

}  // namespace local_db
