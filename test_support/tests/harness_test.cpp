/*
 * Tests the helpers other tests lean on: the fake clock, the event-loop wait, the temporary folder
 * and the hand-driven executor.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QTimer>

#include "test_support/fake_clock.h"
#include "test_support/manual_executor.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

TEST(FakeClock, StandsStillUntilAdvanced) {
  test_support::FakeClock clock(core::DateTime::utc(2025, 3, 5, 23, 59, 30));
  const auto before = clock.now();
  EXPECT_EQ(clock.now(), before);
  clock.advance(45s);
  // 23:59:30 plus 45 seconds crosses midnight, so the date has to change as well.
  EXPECT_EQ(clock.now().toIso8601(), "2025-03-06T00:00:15.000Z");
  clock.set(before);
  EXPECT_EQ(clock.now(), before);
}

TEST(WaitUntil, RunsTheEventLoopUntilTheConditionHolds) {
  bool fired = false;
  // The timer can fire only if waitUntil() runs the event loop.
  QTimer::singleShot(20, qApp, [&] { fired = true; });
  EXPECT_TRUE(test_support::waitUntil([&] { return fired; }, 2s));
}

TEST(WaitUntil, GivesUpAfterTheTimeout) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(test_support::waitUntil([] { return false; }, 50ms));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
}

TEST(TempDir, IsRemovedWithItsContents) {
  std::filesystem::path kept;
  {
    test_support::TempDir dir;
    // Copied, since the path is needed after `dir` is gone.
    kept = dir.path();
    std::filesystem::create_directories(dir.path() / "a" / "b");
    std::ofstream(dir.file("a/b/c.txt")) << "x";
    // Without write permission on `a`, its child `b` cannot be removed until the destructor gives
    // the right back.
    std::filesystem::permissions(
        dir.path() / "a", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(ManualExecutor, RunsTasksInOrderUntilDone) {
  test_support::ManualExecutor executor;
  std::vector<int> ran;
  for (int i = 0; i < 3; ++i) executor.post([&ran, i] { ran.push_back(i); });
  // The condition holds after tasks 0 and 1, so the third must stay queued.
  EXPECT_TRUE(executor.runUntil([&] { return ran.size() == 2; }, 1s));
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
  EXPECT_EQ(executor.pendingCount(), 1u);
}

TEST(ManualExecutor, TimesOutEvenWhileTasksKeepArriving) {
  test_support::ManualExecutor executor;
  // Each run posts the task again, so the queue never runs dry and only the time limit can end the
  // wait.
  std::function<void()> again = [&] { executor.post(again); };
  executor.post(again);
  EXPECT_FALSE(executor.runUntil([] { return false; }, 50ms));
}
