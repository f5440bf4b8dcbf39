#pragma once

// Money and fiscal tables, kept by shape alone: nothing reads or writes their
// rows; new files and upgrade steps create them from these definitions.

#include "local_db/database/table_def.h"

namespace local_db {

const TableDef& shiftsTable();
const TableDef& paymentsTable();
const TableDef& orderReturnsTable();
const TableDef& fiscalOutboxEntriesTable();
const TableDef& debtTransactionsTable();
const TableDef& cashMovementsTable();
const TableDef& cashMovementTypesTable();
const TableDef& paymentMethodOptionsTable();

}  // namespace local_db
