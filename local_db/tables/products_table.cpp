/*
 * Generates the member definitions for the products table declared in its header.
 */
#include "local_db/tables/products_table.h"

#include "local_db/database/declared_table_definitions.h"

namespace local_db {

LOCAL_DB_TABLE_DEFINITIONS(ProductsTable);

}  // namespace local_db
