#pragma once

namespace local_db {

class Session;

// The data rewrites of the upgrade steps. Each one does nothing when its table
// is missing and may run again on data it already rewrote.

/// Step 38: outbox times stored in milliseconds become seconds, and entries past
/// 25 attempts are capped at 25 and dead-lettered, keeping an earlier
/// dead-letter time and reason.
void repairOutbox(Session& session);

/// Step 24: orders.discount from the "discount" of each order's JSON, deleted
/// orders too. A row whose JSON cannot be read is skipped.
void backfillOrderDiscounts(Session& session);

/// Step 36: orders.waiter_id from the trimmed "waiterId" of each order's JSON.
/// A row whose JSON cannot be read is skipped.
void backfillOrderWaiterIds(Session& session);

/// Step 26: the JSON of every live restaurant table rewritten in its normalized
/// form, with "roomId" filled in. A row that cannot be read keeps its JSON and
/// is logged: the next floor-plan refresh replaces it anyway.
void normalizeTableRawJson(Session& session);

}  // namespace local_db
