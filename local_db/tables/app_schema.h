#pragma once

#include <vector>

#include "local_db/database/table_def.h"

namespace local_db {

class Session;

/// The schema version this build writes into SQLite's user version.
inline constexpr int kSchemaVersion = 39;

/// The 39 table definitions in declaration order, which is also the order in
/// which a new file creates them.
const std::vector<const TableDef*>& allSchemaEntities();

/// The 35 indexes a new file is made with, in creation order: 28 of the first
/// schema, then the seven of schema 2 (`schemaTwoIndexes`).
const std::vector<IndexDef>& creationIndexes();
/// The seven indexes that arrived with schema 2, in order; upgrade step 2 makes them too.
const std::vector<IndexDef>& schemaTwoIndexes();
/// idx_outbox_entity, made at every opening when outbox_entries exists.
const IndexDef& outboxEntityIndex();

/// The creation step of a new file: every table, then every creation index.
void createSchema(Session& session);

}  // namespace local_db
