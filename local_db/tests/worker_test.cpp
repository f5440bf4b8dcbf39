// The worker: where SQL runs, in which order, how it waits for a lock held by
// another connection, and how results come back.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "local_db/tables/orders_table.h"
#include "local_db/tests/db_test_fixture.h"

namespace local_db::testing {
namespace {

using core::DateTime;
using namespace std::chrono_literals;

// Made from an instant, so that caller threads need no time-zone look-ups.
OrdersCompanion order(const std::string& id) {
  const DateTime at = DateTime::fromMillisecondsSinceEpoch(1'741'168'800'000, false);
  return OrdersCompanion::insert(id, "dev1", "dineIn", "draft", at, at, "{}");
}

TEST_F(DbTest, NoSqlRunsOnACallersThread) {
  std::mutex mutex;
  std::set<std::thread::id> sqlThreads;
  AppDatabase& db = open([&](std::string_view) {
    std::lock_guard lock(mutex);
    sqlThreads.insert(std::this_thread::get_id());
  });
  auto watch = db.watch(SelectQuery(db.orders()), [](Result<std::vector<OrderRow>>) {});

  const auto calls = [&](const std::string& prefix) {
    for (int i = 0; i < 20; ++i) {
      const std::string id = prefix + std::to_string(i);
      db.insert(order(id)).get();
      db.update(OrdersCompanion{.total = 1.0}, {db.orders().id.eq(id)}).get();
      db.select(SelectQuery(db.orders())).get();
      db.customSelect("SELECT count(*) AS n FROM orders;").get();
      db.transaction([&](Session& s) { return s.deleteAll(db.orders()); }).get();
    }
  };
  std::thread first(calls, "x");
  std::thread second(calls, "y");
  const std::set<std::thread::id> callers = {first.get_id(), second.get_id(),
                                             std::this_thread::get_id()};
  first.join();
  second.join();
  m_executor.runPending();

  EXPECT_EQ(sqlThreads, std::set<std::thread::id>{db.connection().workerThreadId()});
  for (const auto& caller : callers) EXPECT_EQ(sqlThreads.count(caller), 0U);
}

TEST_F(DbTest, InterleavedCallsFromTwoThreadsCompleteInArrivalOrder) {
  AppDatabase& db = open();
  constexpr int kCalls = 1000;
  std::mutex arrival;
  int next = 0;
  std::vector<int> completed;     // sequence numbers, in completion order
  std::vector<int> writesBefore;  // per sequence number: writes that arrived earlier
  std::vector<int64_t> seen(kCalls, -1);
  writesBefore.resize(kCalls);
  int writes = 0;

  const auto caller = [&] {
    for (int i = 0; i < kCalls / 2; ++i) {
      std::lock_guard lock(arrival);  // defines the arrival order
      const int seq = next++;
      writesBefore[static_cast<size_t>(seq)] = writes;
      if (seq % 3 == 0) {
        ++writes;
        db.insert(order("o" + std::to_string(seq))).then([&, seq](Result<int64_t> r) {
          EXPECT_FALSE(r.hasError());
          completed.push_back(seq);
        });
      } else {
        db.select(SelectQuery(db.orders())).then([&, seq](Result<std::vector<OrderRow>> r) {
          seen[static_cast<size_t>(seq)] = static_cast<int64_t>(r.value().size());
          completed.push_back(seq);
        });
      }
    }
  };
  std::thread first(caller);
  std::thread second(caller);
  // A thousand statements, each select reading every order so far: under
  // the thread sanitizer on a loaded machine, well over half a minute.
  EXPECT_TRUE(m_executor.runUntil([&] { return completed.size() == kCalls; }, 300s));
  first.join();
  second.join();

  ASSERT_EQ(completed.size(), static_cast<size_t>(kCalls));
  for (int i = 0; i < kCalls; ++i) {
    ASSERT_EQ(completed[static_cast<size_t>(i)], i);
    if (i % 3 != 0) {
      EXPECT_EQ(seen[static_cast<size_t>(i)], writesBefore[static_cast<size_t>(i)]);
    }
  }
}

TEST_F(DbTest, ALockHeldByAnotherConnectionIsWaitedFor) {
  // The other connection gives its lock up a while after the insert began
  // to take it: at once, the insert could not show that it waits.
  std::mutex mutex;
  std::condition_variable began;
  bool watching = false;
  std::optional<std::chrono::steady_clock::time_point> beganAt;
  AppDatabase& db = open([&](std::string_view) {
    const std::lock_guard lock(mutex);
    if (!watching || beganAt) return;
    beganAt = std::chrono::steady_clock::now();
    began.notify_all();
  });
  drainWorker();
  RawSqlite other(file());
  other.exec("BEGIN IMMEDIATE");
  {
    const std::lock_guard lock(mutex);
    watching = true;
  }
  constexpr auto kHeld = 300ms;
  std::thread release([&] {
    std::unique_lock lock(mutex);
    // Bounded only so that a broken worker fails the test instead of hanging it.
    began.wait_for(lock, 30s, [&] { return beganAt.has_value(); });
    lock.unlock();
    std::this_thread::sleep_for(kHeld);
    other.exec("COMMIT");
  });
  EXPECT_EQ(failureOf(db.insert(order("o1"))), "");
  const auto end = std::chrono::steady_clock::now();
  release.join();
  ASSERT_TRUE(beganAt.has_value()) << "the insert ran no statement";
  EXPECT_GE(end - *beganAt, kHeld);
  EXPECT_EQ(other.scalar("SELECT count(*) FROM orders"), "1");
}

TEST_F(DbTest, ALockHeldLongerThanFiveSecondsFailsTheStatementWithBusy) {
  AppDatabase& db = open();
  drainWorker();
  RawSqlite other(file());
  other.exec("BEGIN IMMEDIATE");
  const auto start = std::chrono::steady_clock::now();
  const Result<int64_t> result = db.insert(order("o1")).wait();
  const auto waited = std::chrono::steady_clock::now() - start;
  other.exec("ROLLBACK");
  ASSERT_TRUE(result.hasError());
  try {
    std::rethrow_exception(result.error());
  } catch (const SqliteException& e) {
    EXPECT_EQ(e.code(), 5);  // SQLITE_BUSY
    EXPECT_EQ(e.sqliteMessage(), "database is locked");
  }
  EXPECT_GE(waited, 4900ms);
  EXPECT_LT(waited, 8000ms);
  // The database is not failed by it.
  EXPECT_EQ(failureOf(db.insert(order("o1"))), "");
}

TEST_F(DbTest, WaitingForAResultOnTheWorkerIsRefused) {
  AppDatabase& db = open();
  const std::string error = failureOf(db.run([&](Session&) {
    db.customSelect("SELECT 1;").get();
    return 0;
  }));
  EXPECT_EQ(error, "waiting for a database result on the database worker");
}

TEST_F(DbTest, AContinuationRunsOnTheExecutorEvenWhenTheResultIsThere) {
  AppDatabase& db = open();
  auto future = db.customSelect("SELECT 7 AS seven;");
  drainWorker();
  ASSERT_TRUE(future.isReady());
  int64_t value = 0;
  future.then(
      [&](Result<std::vector<ResultRow>> r) { value = r.value().at(0).read<int64_t>("seven"); });
  EXPECT_EQ(value, 0);
  m_executor.runPending();
  EXPECT_EQ(value, 7);
  EXPECT_THROW(future.then([](Result<std::vector<ResultRow>>) {}), std::logic_error);
}

}  // namespace
}  // namespace local_db::testing
