#pragma once

#include <functional>

class QThreadPool;

namespace cashier {

/// Runs `job` on `pool`, like `QThreadPool::start`. Qt hands a job to its
/// thread under locks of its own, which the thread sanitizer cannot see, so
/// every job it runs would look like a race on what the job captured. Here
/// the job waits in a table under a standard mutex and Qt carries only a bare
/// runnable that fetches it, so the sanitizer sees the hand-over.
void startOnPool(QThreadPool& pool, std::function<void()> job);

/// Jobs started so, on any pool, that have not ended yet: the tests wait on
/// it until the till's work has come to rest.
[[nodiscard]] int _unfinishedPoolJobs();

}  // namespace cashier
