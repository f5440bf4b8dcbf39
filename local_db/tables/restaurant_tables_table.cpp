#include "local_db/tables/restaurant_tables_table.h"

#include "local_db/database/declared_table_definitions.h"

namespace local_db {

LOCAL_DB_TABLE_DEFINITIONS(RestaurantTablesTable);

}  // namespace local_db
