#pragma once

#include "local_db/database/declared_table.h"

namespace local_db {

// The branch's staff who may sign in at the till.
#define LOCAL_DB_USERS_COLUMNS(COLUMN)                 \
  COLUMN(id, text())                                   \
  COLUMN(deviceId, text())                             \
  COLUMN(name, text())                                 \
  COLUMN(role, text())                                 \
  COLUMN(pin, text())                                  \
  COLUMN(pinHash, text().nullable())                   \
  COLUMN(pinLookup, text().nullable())                 \
  COLUMN(pinUpdatedAt, time().nullable())              \
  COLUMN(isActive, boolean().withDefaultBoolean(true)) \
  COLUMN(createdAt, time())                            \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_READ_TABLE(Users, UserRow, "users", LOCAL_DB_USERS_COLUMNS, "id");

}  // namespace local_db
