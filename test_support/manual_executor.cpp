/*
 * Queues tasks from any thread and runs them in posting order on the thread that calls a run
 * method. The mutex guards the queue, and the condition variable wakes a waiting runUntil() when a
 * task is posted.
 */
#include "test_support/manual_executor.h"

namespace test_support {

void ManualExecutor::post(std::function<void()> task) {
  {
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
  }
  m_posted.notify_all();
}

bool ManualExecutor::runOne() {
  std::function<void()> task;
  {
    std::lock_guard lock(m_mutex);
    if (m_tasks.empty()) return false;
    // The task is taken out under the lock but run after its release, so it can post further tasks
    // without a deadlock.
    task = std::move(m_tasks.front());
    m_tasks.pop_front();
  }
  task();
  return true;
}

size_t ManualExecutor::runPending() {
  size_t count = 0;
  while (runOne()) ++count;
  return count;
}

bool ManualExecutor::runUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    while (runOne()) {
      // Checking after each task stops as soon as the condition holds and leaves later tasks
      // queued.
      if (done()) return true;
      // A stream of tasks that never satisfies `done` must still time out.
      if (std::chrono::steady_clock::now() >= deadline) return false;
    }
    if (done()) return true;
    std::unique_lock lock(m_mutex);
    if (!m_posted.wait_until(lock, deadline, [&] { return !m_tasks.empty(); })) return done();
  }
}

size_t ManualExecutor::pendingCount() const {
  std::lock_guard lock(m_mutex);
  return m_tasks.size();
}

}  // namespace test_support
