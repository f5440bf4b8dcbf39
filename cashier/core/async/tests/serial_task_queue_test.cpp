/*
 * Hands timed edits to a queue and checks when they start, in what order they end and what their
 * callers receive. The edits write to a log while the collecting coroutines write to `results`, so
 * running order and delivery can be checked apart. Time moves only through the fake clock, which
 * lets one advance carry a whole chain of tasks to its end. Later tests cover a long backlog, work
 * handed in from a resumed caller, and an owner that goes away early.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/core/async/serial_task_queue.h"
#include "test_support/fake_timer_factory.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Hands the task's result, or its error, to `into`.
QCoro::Task<> collect(QCoro::Task<int> task, std::vector<std::string>& into) {
  try {
    into.push_back("result " + std::to_string(co_await task));
  } catch (const std::exception& e) {
    into.push_back(std::string("error ") + e.what());
  }
}

class SerialTaskQueueTest : public ::testing::Test {
 protected:
  // Reads the shared counter when it starts, waits, then writes it back one
  // higher: interleaved tasks would lose updates.
  QCoro::Task<int> edit(int id, std::chrono::milliseconds wait, bool fails = false) {
    // Reading before the wait and writing after it is deliberate: two edits that both read 0 would
    // both write 1.
    const int seen = counter;
    log.push_back("start " + std::to_string(id));
    co_await sleepFor(timers, wait);
    if (fails) throw std::runtime_error("edit " + std::to_string(id) + " failed");
    counter = seen + 1;
    log.push_back("end " + std::to_string(id));
    co_return id;
  }

  test_support::FakeClock clock;
  // Declared after `clock`, since members are built in order and this one is given the clock.
  FakeTimerFactory timers{clock};
  SerialTaskQueue queue;
  int counter = 0;
  std::vector<std::string> log;
  std::vector<std::string> results;
};

TEST_F(SerialTaskQueueTest, RunsTasksOneAtATimeInOrderAndAFailureStopsOnlyItsOwnTask) {
  collect(queue.run([this] { return edit(1, 3s); }), results);
  collect(queue.run([this] { return edit(2, 1s, true); }), results);
  collect(queue.run([this] { return edit(3, 2s); }), results);
  EXPECT_EQ(log, std::vector<std::string>{"start 1"}) << "the first starts within run()";
  timers.advance(10s);
  // Task 1 ends at 3 s, task 2 throws at 4 s and so logs no end, and task 3 ends at 6 s, within
  // the 10 s advance.
  EXPECT_EQ(log, (std::vector<std::string>{"start 1", "end 1", "start 2", "start 3", "end 3"}));
  EXPECT_EQ(results, (std::vector<std::string>{"result 1", "error edit 2 failed", "result 3"}));
  // Task 1 writes 1, task 2 fails before its write, and task 3 reads 1 and writes 2.
  EXPECT_EQ(counter, 2) << "each task read the counter only when it started";
  EXPECT_TRUE(queue.idle());
}

TEST_F(SerialTaskQueueTest, AThousandTasksHandedInAtOnceRunInOrder) {
  std::vector<int> order;
  // Holds the queue for one second so that the 999 tasks below pile up behind it. They never wait
  // themselves, so all of them finish within the one advance.
  collect(queue.run([this] { return edit(0, 1s); }), results);
  for (int i = 1; i < 1000; ++i) {
    // A coroutine lambda: the queue keeps the lambda while its task runs.
    collect(queue.run([&order, i]() -> QCoro::Task<int> {
      order.push_back(i);
      co_return i;
    }),
            results);
  }
  EXPECT_TRUE(order.empty());
  timers.advance(1s);
  // Task 0 writes to `log` and not to `order`, hence 999 here but 1000 results.
  ASSERT_EQ(order.size(), 999u);
  for (int i = 1; i < 1000; ++i) ASSERT_EQ(order[i - 1], i);
  EXPECT_EQ(results.size(), 1000u);
  EXPECT_TRUE(queue.idle());
}

// What the caller of the last task sees when it resumes, and work it hands in then.
QCoro::Task<> followUp(SerialTaskQueue& queue, QCoro::Task<int> task,
                       std::vector<std::string>& into) {
  co_await task;
  // Read before handing in more work: the queue must already count as idle when the last caller
  // resumes, not only after that caller returns.
  into.push_back(queue.idle() ? "idle" : "busy");
  into.push_back("next " +
                 std::to_string(co_await queue.run([]() -> QCoro::Task<int> { co_return 7; })));
}

TEST_F(SerialTaskQueueTest, IsIdleWhenTheLastCallerResumesAndTakesWorkFromThere) {
  followUp(queue, queue.run([this] { return edit(1, 1s); }), results);
  timers.advance(1s);
  EXPECT_EQ(results, (std::vector<std::string>{"idle", "next 7"}));
  EXPECT_TRUE(queue.idle());
}

TEST_F(SerialTaskQueueTest, RefusesWorkOnceItsOwnerIsGoneButFinishesWhatWasQueued) {
  auto owner = std::make_unique<Lifetime>();
  auto owned = std::make_unique<SerialTaskQueue>(LifetimeGuard(*owner));
  collect(owned->run([this] { return edit(1, 1s); }), results);
  collect(owned->run([this] { return edit(2, 1s); }), results);
  owner.reset();
  collect(owned->run([this] { return edit(3, 1s); }), results);
  // The queue object goes while task 1 still waits and task 2 has not started, so finishing them
  // must not depend on that object.
  owned.reset();
  timers.advance(5s);
  // The refusal comes first because it is delivered at once, while tasks 1 and 2 need 1 s and 2 s
  // of clock time.
  EXPECT_EQ(results,
            (std::vector<std::string>{"error work was handed to a task queue whose owner is gone",
                                      "result 1", "result 2"}));
}

}  // namespace
}  // namespace cashier
