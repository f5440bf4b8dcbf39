/*
 * Posts work to an executor and lets the event loop run it inside waitUntil. The tests cover
 * posting from several threads, a task that throws, and an executor destroyed with work still
 * queued. The tasks record what happened in locals of the test, which are read once a final count
 * or flag shows that the loop has got that far.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QThread>

#include "cashier/core/async/qt_executor.h"
#include "core/utils/logger.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

TEST(QtExecutor, RunsTasksFromOtherThreadsOnTheLoopInTheOrderPosted) {
  QtExecutor executor;
  constexpr int kThreads = 4;
  constexpr int kTasks = 200;
  // Workers only post; the tasks that write here should all run on the loop's thread, which is why
  // no lock is needed.
  std::vector<std::vector<int>> seen(kThreads);
  int total = 0;
  bool offThread = false;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kTasks; ++i) {
        executor.post([&, t, i] {
          if (QThread::currentThread() != QCoreApplication::instance()->thread()) offThread = true;
          seen[t].push_back(i);
          ++total;
        });
      }
    });
  }
  // The loop does not run during the joins, so post() must return without waiting for its task.
  // Afterwards all 4 * 200 = 800 tasks can be awaited.
  for (auto& w : workers) w.join();
  ASSERT_TRUE(test_support::waitUntil([&] { return total == kThreads * kTasks; }));
  EXPECT_FALSE(offThread);
  for (int t = 0; t < kThreads; ++t) {
    std::vector<int> expected(kTasks);
    for (int i = 0; i < kTasks; ++i) expected[i] = i;
    // Order is checked for each thread on its own; how the four threads interleave is left open.
    EXPECT_EQ(seen[t], expected) << "thread " << t;
  }
}

TEST(QtExecutor, AThrowingTaskIsReportedAndTheNextOneRuns) {
  core::ScopedLogCapture logs;
  QtExecutor executor;
  bool next = false;
  executor.post([] { throw std::runtime_error("bad row"); });
  executor.post([&] { next = true; });
  ASSERT_TRUE(test_support::waitUntil([&] { return next; }));
  EXPECT_EQ(logs.count(core::LogLevel::severe, "cashier.boot", "uncaught zone error: bad row"), 1u);
}

TEST(QtExecutor, TasksStillQueuedWhenItIsDestroyedAreDropped) {
  bool ran = false;
  {
    QtExecutor executor;
    executor.post([&] { ran = true; });
  }
  // An absence cannot be waited for, so a second executor posts a marker afterwards. Once that has
  // run, the earlier task has had its turn.
  bool marker = false;
  QtExecutor later;
  later.post([&] { marker = true; });
  ASSERT_TRUE(test_support::waitUntil([&] { return marker; }));
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace cashier
