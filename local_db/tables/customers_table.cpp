/*
 * Generates the member definitions for the customers table declared in its header.
 */
#include "local_db/tables/customers_table.h"

#include "local_db/database/declared_table_definitions.h"

namespace local_db {

LOCAL_DB_READ_TABLE_DEFINITIONS(CustomersTable);

}  // namespace local_db
