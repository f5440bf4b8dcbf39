/*
 * Declares the categories table, its row and its companion from one column list.
 */
#pragma once

#include "local_db/database/declared_table.h"

namespace local_db {

// The menu's categories as the server last sent them.
#define LOCAL_DB_CATEGORIES_COLUMNS(COLUMN)            \
  COLUMN(id, text())                                   \
  COLUMN(deviceId, text())                             \
  COLUMN(name, text())                                 \
  COLUMN(sortOrder, integer().nullable())              \
  COLUMN(isActive, boolean().withDefaultBoolean(true)) \
  COLUMN(createdAt, time())                            \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
// The source file spells out the same ten columns by hand, in this order, so a change to the list
// must be made there too.
LOCAL_DB_TABLE(Categories, CategoryRow, "categories", LOCAL_DB_CATEGORIES_COLUMNS, "id");

}  // namespace local_db
