#pragma once

#include <chrono>
#include <functional>

namespace test_support {

/// Runs the Qt event loop until `condition` holds or `timeout` passes; true
/// when the condition came true. Needs a running Q(Core)Application.
bool waitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

/// The same, sleeping only until the loop's next event instead of polling
/// every millisecond, for a condition that changes on the loop's own thread.
/// Benchmarks wait so: the poll's sleeps would count as the code's time.
bool waitOnLoopUntil(const std::function<bool()>& condition,
                     std::chrono::milliseconds timeout = std::chrono::seconds(5));

/// Delivers what is already posted, deferred deletions included, so that the
/// coroutines a destroyed container resumes on a later turn end before the
/// test does instead of outliving it.
void runPostedEvents();

}  // namespace test_support
