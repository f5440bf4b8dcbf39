#pragma once

#include <vector>

namespace local_db {

class Session;

/// Brings a file written by an earlier build (user version 1 to 38) to the
/// current schema. Each step carries the version that introduced it and runs
/// when `from` is below that number; the steps run in a fixed order that is not
/// numeric (`upgradeStepOrder`). Tables are always created from their current
/// definitions and columns added with their current definitions.
///
/// The opening sequence runs it inside the transaction that also stores the new
/// version, so a failure leaves the file as it was. Column adds skip a column
/// that is already there, so a file left half-upgraded by an earlier build,
/// which ran its steps without a transaction, is completed too.
///
/// A file from a later build (`from` above `to`) runs no step; the caller still
/// stores `to`, so that a rollback can open it. Returns the numbers of the steps
/// that ran, in order.
std::vector<int> upgradeSchema(Session& session, int from, int to);

/// The numbers of all 38 steps in the order in which they run.
const std::vector<int>& upgradeStepOrder();

}  // namespace local_db
