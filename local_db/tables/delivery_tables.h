#pragma once

// Delivery, aggregator and marking tables, kept by shape alone: nothing reads
// or writes their rows; new files and upgrade steps create them from these definitions.

#include "local_db/database/table_def.h"

namespace local_db {

const TableDef& deliveryOrdersTable();
const TableDef& markingsTable();
const TableDef& aggregatorOrdersTable();

}  // namespace local_db
