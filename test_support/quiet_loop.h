#pragma once

#include <chrono>

namespace test_support {

/// Runs the loop until what was set going has come to rest: no HTTP request
/// of the till waits for its answer but those a POS-server double holds on
/// purpose (stalled, or delayed on virtual time), no job runs on the global
/// thread pool, and turns of the loop in a row find nothing to deliver. It
/// waits on work, never for a time: for a check that nothing more happens,
/// and before a fixture takes its world apart. A test that waits for
/// something to happen waits for that instead. False when the work did not
/// come to rest within `timeout`.
bool waitUntilQuiet(std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace test_support
