#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "core/utils/executor.h"

namespace test_support {

/// An executor whose tasks wait until the test runs them, on the test's own
/// thread. Tasks may be posted from any thread.
class ManualExecutor : public core::Executor {
 public:
  void post(std::function<void()> task) override;

  /// Runs the tasks posted so far and those they post; returns how many ran.
  size_t runPending();
  /// Runs tasks as they arrive until `done` holds; false when `timeout` passes first.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(10));
  [[nodiscard]] size_t pendingCount() const;

 private:
  bool runOne();

  mutable std::mutex m_mutex;
  std::condition_variable m_posted;
  std::deque<std::function<void()>> m_tasks;
};

}  // namespace test_support
