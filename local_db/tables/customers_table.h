/*
 * Declares the customers table and its row type from one column list, using the read variant of
 * the table macro.
 */
#pragma once

#include "local_db/database/declared_table.h"

namespace local_db {

// The customers the server knows.
#define LOCAL_DB_CUSTOMERS_COLUMNS(COLUMN)            \
  COLUMN(id, text())                                  \
  COLUMN(name, text())                                \
  COLUMN(phone, text().nullable())                    \
  COLUMN(email, text().nullable())                    \
  COLUMN(visitCount, integer().withDefaultInteger(0)) \
  COLUMN(totalSpent, real().withDefaultReal(0.0))     \
  COLUMN(customerGroup, text().nullable())            \
  COLUMN(createdAt, time())                           \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
// Must stay paired with LOCAL_DB_READ_TABLE_DEFINITIONS in the source file. A customer inserted
// without figures starts at 0 visits and 0.0 spent.
LOCAL_DB_READ_TABLE(Customers, CustomerRow, "customers", LOCAL_DB_CUSTOMERS_COLUMNS, "id");

}  // namespace local_db
