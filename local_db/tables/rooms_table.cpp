#include "local_db/tables/rooms_table.h"

#include "local_db/database/declared_table_definitions.h"

namespace local_db {

LOCAL_DB_TABLE_DEFINITIONS(RoomsTable);

}  // namespace local_db
