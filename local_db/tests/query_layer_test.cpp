// The typed query layer: writes and their validation, reads and their value
// conversions, filters, batches, transactions and custom SQL.

#include <gtest/gtest.h>

#include <type_traits>

#include "local_db/tables/orders_table.h"
#include "local_db/tables/products_table.h"
#include "local_db/tables/reservations_table.h"
#include "local_db/tests/db_test_fixture.h"

namespace local_db::testing {
namespace {

using core::DateTime;

// Builds the smallest valid insert: the required members are set and the rest stay absent, so they
// take their defaults when written. A test that needs other members adds them with copyWith.
OrdersCompanion order(const std::string& id, const std::string& status = "draft") {
  return OrdersCompanion::insert(id, "dev1", "dineIn", status,
                                 DateTime::local(2025, 3, 5, 10, 0, 0),
                                 DateTime::local(2025, 3, 5, 10, 5, 0), "{\"id\":\"" + id + "\"}");
}

class QueryLayerTest : public DbTest {
 protected:
  // The probe has to be hooked in at opening to see the statements. Draining the worker afterwards
  // keeps the statements that opening runs out of the counts the tests take.
  void SetUp() override {
    open(m_probe.hook());
    drainWorker();
  }
  AppDatabase& db() { return *m_db; }
  const OrdersTable& orders() { return db().orders(); }
  // Keeps the order in which the query gives its rows. A test that compares against a list of
  // several ids therefore adds an orderBy, since SQL promises no order without one.
  std::vector<std::string> orderIds(const SelectQuery<OrdersTable>& q) {
    std::vector<std::string> ids;
    for (const auto& row : db().select(q).get()) ids.push_back(row.id);
    return ids;
  }

  // Counts the statements that run. Setting failAt to a statement's number makes that statement
  // fail, and 0 turns this off.
  StatementProbe m_probe;
};

TEST_F(QueryLayerTest, AnInsertedRowReadsBackWithEveryColumn) {
  // copyWith replaces just the members named here. customerPhone is set to an explicit null while
  // cashierSessionId is not named and stays absent; on a nullable column both must read back as no
  // value.
  const auto companion =
      order("o1").copyWith({.source = "yandexEats",
                            .tableId = "t4",
                            .customerPhone = std::nullopt,
                            .waiterId = "w1",
                            .total = 120.5,
                            .discount = 2.25,
                            .version = 3,
                            .cloudLsn = int64_t{17},
                            .reconciledAt = DateTime::local(2025, 3, 5, 11, 0, 0),
                            .syncedAt = DateTime::local(2025, 3, 5, 10, 6, 0),
                            .deleted = true});
  db().insert(companion).get();

  const auto row = db().single(SelectQuery(orders()).where(orders().id.eq("o1"))).get();
  ASSERT_TRUE(row.has_value());
  // The reals are compared for exact equality, which holds because 120.5 and 2.25 have exact
  // binary forms.
  const OrderRow expected{.id = "o1",
                          .deviceId = "dev1",
                          .orderType = "dineIn",
                          .source = "yandexEats",
                          .status = "draft",
                          .tableId = "t4",
                          .customerPhone = std::nullopt,
                          .cashierSessionId = std::nullopt,
                          .waiterId = "w1",
                          .total = 120.5,
                          .discount = 2.25,
                          .version = 3,
                          .cloudLsn = 17,
                          .reconciledAt = DateTime::local(2025, 3, 5, 11, 0, 0),
                          .createdAt = DateTime::local(2025, 3, 5, 10, 0, 0),
                          .updatedAt = DateTime::local(2025, 3, 5, 10, 5, 0),
                          .syncedAt = DateTime::local(2025, 3, 5, 10, 6, 0),
                          .deleted = true,
                          .rawJson = "{\"id\":\"o1\"}"};
  EXPECT_EQ(*row, expected) << row->toText();

  // Absent members take their defaults; INSERT OR REPLACE resets a replaced row.
  db().insert(order("o1")).get();
  const auto replaced = db().single(SelectQuery(orders()).where(orders().id.eq("o1"))).get();
  // Had the second insert updated only the members it carries, the old "yandexEats", 3, 17, true
  // and 120.5 would still be here.
  EXPECT_EQ(replaced->source, "own");
  EXPECT_EQ(replaced->version, 0);
  EXPECT_EQ(replaced->cloudLsn, std::nullopt);
  EXPECT_FALSE(replaced->deleted);
  EXPECT_EQ(replaced->total, 0.0);
}

TEST_F(QueryLayerTest, TimesAreStoredAsWholeSecondsAndReadBackAsLocalTimes) {
  // Each case checks both halves of the conversion: the integer that lands in the column and the
  // time made from it on reading.
  struct Case {
    std::string what;
    DateTime written;
    int64_t storedSeconds;
    DateTime read;
  };
  const DateTime noon = DateTime::local(2025, 3, 5, 12, 34, 56, 789);
  // Milliseconds are dropped by rounding down, not towards zero: -500 ms becomes second -1, which
  // reads back as -1000 ms, whereas cutting off the fraction would give 0. The Berlin case is
  // 03:30 local time there, half an hour after the clocks jump from 02:00 to 03:00. Its expected
  // value is worked out with toLocal(), so the case holds in whatever zone the test runs.
  const std::vector<Case> cases = {
      {"local time with milliseconds", noon, noon.secondsSinceEpoch(),
       DateTime::local(2025, 3, 5, 12, 34, 56)},
      {"UTC time on the night the clocks change in Berlin",
       DateTime::utc(2025, 3, 30, 1, 30, 0, 500),
       DateTime::utc(2025, 3, 30, 1, 30, 0).secondsSinceEpoch(),
       DateTime::utc(2025, 3, 30, 1, 30, 0).toLocal()},
      {"half a second before the epoch", DateTime::fromMillisecondsSinceEpoch(-500, true), -1,
       DateTime::fromMillisecondsSinceEpoch(-1000, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round writes the same id and so replaces the row of the round before. The table holds
    // one row, and at(0) below needs no filter.
    db().insert(ReservationsCompanion::insert("r1", "dev1", "+998", c.written, "19:00", "booked",
                                              c.written, c.written, "{}"))
        .get();
    // Custom SQL reads the bare integer, past the typed layer's conversion to a time. An error
    // made the same way in writing and reading would otherwise cancel itself out.
    const auto stored =
        db().customSelect("SELECT date FROM reservations WHERE id = ?;", {"r1"}).get();
    EXPECT_EQ(stored.at(0).read<int64_t>("date"), c.storedSeconds);
    const auto row = db().select(SelectQuery(db().reservations())).get().at(0);
    EXPECT_EQ(row.date, c.read) << row.date.toIso8601();
    // The column holds seconds alone, so whether a time was written as UTC is lost. Even the cases
    // written in UTC come back as local times.
    EXPECT_FALSE(row.date.isUtc());
  }
}

TEST_F(QueryLayerTest, RefusedWritesNameEveryFailingColumnBeforeAnySqlRuns) {
  const std::string required = "This value was required, but isn't present";
  const std::string notNullable =
      "This column is not nullable and doesn't have a default value. Null fields thus can't be "
      "inserted.";
  struct Case {
    std::string what;
    // A function and not a finished call, so that the write starts inside the loop, after the
    // statement count has been taken.
    std::function<DbFuture<int64_t>()> write;
    std::vector<std::string> failures;  // "field: reason"
  };
  // The expected lists are compared in order, and failures come in column order. An empty insert
  // names just the columns that are neither nullable nor defaulted, so source and total are not
  // among them. An explicit null is a different failure from an absent member: a default stands in
  // for absence but not for null, as the case with deleted shows.
  const std::vector<Case> cases = {
      {"insert of an empty companion",
       [&] { return db().insert(OrdersCompanion{}); },
       {"id: " + required, "deviceId: " + required, "orderType: " + required, "status: " + required,
        "createdAt: " + required, "updatedAt: " + required, "rawJson: " + required}},
      {"insert with an explicit null in a NOT NULL column",
       [&] { return db().insert(order("o1").copyWith({.deviceId = std::nullopt})); },
       {"deviceId: " + notNullable}},
      {"insert with a null in a NOT NULL column that has a default",
       [&] { return db().insert(order("o1").copyWith({.deleted = std::nullopt})); },
       {"deleted: " + notNullable}},
      {"update with an explicit null in a NOT NULL column",
       [&] { return db().update(OrdersCompanion{.status = std::nullopt}); },
       {"status: " + notNullable}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int before = m_probe.count;
    // wait() hands the error back inside the Result, where get() would throw it here.
    const Result<int64_t> result = c.write().wait();
    ASSERT_TRUE(result.hasError());
    try {
      // Rethrowing is how the stored exception gets its type back. One of another type is not
      // caught below and fails the test.
      std::rethrow_exception(result.error());
    } catch (const InvalidDataException& e) {
      std::vector<std::string> failures;
      for (const auto& f : e.failures()) failures.push_back(f.field + ": " + f.reason);
      EXPECT_EQ(failures, c.failures);
    }
    // An unchanged count proves that the companion was checked before any statement ran, not that
    // the database turned it down.
    EXPECT_EQ(m_probe.count, before);
  }

  // The message lists the companion and one line per failure.
  OrdersCompanion missingId = order("o1");
  // Absent is not the same as null: this must give the "required" reason, where a null would give
  // the "not nullable" one.
  missingId.id = Value<std::string>::absent();
  EXPECT_EQ(failureOf(db().insert(missingId)),
            "Sorry, " + missingId.toText() +
                " cannot be used for that because: \n\u2022 id: " + required + "\n");
  EXPECT_TRUE(
      missingId.toText().starts_with("OrdersCompanion(id: absent, deviceId: Value(dev1), "));

  // Nullable columns may be null, and an update may leave required members out.
  EXPECT_EQ(failureOf(db().insert(order("o2").copyWith({.tableId = std::nullopt}))), "");
  // Without a filter the update covers the whole table. That is one row, o2, because the inserts
  // of o1 above were all refused.
  EXPECT_EQ(db().update(OrdersCompanion{.total = 9.0}).get(), 1);
  EXPECT_EQ(db().select(SelectQuery(orders())).get().size(), 1U);
}

TEST_F(QueryLayerTest, UpdatesAndDeletesGiveTheNumberOfChangedRows) {
  for (auto c : {order("a"), order("b"), order("c", "completed")}) db().insert(c).get();

  // Rows a and b are drafts and c is completed, so the filter must reach two of the three.
  EXPECT_EQ(db().update(OrdersCompanion{.status = "confirmed", .total = 5.0},
                        {orders().status.eq("draft")})
                .get(),
            2);
  EXPECT_EQ(
      orderIds(
          SelectQuery(orders()).where(orders().status.eq("confirmed")).orderBy(orders().id.asc())),
      (std::vector<std::string>{"a", "b"}));

  const int before = m_probe.count;
  // Row a exists, so the 0 does not come from the filter: with no members to set there is nothing
  // to write, and the statement is skipped.
  EXPECT_EQ(db().update(OrdersCompanion{}, {orders().id.eq("a")}).get(), 0);
  EXPECT_EQ(m_probe.count, before) << "an update without members runs no statement";

  // The count is of rows deleted, not of ids asked for: x has no row. That leaves b and c for
  // deleteAll below.
  EXPECT_EQ(db().deleteWhere(orders(), {orders().id.isIn({"a", "x"})}).get(), 1);
  EXPECT_EQ(db().deleteWhere(orders(), {orders().id.eq("x")}).get(), 0);
  EXPECT_EQ(db().deleteAll(orders()).get(), 2);
}

TEST_F(QueryLayerTest, SingleGivesNoneOrOneRowAndRefusesTwo) {
  const auto byStatus = [&](const char* status) {
    return SelectQuery(orders()).where(orders().status.eq(status));
  };
  EXPECT_EQ(db().single(byStatus("draft")).get(), std::nullopt);
  db().insert(order("a")).get();
  EXPECT_EQ(db().single(byStatus("draft")).get()->id, "a");
  db().insert(order("b")).get();
  // Two matching rows are an error rather than a silent pick of the first. It arrives through the
  // Result, so the exception type can be checked apart from the call.
  const Result<std::optional<OrderRow>> two = db().single(byStatus("draft")).wait();
  ASSERT_TRUE(two.hasError());
  EXPECT_THROW(std::rethrow_exception(two.error()), TooManyRowsException);
}

TEST_F(QueryLayerTest, FiltersAndOrderingSelectTheIntendedRows) {
  const auto& products = db().products();
  struct P {
    const char* id;
    // No value is kept apart from every number, because the queries below treat a missing sort
    // order and a missing stock in their own way.
    std::optional<int64_t> sortOrder;
    const char* name;
    std::optional<double> stock;
  };
  // The rows are picked for their ties: p3 and p4 share a sort order and differ only in the case
  // of the name, while p5 and p8 sit on and just above the number that stands in for a missing
  // sort order.
  const std::vector<P> rows = {
      {"p1", 2, "Tea", 1.0},
      {"p2", std::nullopt, "Bread", std::nullopt},
      {"p3", 1, "soup", 0.0},
      {"p4", 1, "Soup", std::nullopt},
      {"p5", 1073741823, "Apple", 3.0},
      {"p6", std::nullopt, "Cake", 2.0},
      {"p7", -5, "Water", 1.0},
      {"p8", 1073741824, "Zest", 1.0},
  };
  WriteBatch batch;
  for (const P& p : rows) {
    // The two optional members are passed on as they are, so an empty one is written as an
    // explicit NULL, which both columns accept.
    batch.insert(ProductsCompanion::insert(p.id, "dev1", p.name, "c1", 1.0,
                                           DateTime::local(2025, 1, 1), DateTime::local(2025, 1, 1),
                                           "{}")
                     .copyWith({.sortOrder = p.sortOrder, .stock = p.stock}));
  }
  db().batch(std::move(batch)).get();

  const auto ids = [&](const SelectQuery<ProductsTable>& q) {
    std::vector<std::string> out;
    for (const auto& row : db().select(q).get()) out.push_back(row.id);
    return out;
  };
  // A missing sort order counts as 1073741823. So p2 and p6 tie with p5 and the name decides:
  // Apple, Bread, Cake. p8, one higher, still comes after them. The id is the last key and makes
  // the order complete, so the lists below can be compared exactly.
  const auto menuOrder = SelectQuery(products)
                             .orderBy(products.sortOrder.coalesce(1073741823).asc())
                             .orderBy(products.name.asc())
                             .orderBy(products.id.asc());
  struct Case {
    std::string what;
    SelectQuery<ProductsTable> query;
    std::vector<std::string> ids;
  };
  // In SQL a comparison with NULL is never true, so eq and ne have to turn a null into a test for
  // NULL. Successive where calls must all hold: gt(0.5) takes out p3 with its stock of 0.0, and
  // le(1) also drops p2 and p6, whose sort order is NULL. In the last case the ids run p8, p7, p6,
  // p5 and on; an offset of 1 skips p8 and a limit of 3 takes the next three.
  const std::vector<Case> cases = {
      {"menu order: no sort order ties with 2^30-1, upper case first",
       menuOrder,
       {"p7", "p4", "p3", "p1", "p5", "p2", "p6", "p8"}},
      {"eq with NULL matches the rows without a value",
       menuOrder.where(products.stock.eq(nullptr)),
       {"p4", "p2"}},
      {"ne with NULL matches the rows with a value",
       menuOrder.where(products.stock.ne(std::nullopt)).where(products.stock.gt(0.5)),
       {"p7", "p1", "p5", "p6", "p8"}},
      {"an empty IN list matches nothing", menuOrder.where(products.id.isIn({})), {}},
      {"an empty NOT IN list matches everything",
       menuOrder.where(products.id.isNotIn({}))
           .where(products.id.isNotIn({"p1", "p8"}))
           .where(products.sortOrder.le(1)),
       {"p7", "p4", "p3"}},
      {"descending with limit and offset",
       SelectQuery(products).orderBy(products.id.desc()).limit(3, 1),
       {"p7", "p6", "p5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ids(c.query), c.ids);
  }
}

TEST_F(QueryLayerTest, ABatchIsOneTransactionThatFailsAsAWhole) {
  WriteBatch batch;
  for (const char* id : {"a", "b", "c", "d"}) batch.insert(order(id));
  batch.insert(order("a", "confirmed"));  // the later one of an id stays
  EXPECT_EQ(batch.size(), 5U);

  // A failing fourth insert leaves nothing of the batch behind.
  const int base = m_probe.count;
  // With base statements already run, BEGIN is base + 1 and the inserts of a, b and c are base + 2
  // to base + 4. The failure therefore hits d at base + 5, when three rows have already been
  // written and have to be undone.
  m_probe.failAt = base + 1 /* BEGIN */ + 4;
  // The batch is passed without std::move because the same one runs again below, this time to the
  // end.
  EXPECT_NE(failureOf(db().batch(batch)).find("injected failure"), std::string::npos);
  // Must be reset before the next query, or a later statement could still run into the failure.
  m_probe.failAt = 0;
  EXPECT_TRUE(orderIds(SelectQuery(orders())).empty());

  db().batch(batch).get();
  // Five inserts leave four rows, since a was written twice.
  EXPECT_EQ(orderIds(SelectQuery(orders()).orderBy(orders().id.asc())),
            (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(db().single(SelectQuery(orders()).where(orders().id.eq("a"))).get()->status,
            "confirmed");

  // A refused companion stops the batch before any SQL.
  WriteBatch refused;
  // The bad companion stands between two good ones. If each were checked just before its own
  // insert, e would already have reached the database.
  refused.insert(order("e")).insert(OrdersCompanion{.id = "f"}).insert(order("g"));
  const int before = m_probe.count;
  // f has its id, so deviceId is the first required member it lacks.
  EXPECT_NE(failureOf(db().batch(std::move(refused))).find("\u2022 deviceId: "), std::string::npos);
  EXPECT_EQ(m_probe.count, before);
  EXPECT_EQ(orderIds(SelectQuery(orders())).size(), 4U);
}

TEST_F(QueryLayerTest, ATransactionCommitsWhatItsBodyDidOrNothing) {
  // Calls on the Session give their results directly, not as futures, and what the body returns
  // becomes the value of the transaction's future. The select sees the two inserts before they are
  // committed.
  EXPECT_EQ(db().transaction([](Session& s) {
                  s.insert(order("a"));
                  s.insert(order("b"));
                  return s.select(SelectQuery(OrdersTable::instance())).size();
                })
                .get(),
            2U);

  // The body empties the table before it throws, so finding a and b afterwards shows that the
  // delete was undone along with the insert of c. The caller gets the body's own exception.
  const std::string error = failureOf(db().transaction([](Session& s) {
    s.insert(order("c"));
    s.deleteAll(OrdersTable::instance());
    throw std::runtime_error("body failed");
  }));
  EXPECT_EQ(error, "body failed");
  EXPECT_EQ(orderIds(SelectQuery(orders()).orderBy(orders().id.asc())),
            (std::vector<std::string>{"a", "b"}));

  // A batch inside joins the transaction; when it fails it is undone alone.
  db().transaction([](Session& s) {
        s.insert(order("c"));
        WriteBatch joined;
        joined.insert(order("d")).insert(order("e"));
        s.batch(joined);
        try {
          // The inner transaction undoes f and passes its exception on. It is caught inside the
          // outer body, so c, d and e are still committed; if it left that body, they would be
          // undone too.
          s.transaction([](Session& inner) {
            inner.insert(order("f"));
            throw std::runtime_error("inner failed");
          });
        } catch (const std::runtime_error&) {
        }
      })
      .get();
  EXPECT_EQ(orderIds(SelectQuery(orders()).orderBy(orders().id.asc())),
            (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(QueryLayerTest, CustomSqlIsAFixedTextWithBoundValues) {
  // SQL text cannot be built from a runtime string, so values have no way into it except as bound
  // parameters. The string literals passed below are still accepted.
  static_assert(!std::is_constructible_v<SqlText, std::string>);
  static_assert(!std::is_constructible_v<SqlText, const char*>);

  // A value that would change the statement if it were pasted into it.
  const std::string hostile = "x'); DROP TABLE orders; --";
  db().customStatement(
          "INSERT INTO orders (id, device_id, order_type, status, created_at, updated_at, "
          "raw_json, total) VALUES (?, ?, ?, ?, ?, ?, ?, ?);",
          {hostile, "dev1", "dineIn", "draft", DateTime::local(2025, 1, 1), 1, "{}", 2.5})
      .get();
  // Looking the row up by the same bound text shows that it was stored character for character,
  // quote included. doubled has no typed column and is read by its alias: 2.5 * 2 is 5.0.
  const auto rows =
      db().customSelect("SELECT id, total * 2 AS doubled, table_id FROM orders WHERE id = ?;",
                        {hostile})
          .get();
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].read<std::string>("id"), hostile);
  EXPECT_EQ(rows[0].read<double>("doubled"), 5.0);
  EXPECT_EQ(rows[0].read<std::optional<std::string>>("table_id"), std::nullopt);
  // A NULL is readable only through an optional type. Asking for a plain text throws, as does a
  // column name the result does not have.
  EXPECT_THROW((void)rows[0].read<std::string>("table_id"), RowReadException);
  EXPECT_THROW((void)rows[0].read<std::string>("nope"), RowReadException);

  // The text is refused as a whole: the row count at the end shows that the first DELETE did not
  // run either.
  EXPECT_NE(failureOf(db().customStatement("DELETE FROM orders; DELETE FROM products;"))
                .find("more than one statement"),
            std::string::npos);
  // The statement has one placeholder and gets no value. The mismatch is an error and is not
  // filled up with NULL.
  EXPECT_NE(failureOf(db().customStatement("DELETE FROM orders WHERE id = ?;")).find("takes 1"),
            std::string::npos);
  EXPECT_EQ(orderIds(SelectQuery(orders())).size(), 1U);
}

// Rows that other software wrote: values of the wrong kind or NULL where the
// column must hold one fail the query instead of reading as something else.
class ForeignRows : public DbTest {
 protected:
  // The table has to be in the file before open() is called. The inner block ends the raw
  // connection's life first.
  void SetUp() override {
    {
      // Same names as the orders table, without types or constraints.
      RawSqlite raw(file());
      std::string columns;
      // Bare column names give the columns no type affinity, so SQLite keeps each value in the
      // kind it was written. With an integer column the text '42' would be turned into a number
      // before the test could read it.
      for (const auto& c : OrdersTable::instance().columns()) {
        columns += (columns.empty() ? "" : ", ") + c.name();
      }
      raw.exec("CREATE TABLE orders (" + columns + ")");
      // A fresh SQLite file has user_version 0. Setting it marks the file as one that already has
      // its tables.
      raw.exec("PRAGMA user_version = 39");
    }
    open();
  }
};

TEST_F(ForeignRows, ReadEachKindOrFailTheQuery) {
  struct Case {
    std::string column;
    // Pasted into the UPDATE as SQL, so the quotes choose the kind: '42' is a text and 42 an
    // integer.
    std::string literal;
    std::string expected;  // the row's text for that field, or the error
  };
  // Reals are cut towards zero, so -3.9 gives -3 and not -4, while 1e19 is refused because int64_t
  // ends near 9.22e18. Text is parsed for an integer but not for a real. The time 1700000000 is in
  // seconds, hence 1'700'000'000'000 ms; 100000000000000000 seconds fits the column, but in
  // milliseconds it would be 1e20, beyond int64_t.
  const std::vector<Case> cases = {
      {"version", "'abc'",
       "cannot read column \"orders.version\": the text \"abc\" is not an integer"},
      {"version", "'42'", "42"},
      {"version", "3.9", "3"},
      {"version", "-3.9", "-3"},
      {"version", "1e19",
       "cannot read column \"orders.version\": the real 10000000000000000000.0 is outside the "
       "integer range"},
      {"device_id", "NULL",
       "cannot read column \"orders.device_id\": it holds NULL but must hold a value"},
      {"device_id", "12", "12"},
      {"total", "'x'", "cannot read column \"orders.total\": a text cannot be read as a real"},
      {"total", "7", "7.0"},
      {"deleted", "0", "false"},
      {"deleted", "2", "true"},
      {"created_at", "'1700000000'",
       DateTime::fromMillisecondsSinceEpoch(1'700'000'000'000, false).toText()},
      {"created_at", "100000000000000000",
       "cannot read column \"orders.created_at\": 100000000000000000 seconds is outside the time "
       "range"},
      {"cloud_lsn", "NULL", "null"},
  };
  // A second connection to the same file, beside the open database, so the values skip the checks
  // of the typed layer.
  RawSqlite raw(file());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column + " = " + c.literal);
    raw.exec("DELETE FROM orders");
    raw.exec(
        "INSERT INTO orders (id, device_id, order_type, source, status, total, discount, "
        "version, created_at, updated_at, deleted, raw_json) VALUES ('o', 'd', 'dineIn', "
        "'own', 'draft', 1.0, 0.0, 0, 1, 1, 0, '{}')");
    // The row starts out readable and one column is changed, so a failure can come from that
    // column alone.
    raw.exec("UPDATE orders SET " + c.column + " = " + c.literal);
    const Result<std::vector<OrderRow>> result = m_db->select(SelectQuery(m_db->orders())).wait();
    if (result.hasError()) {
      EXPECT_EQ(result.errorMessage(), c.expected);
      continue;
    }
    const std::string text = result.value().at(0).toText();
    const std::string field = programNameOf(c.column) + ": ";
    // Cuts the value out of "name: value, ...": it starts after the field's label and runs to the
    // next comma or closing bracket. An expected text may therefore contain neither.
    const size_t at = text.find(field) + field.size();
    EXPECT_EQ(text.substr(at, text.find_first_of(",)", at) - at), c.expected) << text;
  }
}

TEST_F(DbTest, TextPlantedInAnIntegerColumnFailsTheQueryCleanly) {
  AppDatabase& db = open();
  db.insert(order("o1")).get();
  // The regular table has an integer column here, but SQLite keeps a text that does not look like
  // a number as text, so the bad value does get stored.
  db.customStatement("UPDATE orders SET version = 'three' WHERE id = ?;", {"o1"}).get();
  EXPECT_EQ(failureOf(db.select(SelectQuery(db.orders()))),
            "cannot read column \"orders.version\": the text \"three\" is not an integer");
  // Shows that the failed read leaves the connection usable: the next query is answered.
  EXPECT_EQ(failureOf(db.customSelect("SELECT count(*) AS n FROM orders;")), "");
}

}  // namespace
}  // namespace local_db::testing
