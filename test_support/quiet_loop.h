#pragma once

#include <chrono>

namespace test_support {

/// Animations run on real time: a test that steps virtual time once the
/// work is done waits for those that end too, while one that looks at a
/// fade leaves it running.
enum class Animations { ignored, awaited };

/// Runs the loop until what was set going has come to rest: no HTTP request
/// of the till waits for its answer but those a POS-server double holds on
/// purpose (stalled, or delayed on virtual time) once the till has seen them
/// go out, no job runs on a thread
/// pool (a decoding, a save of the preferences) or a database worker, and
/// turns of the loop in a row find nothing to deliver; with
/// `Animations::awaited`, no animation that ends runs in a shown window
/// either. It waits on work, never for a time: for a check that nothing
/// more happens, and before a fixture takes its world apart. A test that
/// waits for something to happen waits for that instead. False when the
/// work did not come to rest within `timeout`.
bool waitUntilQuiet(Animations animations = Animations::ignored,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace test_support
