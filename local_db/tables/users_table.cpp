#include "local_db/tables/users_table.h"

#include "local_db/database/declared_table_definitions.h"

namespace local_db {

LOCAL_DB_READ_TABLE_DEFINITIONS(UsersTable);

}  // namespace local_db
