/*
 * Declares the products table, its row and its companion from one column list.
 */
#pragma once

#include "local_db/database/declared_table.h"

namespace local_db {

// The menu's products as the server last sent them.
#define LOCAL_DB_PRODUCTS_COLUMNS(COLUMN)                 \
  COLUMN(id, text())                                      \
  COLUMN(deviceId, text())                                \
  COLUMN(name, text())                                    \
  COLUMN(categoryId, text())                              \
  COLUMN(price, real())                                   \
  COLUMN(isAvailable, boolean().withDefaultBoolean(true)) \
  COLUMN(isPopular, boolean().withDefaultBoolean(false))  \
  COLUMN(sortOrder, integer().nullable())                 \
  COLUMN(createdAt, time())                               \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)                          \
  COLUMN(stock, real().nullable())                        \
  COLUMN(trackStock, boolean().withDefaultBoolean(false)) \
  COLUMN(cloudStockLastSeen, real().nullable())           \
  COLUMN(cloudStockAdjustedAt, time().nullable())
// The cache columns sit in the middle here: raw_json is at index 12 and stock follows at 13. Keep
// that order when adding columns. A null stock differs from 0.0, and trackStock is false unless
// set.
LOCAL_DB_TABLE(Products, ProductRow, "products", LOCAL_DB_PRODUCTS_COLUMNS, "id");

}  // namespace local_db
