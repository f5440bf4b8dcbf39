// The orders cache: how an order becomes a row and comes back, the row's own
// synchronisation state across writes, the active list and its watchers, and
// retiring orders the server no longer lists.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/utils/logger.h"
#include "local_db/dao/orders_dao.h"
#include "local_db/dao/products_dao.h"
#include "local_db/dao/reservations_dao.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/dao/users_dao.h"
#include "local_db/tests/db_test_fixture.h"

namespace local_db::testing {
namespace {

using core::DateTime;
using core::Order;
using core::OrderItem;
using core::OrderStatus;

// The quarter second on top lets a test tell a time read from a whole-second column apart from one
// read from the JSON.
const DateTime kCreated = DateTime::local(2025, 3, 5, 10, 15, 30, 250);

// Builds a small order that differs from call to call only in id, status and creation time. The
// update time equals the creation time, so tests about staleness set updatedAt themselves
// afterwards.
Order order(const std::string& id, OrderStatus status = OrderStatus::confirmed,
            DateTime createdAt = kCreated) {
  Order o;
  o.id = id;
  o.deviceId = "dev1";
  o.status = status;
  o.createdAt = createdAt;
  o.updatedAt = createdAt;
  o.subtotal = 45000;
  o.total = 49500;
  return o;
}

// Gives the text a time column has when read back through column(). The same text is spliced into
// UPDATE statements, so expected values and planted values are formed alike.
std::string seconds(const DateTime& t) {
  return std::to_string(t.secondsSinceEpoch());
}

// Joins ids with commas in list order, so one string comparison checks both which orders came and
// their order. An empty list gives the empty string.
std::string joinIds(const OrdersDao::Orders& orders) {
  std::string out;
  for (const auto& o : orders) out += (out.empty() ? "" : ",") + o.id;
  return out;
}

// Each test looks at the orders from two sides: through dao(), which is the code under test, and
// through raw(), a separate connection to the same file that plants row states and reads the
// stored columns directly.
class OrdersDaoTest : public DbTest {
 protected:
  // Opens with an empty hook. A test that must count, fail or interrupt statements calls
  // openWith() again with its own hook.
  void SetUp() override { openWith({}); }

  // The worker is drained before the test goes on, because the hooks passed here count the
  // statements they see and pick one by its number.
  void openWith(SqliteConnection::StatementHook hook) {
    open(std::move(hook));
    drainWorker();
  }

  // The database's own, stamping times with the fixture's clock.
  OrdersDao& dao() { return m_db->ordersDao(); }
  // Opens the second connection on first use and keeps it for the rest of the test, so later calls
  // reuse the one in m_raw.
  RawSqlite& raw() {
    if (!m_raw) m_raw = std::make_unique<RawSqlite>(file());
    return *m_raw;
  }
  // Returns the chosen columns of one row as text joined by '|', with NULL spelled out and reals
  // with their decimal, as in "NULL|49500.0". A missing row gives "no row", so a comparison fails
  // with a readable text. The id is spliced into the SQL as it is, so it must hold no quote.
  std::string column(const std::string& id, const std::string& columns) {
    const auto rows = raw().rows("SELECT " + columns + " FROM orders WHERE id = '" + id + "';");
    return rows.empty() ? "no row" : rows.front();
  }

  /// Watches the active orders, recording each emission as its ids or its error.
  WatchHandle recordActive(std::vector<std::string>& emissions) {
    // The callback keeps a reference to the vector, so the vector must outlive the handle. The
    // tests declare it before the handle, which is therefore destroyed first.
    return dao().watchActive([&emissions](Result<OrdersDao::Orders> r) {
      emissions.push_back(r.hasError() ? "error: " + r.errorMessage() : joinIds(r.value()));
    });
  }

  std::unique_ptr<RawSqlite> m_raw;
};

// Compares the row's text with the order it came from, so both the choice of column and the
// spelling of each enum value are pinned.
TEST_F(OrdersDaoTest, AnOrderIsWrittenAsItsMirroredColumnsAndItsCacheJson) {
  struct Case {
    std::string what;
    std::function<void(Order&)> edit;
    std::string columns;  // the mirrored columns selected below, in that order
  };
  const std::vector<Case> cases = {
      {"bare order: the four optional mirrors are NULL", [](Order&) {},
       "dineIn|own|confirmed|NULL|NULL|NULL|NULL|49500.0|0.0"},
      {"everything set",
       [](Order& o) {
         o.orderType = core::OrderType::takeaway;
         o.status = OrderStatus::paymentWaiting;
         o.tableId = "t5";
         o.customerPhone = "+998901234567";
         o.cashierSessionId = "cs1";
         o.waiterId = "w1";
         o.discount = 4950.5;
       },
       "takeaway|own|paymentWaiting|t5|+998901234567|cs1|w1|49500.0|4950.5"},
      {"an aggregator's delivery keeps its source name",
       [](Order& o) {
         o.orderType = core::OrderType::delivery;
         o.source = core::OrderSource::yandexEats;
       },
       "delivery|yandexEats|confirmed|NULL|NULL|NULL|NULL|49500.0|0.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case writes the same id, so the row of the case before is updated. The last case
    // therefore also shows that an upsert puts NULL back where the second case had stored a table,
    // phone, session and waiter.
    Order o = order("o1");
    c.edit(o);
    dao().upsert(o).get();
    EXPECT_EQ(column("o1",
                     "order_type, source, status, table_id, customer_phone, cashier_session_id, "
                     "waiter_id, total, discount"),
              c.columns);
    // The JSON column must hold the order's cache text to the letter, since reads rebuild the
    // order from it.
    EXPECT_EQ(column("o1", "raw_json"), o.toCacheJsonText());
  }
}

TEST_F(OrdersDaoTest, TimesAreStoredAsWholeSecondsAndReadBackExactFromTheJson) {
  Order o = order("o1");
  // 10:15:30.250 plus 1500 ms is 10:15:31.750, so this time differs from the creation time both in
  // its second and in its fraction.
  o.updatedAt = kCreated.add(std::chrono::milliseconds(1500));
  o.syncedAt = DateTime::utc(2025, 3, 5, 5, 20, 0, 999);
  dao().upsert(o).get();

  EXPECT_EQ(column("o1", "created_at, updated_at, synced_at"),
            seconds(kCreated) + "|" + seconds(o.updatedAt) + "|" + seconds(*o.syncedAt));
  // States the expected value without the fraction, independently of the helper's input above:
  // 10:15:30.250 is stored as 10:15:30.
  EXPECT_EQ(column("o1", "created_at"), seconds(DateTime::local(2025, 3, 5, 10, 15, 30)));
  const auto back = dao().findById("o1").get();
  ASSERT_TRUE(back);
  // The column has lost the 250 ms, so this equality holds only if the time comes from the JSON.
  EXPECT_EQ(back->createdAt, kCreated);
  EXPECT_EQ(back->syncedAt, o.syncedAt);
}

// Covers the nested parts of an order, its lines and its list of returned ids, which must survive
// the trip through the JSON text.
TEST_F(OrdersDaoTest, TheRefundStateAndTheLinesSurviveTheCache) {
  Order o = order("o1", OrderStatus::completed);
  OrderItem line;
  line.id = "l1";
  line.productId = "p1";
  line.productName = "Plov";
  line.unitPrice = 45000;
  line.quantity = 2;
  line.totalPrice = 90000;
  o.items = core::List<OrderItem>({line});
  o.refundedAmount = 45000;
  o.fullyReturnedItemIds = core::List<std::string>({"l1"});
  o.note = "window seat";
  dao().upsert(o).get();

  const auto back = dao().findById("o1").get();
  ASSERT_TRUE(back);
  // Full equality covers the lines and the note. The two checks after it name the refund fields on
  // their own, so a loss there is reported directly.
  EXPECT_EQ(*back, o);
  EXPECT_EQ(back->refundedAmount, 45000);
  EXPECT_EQ(back->fullyReturnedItemIds.size(), 1U);
}

// Two values can disagree between the columns and the JSON, and the columns must win even when
// they are NULL: a NULL column yields none, not the JSON's value.
TEST_F(OrdersDaoTest, FindByIdLaysTheRowsCloudLsnAndReconciliationTimeOverTheJson) {
  const DateTime reconciled = DateTime::local(2025, 3, 5, 11, 0, 0);
  struct Case {
    std::string what;
    std::optional<int64_t> jsonLsn;
    std::string columnSql;  // what the row's columns are set to behind the layer
    std::optional<int64_t> lsn;
    std::optional<DateTime> reconciledAt;
  };
  const std::vector<Case> cases = {
      {"JSON says 17, the columns are NULL", 17, "cloud_lsn = NULL, reconciled_at = NULL",
       std::nullopt, std::nullopt},
      {"the column wins over the JSON", 5, "cloud_lsn = 17, reconciled_at = " + seconds(reconciled),
       17, reconciled},
      {"a column without JSON", std::nullopt, "cloud_lsn = 3", 3, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Order o = order("o1");
    o.cloudLsn = c.jsonLsn;
    // A reconciliation time that no case expects back. If it were read from the JSON, the first
    // and third cases would return it instead of none.
    o.reconciledAt = DateTime::utc(2025, 1, 1);
    dao().upsert(o).get();
    // An upsert keeps the row's sync state, so the 17 and the time planted by the second case
    // would still be there in the third, which sets cloud_lsn alone. Clearing both first makes the
    // cases independent.
    raw().exec("UPDATE orders SET cloud_lsn = NULL, reconciled_at = NULL;");
    raw().exec("UPDATE orders SET " + c.columnSql + " WHERE id = 'o1';");
    const auto back = dao().findById("o1").get();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cloudLsn, c.lsn);
    EXPECT_EQ(back->reconciledAt, c.reconciledAt);
    // The state follows from the overlaid values, with the reconciliation time taking precedence
    // over the sequence number: none and none gives localAccepted, 17 with a time gives
    // reconciled, and 3 without a time gives cloudAck.
    EXPECT_EQ(back->syncState(), c.reconciledAt ? core::OrderSyncState::reconciled
                                 : c.lsn        ? core::OrderSyncState::cloudAck
                                                : core::OrderSyncState::localAccepted);
  }
}

// A look-up by id ignores the deleted mark, unlike the active list. An unknown id is an empty
// answer and not a failure, so get() does not throw here.
TEST_F(OrdersDaoTest, FindByIdFindsADeletedRowAndAnswersNoneForAnUnknownId) {
  dao().upsert(order("o1")).get();
  raw().exec("UPDATE orders SET deleted = 1;");
  EXPECT_TRUE(dao().findById("o1").get());
  EXPECT_FALSE(dao().findById("nope").get());
}

// Both writers follow one rule: the row's version, cloud sequence number and
// reconciliation time stay; everything else, deleted included, is the new order's.
TEST_F(OrdersDaoTest, BothWritersKeepTheRowsSyncStateAndReviveADeletedRow) {
  const DateTime reconciled = DateTime::local(2025, 3, 5, 11, 0, 0);
  struct Writer {
    std::string name;
    std::function<void(OrdersDao&, const Order&)> write;
  };
  // The list writer puts another order ahead of the one examined, so the rule is checked for a row
  // that is not the first of its transaction.
  const std::vector<Writer> writers = {
      {"upsert", [](OrdersDao& d, const Order& o) { d.upsert(o).get(); }},
      {"upsertAll",
       [](OrdersDao& d, const Order& o) {
         d.upsertAll({order("other"), o}).get();
       }},
  };
  struct Case {
    std::string what;
    // The text ends without a WHERE clause, which is added when it is run.
    std::string before;       // SQL run on an existing row first; empty: no row
    std::string syncColumns;  // version|cloud_lsn|reconciled_at|deleted after the write
  };
  // The first case shows the columns' starting values: version 0 and NULLs, although the order
  // being written carries sequence number 99. In the last case deleted goes from 1 to 0 while
  // version 2 stays.
  const std::vector<Case> cases = {
      {"new row", "", "0|NULL|NULL|0"},
      {"row with version 3 and cloud_lsn 17",
       "UPDATE orders SET version = 3, cloud_lsn = 17, reconciled_at = " + seconds(reconciled),
       "3|17|" + seconds(reconciled) + "|0"},
      {"soft-deleted row", "UPDATE orders SET deleted = 1, version = 2", "2|NULL|NULL|0"},
  };
  for (const Writer& w : writers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(w.name + ": " + c.what);
      // The writers and cases share one database, so the table is emptied to make "new row" true
      // each time.
      raw().exec("DELETE FROM orders;");
      if (!c.before.empty()) {
        // The earlier row is a draft with another total and no table, so each column compared at
        // the end must really have been rewritten.
        dao().upsert(order("o1", OrderStatus::draft)).get();
        raw().exec(c.before + " WHERE id = 'o1';");
      }
      Order next = order("o1", OrderStatus::ready);
      // This number must not reach the column: the cases expect NULL, 17 and NULL there, never 99.
      next.cloudLsn = 99;
      next.total = 70000;
      next.tableId = "t9";
      w.write(dao(), next);
      EXPECT_EQ(column("o1", "version, cloud_lsn, reconciled_at, deleted"), c.syncColumns);
      EXPECT_EQ(column("o1", "status, total, table_id, raw_json"),
                "ready|70000.0|t9|" + next.toCacheJsonText());
    }
  }
}

// The state must be read and written by one statement: a write from another
// connection that lands just before the upsert's statement is kept.
TEST_F(OrdersDaoTest, AWriteLandingWhileAnUpsertRunsIsNotLost) {
  std::atomic<bool> armed{false};
  std::atomic<int> upsertStatements{0};
  // The hook sees each statement's text before it runs. Statements that do not mention the orders
  // table are passed over, so the count covers this table alone.
  openWith([&](std::string_view sql) {
    if (sql.find("orders") == std::string_view::npos) return;
    ++upsertStatements;
    // Just before the write, after any read of the row.
    if (sql.starts_with("INSERT") && armed.exchange(false)) {
      raw().exec("UPDATE orders SET version = 5, cloud_lsn = 40;");
    }
  });
  dao().upsert(order("o1")).get();
  // Plants 4 and 30, the values a separate read ahead of the write would have picked up. It also
  // opens the raw connection here, so the hook finds it ready.
  raw().exec("UPDATE orders SET version = 4, cloud_lsn = 30;");
  // The first upsert was counted too, so the counter starts again before the hook is armed.
  upsertStatements = 0;
  armed = true;
  dao().upsert(order("o1", OrderStatus::ready)).get();
  // Exactly one statement may touch the table. A SELECT followed by an INSERT would count as two
  // and leave a gap between them.
  EXPECT_EQ(upsertStatements, 1);
  // Version 5 and sequence number 40 come from the competing write, and the status from the
  // upsert. Writing back an earlier read would have given 4|30|ready.
  EXPECT_EQ(column("o1", "version, cloud_lsn, status"), "5|40|ready");
}

// The check covers the whole order before the database is asked to do anything, so a bad order
// leaves no trace and takes its whole list down with it.
TEST_F(OrdersDaoTest, AnOrderThatCannotBeWrittenIsRefusedBeforeAnySql) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string what;
    std::function<void(Order&)> spoil;
  };
  const std::vector<Case> cases = {
      {"NaN total", [&](Order& o) { o.total = nan; }},
      {"infinite discount", [&](Order& o) { o.discount = -inf; }},
      {"NaN in a line",
       [&](Order& o) {
         // The bad number sits inside a line, so checking the order's own total and discount would
         // not be enough to find it.
         OrderItem line;
         line.id = "l1";
         line.unitPrice = nan;
         o.items = core::List<OrderItem>({line});
       }},
  };
  StatementProbe probe;
  openWith(probe.hook());
  dao().upsert(order("o2")).get();
  // Takes all columns of the row, so a change to any of them shows up in the comparison below.
  const std::string before = column("o2", "*");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The id already exists and the status differs, so a write that slipped through would change
    // the row.
    Order bad = order("o2", OrderStatus::ready);
    c.spoil(bad);
    const int statements = probe.count;
    EXPECT_NE(failureOf(dao().upsert(bad)), "");
    // The bad order stands between two good ones. The row count of 1 checked below shows that not
    // even the good order ahead of it was written.
    EXPECT_NE(failureOf(dao().upsertAll({order("o1"), bad, order("o3")})), "");
    EXPECT_EQ(probe.count, statements);
    EXPECT_EQ(column("o2", "*"), before);
    EXPECT_EQ(raw().scalar("SELECT count(*) FROM orders;"), "1");
  }
}

TEST_F(OrdersDaoTest, UpsertAllIsOneTransactionToldToWatchersOnce) {
  StatementProbe probe;
  openWith(probe.hook());
  std::vector<std::string> emissions;
  auto handle = recordActive(emissions);
  // Lets the watch deliver its first list, which is empty, so that later emissions can be put down
  // to the writes.
  settle();

  dao().upsertAll({}).get();
  settle();
  EXPECT_EQ(emissions, std::vector<std::string>{""}) << "an empty list writes nothing";

  dao().upsertAll({order("a"), order("b"), order("c")}).get();
  settle();
  EXPECT_EQ(emissions.size(), 2U);

  // The second write of the next list fails: the first is rolled back with it,
  // and the watchers read the rows as they were.
  probe.failAt = probe.count + 3;  // BEGIN, d, e
  EXPECT_NE(failureOf(dao().upsertAll({order("d"), order("e")})).find("injected failure"),
            std::string::npos);
  settle();
  EXPECT_EQ(raw().scalar("SELECT group_concat(id) FROM (SELECT id FROM orders ORDER BY id);"),
            "a,b,c");
  // The failed write still wakes the watcher, so a third emission is due, and it must equal the
  // second.
  ASSERT_EQ(emissions.size(), 3U);
  EXPECT_EQ(emissions.back(), emissions[1]);
}

// The creation minutes differ from the order in which the rows are written, so neither insertion
// order nor status can produce the expected list by chance.
TEST_F(OrdersDaoTest, TheActiveListIsLiveUnfinishedOrdersNewestFirst) {
  const auto at = [](int minute) { return DateTime::local(2025, 3, 5, 10, minute); };
  dao()
      .upsertAll({order("draft", OrderStatus::draft, at(1)),
                  order("confirmed", OrderStatus::confirmed, at(5)),
                  order("preparing", OrderStatus::preparing, at(3)),
                  order("ready", OrderStatus::ready, at(2)),
                  order("waiting", OrderStatus::paymentWaiting, at(4)),
                  order("completed", OrderStatus::completed, at(9)),
                  order("cancelled", OrderStatus::cancelled, at(8)),
                  order("gone", OrderStatus::draft, at(7))})
      .get();
  // The row is an unfinished draft of minute 7, so without the deleted mark it would head the
  // list.
  raw().exec("UPDATE orders SET deleted = 1 WHERE id = 'gone';");

  std::vector<std::string> emissions;
  auto handle = recordActive(emissions);
  settle();
  // Minute 6 is later than the confirmed order's 5, so the new order goes to the front. The
  // completed and cancelled ones, of minutes 9 and 8, must still be absent.
  dao().upsert(order("newest", OrderStatus::draft, at(6))).get();
  settle();
  EXPECT_EQ(emissions, (std::vector<std::string>{
                           "confirmed,waiting,preparing,ready,draft",
                           "newest,confirmed,waiting,preparing,ready,draft",
                       }));
}

TEST_F(OrdersDaoTest, ActiveOrdersOfOneSecondComeInTheOrderTheyWereFirstWritten) {
  // The times differ in milliseconds alone, so the stored seconds are all equal and cannot decide
  // the order.
  const auto at = [](int ms) { return DateTime::local(2025, 3, 5, 10, 0, 0, ms); };
  dao()
      .upsertAll({order("1", OrderStatus::ready, at(100)), order("2", OrderStatus::draft, at(900)),
                  order("3", OrderStatus::paymentWaiting, at(300)),
                  order("4", OrderStatus::confirmed, at(0)),
                  order("5", OrderStatus::preparing, at(500))})
      .get();
  // Written again later: an update keeps the row's place.
  dao().upsert(order("1", OrderStatus::preparing, at(100))).get();

  std::vector<std::string> emissions;
  auto handle = recordActive(emissions);
  settle();
  // Sorting by the exact times in the JSON would give 2,5,3,1,4. The expected list is the order of
  // first writing, with 1 still in front after its update.
  EXPECT_EQ(emissions, std::vector<std::string>{"1,2,3,4,5"});
}

// One bad row must not cost the reader the whole list, yet asking for that very row has to report
// the failure instead of pretending it is absent.
TEST_F(OrdersDaoTest, AnUnreadableRowIsLeftOutOfTheActiveListAndFailsOnlyItsOwnLookUp) {
  struct Case {
    std::string what;
    std::string spoil;  // SQL on row "bad"
  };
  // The first three cases break the JSON at different depths: its syntax, its outer shape and its
  // content. The last leaves the JSON intact and breaks a column beside it.
  const std::vector<Case> cases = {
      {"raw_json is not JSON", "UPDATE orders SET raw_json = '{\"id\":' WHERE id = 'bad';"},
      {"raw_json is an array", "UPDATE orders SET raw_json = '[]' WHERE id = 'bad';"},
      {"raw_json is not an order",
       "UPDATE orders SET raw_json = '{\"id\":\"bad\"}' WHERE id = 'bad';"},
      {"a column of the wrong kind", "UPDATE orders SET version = 'x' WHERE id = 'bad';"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    raw().exec("DELETE FROM orders;");
    dao()
        .upsertAll({order("a", OrderStatus::draft, DateTime::local(2025, 3, 5, 10, 3)),
                    order("bad", OrderStatus::draft, DateTime::local(2025, 3, 5, 10, 2)),
                    order("c", OrderStatus::draft, DateTime::local(2025, 3, 5, 10, 1))})
        .get();
    raw().exec(c.spoil);

    core::ScopedLogCapture log;
    std::vector<std::string> emissions;
    auto handle = recordActive(emissions);
    settle();
    // The write makes the watcher read again, so the bad row is met a second time. The new order
    // is the latest, at minute 4, and goes first.
    dao().upsert(order("d", OrderStatus::draft, DateTime::local(2025, 3, 5, 10, 4))).get();
    settle();
    EXPECT_EQ(emissions, (std::vector<std::string>{"a,c", "d,a,c"}));
    // One warning for each of the two reads. It is counted before the look-up below, so that
    // whatever the look-up logs cannot affect the number.
    EXPECT_EQ(log.count(core::LogLevel::warning, "local_db", "id bad"), 2U);

    EXPECT_NE(failureOf(dao().findById("bad")), "");
    EXPECT_TRUE(dao().findById("a").get());
  }
}

// A row is retired when three things hold together: it is active, it was updated before the
// cut-off, and its id is not in the keep set.
TEST_F(OrdersDaoTest, DeactivationRetiresStaleActiveOrdersTheServerNoLongerLists) {
  const DateTime cutoff = DateTime::local(2025, 3, 5, 11, 0, 0);
  const DateTime before = cutoff.subtract(std::chrono::seconds(1));
  // Compared as whole seconds: a row updated earlier within the cut-off's
  // second is not earlier than it.
  const DateTime sameSecond = cutoff.add(std::chrono::milliseconds(900));
  struct Case {
    std::string what;
    std::set<std::string> keep;
    DateTime cutoff;
    int64_t changed;
    std::string deletedIds;
  };
  // A and B are stale and active, C was updated exactly at the cut-off, and D is stale but
  // completed. So C and D stay in each case, even with an empty keep set, and a kept id with no
  // row changes nothing.
  const std::vector<Case> cases = {
      {"keep {A}", {"A"}, cutoff, 1, "B"},
      {"empty keep set", {}, cutoff, 2, "A,B"},
      {"keep all stale ones", {"A", "B", "unknown"}, cutoff, 0, ""},
      {"cut-off later in the same second as C", {"A"}, sameSecond, 1, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    raw().exec("DELETE FROM orders;");
    Order a = order("A");
    Order b = order("B", OrderStatus::preparing);
    Order cc = order("C");
    Order d = order("D", OrderStatus::completed);
    a.updatedAt = before;
    b.updatedAt = before;
    cc.updatedAt = cutoff;
    d.updatedAt = before;
    dao().upsertAll({a, b, cc, d}).get();
    const std::string untouchedD = column("D", "*");

    std::vector<std::string> emissions;
    auto handle = recordActive(emissions);
    settle();
    EXPECT_EQ(dao().deactivateActiveNotIn(c.keep, c.cutoff).get(), c.changed);
    settle();
    // The first emission is the list at the start. A second comes only when rows were retired, so
    // the third case leaves the watcher asleep.
    EXPECT_EQ(emissions.size(), c.changed > 0 ? 2U : 1U);

    EXPECT_EQ(raw().scalar("SELECT ifnull(group_concat(id), '') FROM "
                           "(SELECT id FROM orders WHERE deleted = 1 ORDER BY id);"),
              c.deletedIds);
    EXPECT_EQ(column("D", "*"), untouchedD);
    for (const auto& id : {"A", "B"}) {
      const bool retired = c.deletedIds.find(id) != std::string::npos;
      // Retiring a row stamps its update time from the fixture's clock, while a row that was kept
      // still has the second before the cut-off.
      EXPECT_EQ(column(id, "updated_at"), seconds(retired ? m_clock.now() : before)) << id;
    }
    // Retiring touches the columns alone. B's JSON keeps its old update time even in the cases
    // that mark B deleted.
    EXPECT_EQ(column("B", "raw_json"), b.toCacheJsonText());
  }
}

// The keep set is much larger than a handful of ids, and its size must not make the statement
// fail.
TEST_F(OrdersDaoTest, AKeepSetOfFiveThousandIdsIsOneValue) {
  std::vector<Order> orders;
  std::set<std::string> keep;
  for (int i = 0; i < 5000; ++i) {
    Order o = order("o" + std::to_string(i));
    o.updatedAt = DateTime::local(2025, 3, 5, 9, 0, 0);
    keep.insert(o.id);
    orders.push_back(o);
  }
  orders.push_back(order("stale"));
  orders.back().updatedAt = DateTime::local(2025, 3, 5, 9, 0, 0);
  // This id has no row, so it cannot change the count. It is there because its quotes, backslash
  // and non-ASCII letters must not break the way the set is handed to the statement.
  keep.insert("it's \"quoted\" \\ and ünïcode");
  dao().upsertAll(orders).get();

  // All 5001 rows are older than the cut-off, and 5000 of them are in the keep set, which leaves
  // exactly one to retire.
  EXPECT_EQ(dao().deactivateActiveNotIn(keep, DateTime::local(2025, 3, 5, 11, 0, 0)).get(), 1);
  EXPECT_EQ(raw().scalar("SELECT group_concat(id) FROM orders WHERE deleted = 1;"), "stale");
}

}  // namespace
}  // namespace local_db::testing

namespace local_db::testing {
namespace {

// The database hands out one object per data access kind, made on first use.
TEST_F(DbTest, TheDatabaseHandsOutEachDataAccessObjectOnce) {
  // This test uses the base fixture, so it opens the database itself.
  AppDatabase& db = open();
  EXPECT_EQ(&db.ordersDao(), &db.ordersDao());
  EXPECT_EQ(&db.productsDao(), &db.productsDao());
  // The two objects have different types, so their addresses are compared as untyped pointers.
  EXPECT_NE(static_cast<void*>(&db.roomsDao()), static_cast<void*>(&db.reservationsDao()));
  // The order() helper defined further up can be used here, because unnamed namespaces inside the
  // same enclosing namespace are one within a translation unit.
  db.ordersDao().upsert(order("o1")).get();
  const auto back = db.ordersDao().findById("o1").get();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->id, "o1");
  // A table with no matching row answers with an empty optional, as the orders do.
  EXPECT_FALSE(db.usersDao().findById("nobody").get().has_value());
}

}  // namespace
}  // namespace local_db::testing
