/*
 * Generates the member definitions for the orders table declared in its header.
 */
#include "local_db/tables/orders_table.h"

#include "local_db/database/declared_table_definitions.h"

namespace local_db {

LOCAL_DB_TABLE_DEFINITIONS(OrdersTable);

}  // namespace local_db
