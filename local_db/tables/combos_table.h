#pragma once

#include "local_db/database/declared_table.h"

namespace local_db {

// The menu's combos as the server last sent them.
#define LOCAL_DB_COMBOS_COLUMNS(COLUMN)   \
  COLUMN(id, text())                      \
  COLUMN(deviceId, text())                \
  COLUMN(name, text())                    \
  COLUMN(categoryId, text())              \
  COLUMN(price, real())                   \
  COLUMN(sortOrder, integer().nullable()) \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_TABLE(Combos, ComboRow, "combos", LOCAL_DB_COMBOS_COLUMNS, "id");

}  // namespace local_db
