#pragma once

// Kitchen, printer and menu-side tables, kept by shape alone: nothing reads or
// writes their rows; new files and upgrade steps create them from these definitions.

#include "local_db/database/table_def.h"

namespace local_db {

const TableDef& discountsTable();
const TableDef& marketingSlidesTable();
const TableDef& stationsTable();
const TableDef& productPrinterGroupsTable();
const TableDef& printerGroupsTable();
const TableDef& kdsGroupsTable();
const TableDef& productKdsGroupsTable();
const TableDef& kdsStopAcksTable();
const TableDef& recipesTable();
const TableDef& recipeItemsTable();
const TableDef& ingredientsTable();

}  // namespace local_db
