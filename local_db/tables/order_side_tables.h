#pragma once

// The order side's own bookkeeping tables, kept by shape alone: nothing reads or
// writes their rows; new files and upgrade steps create them from these definitions.

#include "local_db/database/table_def.h"

namespace local_db {

const TableDef& outboxEntriesTable();
const TableDef& idempotencyKeysTable();
const TableDef& orderStatusEventsTable();
const TableDef& orderLocksTable();
const TableDef& kitchenCancellationsTable();
const TableDef& reconciliationStateTable();
const TableDef& sessionAdoptionsTable();
const TableDef& orderNumberSequencesTable();

}  // namespace local_db
