// Watched queries: which writes wake them, the order of their emissions, and
// that nothing reaches a listener after its watch is released.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "local_db/tables/orders_table.h"
#include "local_db/tables/rooms_table.h"
#include "local_db/tests/db_test_fixture.h"

namespace local_db::testing {
namespace {

using core::DateTime;

OrdersCompanion order(const std::string& id, const std::string& status = "draft") {
  return OrdersCompanion::insert(id, "dev1", "dineIn", status, DateTime::local(2025, 3, 5, 10),
                                 DateTime::local(2025, 3, 5, 10), "{}");
}

class WatchTest : public DbTest {
 protected:
  // Row "a" exists before a test opens its watch, so the first emission has one row. get() waits
  // until the insert is done.
  void SetUp() override {
    open();
    db().insert(order("a")).get();
  }

  AppDatabase& db() { return *m_db; }
  // Sorted by id so that an emission's text does not depend on the order in which rows were
  // stored.
  SelectQuery<OrdersTable> allOrders() {
    return SelectQuery(db().orders()).orderBy(db().orders().id.asc());
  }

  /// Watches all orders, recording each emission as its row ids or its error.
  WatchHandle record(std::vector<std::string>& emissions) {
    // The listener keeps a reference to `emissions`, so the vector must outlive the watch. Callers
    // declare it before the handle for that reason.
    auto handle = db().watch(allOrders(), [&emissions](Result<std::vector<OrderRow>> r) {
      if (r.hasError()) {
        emissions.push_back("error: " + r.errorMessage());
        return;
      }
      // Joins the ids without a separator: rows b and c give "bc", and an empty table would give
      // an empty string.
      std::string ids;
      for (const auto& row : r.value()) ids += row.id;
      emissions.push_back(ids);
    });
    return handle;
  }
};

TEST_F(WatchTest, WakesOnInsertsAndBatchesAndOnUpdatesAndDeletesThatChangedARow) {
  struct Case {
    std::string what;
    std::function<void()> write;
    // Emissions expected after the first one, which brings the current rows and is not caused by
    // the write.
    int emissions;
  };
  int n = 0;
  // Rows stay in the table from case to case, so new orders need new ids: n1, n2 and so on.
  const auto fresh = [&] { return "n" + std::to_string(++n); };
  const std::vector<Case> cases = {
      {"insert", [&] { db().insert(order(fresh())).get(); }, 1},
      {"batch of three, told once",
       [&] {
         WriteBatch b;
         b.insert(order(fresh())).insert(order(fresh())).insert(order(fresh()));
         db().batch(std::move(b)).get();
       },
       1},
      {"empty batch", [&] { db().batch(WriteBatch()).get(); }, 0},
      {"update that changed a row",
       [&] { db().update(OrdersCompanion{.total = 1.0}, {db().orders().id.eq("a")}).get(); }, 1},
      {"update that matched nothing",
       [&] { db().update(OrdersCompanion{.total = 1.0}, {db().orders().id.eq("zz")}).get(); }, 0},
      {"update without members", [&] { db().update(OrdersCompanion{}).get(); }, 0},
      {"delete that removed a row",
       [&] { db().deleteWhere(db().orders(), {db().orders().id.eq("a")}).get(); }, 1},
      {"delete that matched nothing",
       [&] { db().deleteWhere(db().orders(), {db().orders().id.eq("zz")}).get(); }, 0},
      {"custom statement",
       [&] { db().customStatement("UPDATE orders SET total = total + 1;").get(); }, 0},
      {"transaction with two writes, told after the commit",
       [&] {
         db().transaction([&](Session& s) {
               s.insert(order(fresh()));
               s.update(OrdersCompanion{.total = 2.0});
             })
             .get();
       },
       1},
      {"transaction rolled back after a write: watchers read the unchanged rows",
       [&] {
         (void)db()
             .transaction([&](Session& s) {
               s.insert(order(fresh()));
               throw std::runtime_error("undo");
             })
             .wait();
       },
       1},
      {"write to another table",
       [&] {
         db().insert(RoomsCompanion::insert("r1", "Hall", DateTime::local(2025, 1, 1),
                                            DateTime::local(2025, 1, 1), "{}"))
             .get();
       },
       0},
      {"refused insert", [&] { (void)db().insert(OrdersCompanion{.id = "x"}).wait(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The delete case removes row "a", and later cases should start with it in place. On the first
    // pass it is already there, so this relies on insert accepting an id that exists. It runs
    // before the watch opens and so is not counted.
    db().insert(order("a")).get();
    std::vector<std::string> emissions;
    auto handle = record(emissions);
    settle();
    ASSERT_EQ(emissions.size(), 1U) << "the current rows come first";
    c.write();
    settle();
    // Takes off the first emission. The batch of three leaves two entries, the current rows and
    // one wake-up, so 2 - 1 matches the expected 1.
    EXPECT_EQ(static_cast<int>(emissions.size()) - 1, c.emissions);
  }
}

TEST_F(WatchTest, EmissionsArriveInOrderOnThePumpingThread) {
  std::vector<std::string> emissions;
  std::vector<std::thread::id> threads;
  auto handle = db().watch(allOrders(), [&](Result<std::vector<OrderRow>> r) {
    threads.push_back(std::this_thread::get_id());
    emissions.push_back(std::to_string(r.value().size()));
  });
  // Nothing is settled between the inserts, so the emissions wait in the executor. They must still
  // arrive one per write: 1 for row "a", then 2 to 5, not merged into a single final state.
  for (const char* id : {"b", "c", "d", "e"}) db().insert(order(id)).get();
  settle();
  EXPECT_EQ(emissions, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  // settle() is called on this thread, so the listener has to run here and not on the worker that
  // read the rows.
  for (const auto& t : threads) EXPECT_EQ(t, std::this_thread::get_id());
}

TEST_F(WatchTest, NothingReachesTheListenerAfterRelease) {
  std::vector<std::string> emissions;
  auto handle = record(emissions);
  settle();
  ASSERT_EQ(emissions, std::vector<std::string>{"a"});

  // Emissions already posted to the executor are dropped too.
  db().insert(order("b")).get();
  db().insert(order("c")).get();
  // Lets the worker finish the reads that the two inserts caused, so that their emissions are
  // already posted when the watch is released.
  drainWorker();
  EXPECT_GE(m_executor.pendingCount(), 2U);
  handle.release();
  EXPECT_FALSE(handle.isActive());
  settle();
  // A write after the release checks that the watch no longer wakes, apart from the dropped
  // emissions above.
  db().insert(order("d")).get();
  settle();
  EXPECT_EQ(emissions, std::vector<std::string>{"a"});

  // A listener may release its own watch.
  WatchHandle self;
  int calls = 0;
  // The listener uses `self` by reference. That works because it first runs inside settle(), after
  // the assignment has finished.
  self = db().watch(allOrders(), [&](Result<std::vector<OrderRow>>) {
    if (++calls == 2) self.release();
  });
  settle();
  db().insert(order("e")).get();
  db().insert(order("f")).get();
  settle();
  // Call 1 brings the current rows and call 2 the insert of "e", where the listener lets go. The
  // emission for "f" is queued by then and would make it 3.
  EXPECT_EQ(calls, 2);
}

// Stands for what a listener captures: a screen's object must die on the
// thread that let the watch go, never on the worker.
struct Capture {
  // Points at a variable of the test, which must outlive the capture because the destructor writes
  // through it.
  std::thread::id* diedOn;
  ~Capture() { *diedOn = std::this_thread::get_id(); }
};

TEST_F(WatchTest, ReleasingDropsTheListenerAtOnceOnTheReleasingThread) {
  using Release = std::function<std::thread::id(WatchHandle&)>;
  struct Case {
    std::string where;
    Release release;  // none: the listener releases its own watch
  };
  const std::vector<Case> cases = {
      {"this thread",
       [](WatchHandle& h) {
         h.release();
         return std::this_thread::get_id();
       }},
      {"another thread",
       [](WatchHandle& h) {
         // `on` is written by the new thread and read after join(), so the two accesses cannot
         // overlap.
         std::thread::id on;
         std::thread([&] {
           on = std::this_thread::get_id();
           h.release();
         }).join();
         return on;
       }},
      {"inside the listener", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    std::thread::id diedOn;
    std::thread::id releasedOn;
    // make_shared copies from a temporary Capture whose destructor also writes diedOn, on this
    // thread. The later write, when the shared copy dies, is the one the test looks at.
    auto capture = std::make_shared<Capture>(Capture{&diedOn});
    // Observes the capture without keeping it alive. The shared_ptr itself is moved into the
    // listener below; a copy left here would stop `watched` from ever expiring.
    const std::weak_ptr<Capture> watched = capture;
    WatchHandle handle;
    // Declared first and assigned here, because the listener refers to the handle in order to
    // release it.
    handle =
        db().watch(allOrders(), [&, capture = std::move(capture)](Result<std::vector<OrderRow>>) {
          if (c.release) return;
          releasedOn = std::this_thread::get_id();
          handle.release();
          // Releasing from inside must not destroy the listener while its body still runs, so the
          // capture has to live until the call returns.
          EXPECT_FALSE(watched.expired()) << "kept while it runs";
        });
    // Delivers the first emission. In the last case the release happens in here; in the other two
    // it follows below.
    settle();
    if (c.release) releasedOn = c.release(handle);
    EXPECT_TRUE(watched.expired()) << "gone without waiting for the worker's next job";
    EXPECT_EQ(diedOn, releasedOn);
    handle.release();  // again: nothing happens
    // The length of the case's name gives distinct ids: n11, n14 and n19.
    db().insert(order("n" + std::to_string(c.where.size()))).get();
    settle();
  }
}

TEST_F(WatchTest, AnUnreadableRowIsAnErrorEventAndTheWatchStaysOpen) {
  std::vector<std::string> emissions;
  auto handle = record(emissions);
  // A custom statement wakes no watch, so the bad value goes unnoticed until the insert of "b"
  // makes the query run again. One unreadable row then turns the whole result into an error, and
  // "b" is not delivered either.
  db().customStatement("UPDATE orders SET version = 'x' WHERE id = ?;", {"a"}).get();
  db().insert(order("b")).get();
  // This delete is silent as well. The insert of "c" causes the next read, which gives "bc" and
  // shows that the error did not end the watch.
  db().customStatement("DELETE FROM orders WHERE id = ?;", {"a"}).get();
  db().insert(order("c")).get();
  settle();
  EXPECT_EQ(
      emissions,
      (std::vector<std::string>{
          "a", "error: cannot read column \"orders.version\": the text \"x\" is not an integer",
          "bc"}));
}

TEST_F(WatchTest, AMappedWatchDecodesOnTheWorkerAndEmitsWhatTheMapThrows) {
  std::vector<std::string> emissions;
  std::set<std::thread::id> mapThreads;
  auto handle = db().watch(
      allOrders(),
      [&](std::vector<OrderRow>&& rows) {
        // The set needs no lock: the worker fills it, and this thread reads it only after
        // settle().
        mapThreads.insert(std::this_thread::get_id());
        // Two rows are there just after the insert of "b". The exception's text must reach the
        // listener as an error, and the next write must still be mapped, giving 3.
        if (rows.size() == 2) throw std::runtime_error("cannot decode b");
        return rows.size();
      },
      [&](Result<size_t> r) {
        emissions.push_back(r.hasError() ? r.errorMessage() : std::to_string(r.value()));
      });
  db().insert(order("b")).get();
  db().insert(order("c")).get();
  settle();
  EXPECT_EQ(emissions, (std::vector<std::string>{"1", "cannot decode b", "3"}));
  // Comparing whole sets means that a single map call on another thread would fail the test.
  EXPECT_EQ(mapThreads, std::set<std::thread::id>{db().connection().workerThreadId()});
}

}  // namespace
}  // namespace local_db::testing
