// The floor tables cache: the room id filled in on the way in and out, the
// table order, the whole-row upsert, the wholesale replace, the JSON rewrite
// of the upgrade, and rows that cannot be read.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/utils/logger.h"
#include "local_db/dao/restaurant_tables_dao.h"
#include "local_db/tests/cache_dao_fixture.h"
#include "local_db/tests/json_entries.h"

namespace local_db::testing {
namespace {

using core::DateTime;
using core::RestaurantTable;
using Tables = RestaurantTablesDao::Tables;

// Builds a table that differs between tests only in what the caller passes. The status is left at
// its default, which reads back as free, and without a room id the member stays empty, so the
// fallback to the section "A" applies.
RestaurantTable tableRecord(const std::string& id, int64_t number,
                            std::optional<std::string> roomId = std::nullopt,
                            const std::string& section = "A") {
  RestaurantTable t;
  t.id = id;
  t.deviceId = "dev1";
  t.roomId = std::move(roomId);
  t.number = number;
  t.section = section;
  t.capacity = 4;
  t.createdAt = DateTime::local(2025, 3, 5, 9, 0, 0);
  t.updatedAt = DateTime::local(2025, 3, 5, 9, 30, 0);
  return t;
}

// Joins the ids in list order, so one string comparison checks membership and order together; an
// empty list gives "".
std::string idsOf(const Tables& tables) {
  std::string out;
  for (const auto& t : tables) out += (out.empty() ? "" : ",") + t.id;
  return out;
}

// The DAO is built anew for each call, so nothing passes from one call to the next except through
// the database. A watch therefore has to outlive the temporary DAO that started it.
class RestaurantTablesDaoTest : public CacheDaoTest {
 protected:
  RestaurantTablesDao dao() { return RestaurantTablesDao(db()); }
  const RestaurantTablesTable& rows() { return db().restaurantTables(); }

  // Reads the stored columns without the DAO's mapping, deleted rows included, because the query
  // filters by id alone. A missing row throws with its id, which names the culprit in the test
  // output.
  RestaurantTableRow rowOf(const std::string& id) {
    auto row = db().single(SelectQuery(rows()).where(rows().id.eq(id))).get();
    if (!row) throw std::runtime_error("no row " + id);
    return *row;
  }
  /// A row written behind the DAO's back, as an older build or the upgrade found it.
  void insertRaw(const std::string& id, std::optional<std::string> roomId,
                 const std::string& section, const std::string& rawJson) {
    // Number and status are fixed at 1 and "free"; the tests using this helper vary the room
    // column, the section and the JSON. Inserting an id that is already stored has to replace that
    // row, since one test inserts "t1" once per case.
    db().insert(RestaurantTablesCompanion::insert(id, "dev1", 1, section, "free",
                                                  DateTime::local(2025, 3, 5, 9, 0, 0),
                                                  DateTime::local(2025, 3, 5, 9, 30, 0), rawJson)
                    .copyWith({.roomId = roomId}))
        .get();
  }
  /// The JSON of a table without its "roomId" entry, or with it set to the
  /// JSON value `roomIdJson`.
  static std::string jsonWithRoomId(const std::string& id, const std::string& section,
                                    const std::optional<std::string>& roomIdJson) {
    // Starts from the JSON the model itself writes and edits a single entry. The last argument is
    // JSON text, so a string value brings its own quotes: R"("own")" stores a string, while "null"
    // stores a JSON null.
    return withJsonEntry(tableRecord(id, 1, std::nullopt, section).toCacheJsonText(), "roomId",
                         roomIdJson);
  }
};

// A table saved without a room id does not read back equal to what was saved: it returns with its
// section as the room id, while the column stays NULL and still shows that none was given.
TEST_F(RestaurantTablesDaoTest, AMissingRoomIdIsTheSectionInTheStoredJsonButNotInTheColumn) {
  struct Case {
    std::string name;
    std::optional<std::string> roomId;
    std::optional<std::string> roomIdColumn;
    std::string storedRoomId;
  };
  // An empty string counts as a given value. Only the absent id falls back, so section "B2" shows
  // up in the first case and in neither of the others.
  const std::vector<Case> cases = {
      {"no room id", std::nullopt, std::nullopt, "B2"},
      {"an empty room id stays empty", "", "", ""},
      {"a room id of its own", "hall-1", "hall-1", "hall-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case writes the same id, so each upsert also has to displace the room id left by the
    // case before it.
    dao().upsert(tableRecord("t1", 1, c.roomId, "B2")).get();

    const RestaurantTableRow row = rowOf("t1");
    EXPECT_EQ(row.roomId, c.roomIdColumn);
    EXPECT_EQ(jsonTextAt(row.rawJson, "roomId"), c.storedRoomId);
    const auto read = dao().findById("t1").get();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->roomId, c.storedRoomId);
  }
}

// The order of precedence is JSON entry, room column, section. An entry that is missing and one
// that is null are treated alike; with a null entry and "hall-7" in the column the result is
// "hall-7", and with a NULL column it is "S4".
TEST_F(RestaurantTablesDaoTest, ARowWithoutARoomIdInItsJsonReadsTheRoomColumnThenTheSection) {
  struct Case {
    std::string name;
    std::optional<std::string> jsonRoomId;  // the entry as JSON; none: no entry at all
    std::optional<std::string> roomIdColumn;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no entry, room column set", std::nullopt, "hall-7", "hall-7"},
      {"no entry, room column NULL", std::nullopt, std::nullopt, "S4"},
      {"null entry, room column set", "null", "hall-7", "hall-7"},
      {"null entry, room column NULL", "null", std::nullopt, "S4"},
      {"an entry of its own wins", R"("terrace")", "hall-7", "terrace"},
      {"an empty entry stays empty", R"("")", "hall-7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    insertRaw("t1", c.roomIdColumn, "S4", jsonWithRoomId("t1", "S4", c.jsonRoomId));
    const auto read = dao().findById("t1").get();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->roomId, c.expected);
    // The list read has to apply the same fallback as the look-up by id, so both are checked on
    // the same row.
    EXPECT_EQ(dao().listAll().get().at(0).roomId, c.expected);
  }
}

// Ids compare as text, so of the two tables numbered 4 "t10" comes before "t9". The deleted table
// has number 1 and would head the list if the filter let it through.
TEST_F(RestaurantTablesDaoTest, ListsLiveTablesByNumberThenIdAndFindsDeletedOnes) {
  dao()
      .replaceAll({tableRecord("t9", 4), tableRecord("gone", 1), tableRecord("t10", 4),
                   tableRecord("t2", 2)})
      .get();
  // Marked before the watch starts, so that the watch sees one state and emits once.
  db().customStatement("UPDATE restaurant_tables SET deleted = 1 WHERE id = ?;", {"gone"}).get();

  Emissions<Tables> watched;
  auto handle = dao().watchAll(watched.listener());
  settle();
  ASSERT_EQ(watched.all.size(), 1U);
  EXPECT_EQ(idsOf(watched.last()), "t2,t10,t9");
  EXPECT_EQ(idsOf(dao().listAll().get()), "t2,t10,t9");
  // The look-up by id takes no notice of the deleted flag; it comes back empty just for an id that
  // has no row.
  const auto gone = dao().findById("gone").get();
  ASSERT_TRUE(gone.has_value());
  EXPECT_EQ(gone->number, 1);
  EXPECT_FALSE(dao().findById("nowhere").get().has_value());
}

TEST_F(RestaurantTablesDaoTest, ReadsEveryFieldFromTheJsonAndNoneFromTheColumns) {
  // The room id is given on purpose: without it the read would fill in the section and the
  // comparison of the whole table below would fail.
  RestaurantTable t = tableRecord("t1", 3, "hall-1");
  t.label = "Window";
  t.waiterName = "Dilnoza";
  t.serviceFeePercent = 12.5;
  // The label, waiter, fee and occupied time have no column in this table, and time columns hold
  // whole seconds, so the 250 and 500 milliseconds can come back from the JSON alone.
  t.occupiedAt = DateTime::local(2025, 3, 5, 9, 10, 0, 250);
  t.syncedAt = DateTime::local(2025, 3, 5, 9, 31, 0, 500);
  dao().upsert(t).get();
  // Makes three columns contradict the JSON. A read that took any of them from the column would
  // return 'occupied', 'Z' or 'o9'.
  db().customStatement(
          "UPDATE restaurant_tables SET status = 'occupied', section = 'Z', "
          "current_order_id = 'o9' WHERE id = ?;",
          {"t1"})
      .get();

  const auto read = dao().findById("t1").get();
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, t);
  EXPECT_EQ(read->status, core::TableStatus::free);
}

TEST_F(RestaurantTablesDaoTest, AnUpsertReplacesTheWholeRow) {
  dao().upsert(tableRecord("t1", 1)).get();
  // Plants values that the table record does not supply. An update of selected columns would leave
  // them standing, which is what the checks on version, cloudLsn and deleted would catch.
  db().customStatement(
          "UPDATE restaurant_tables SET version = 5, cloud_lsn = 99, deleted = 1 WHERE id = ?;",
          {"t1"})
      .get();

  RestaurantTable changed = tableRecord("t1", 1, "hall-2");
  changed.status = core::TableStatus::occupied;
  changed.currentOrderId = "o1";
  dao().upsert(changed).get();

  const RestaurantTableRow row = rowOf("t1");
  // Version 0, no cloud LSN and not deleted are the column defaults, so the upsert rewrote the row
  // instead of merging into it. Clearing the flag also brings the table back into the live list.
  EXPECT_EQ(row.version, 0);
  EXPECT_EQ(row.cloudLsn, std::nullopt);
  EXPECT_FALSE(row.deleted);
  EXPECT_EQ(row.status, "occupied");
  EXPECT_EQ(row.currentOrderId, "o1");
  EXPECT_EQ(row.roomId, "hall-2");
  EXPECT_EQ(idsOf(dao().listAll().get()), "t1");
}

TEST_F(RestaurantTablesDaoTest, AReplaceLeavesExactlyTheGivenTables) {
  struct Case {
    std::string name;
    Tables tables;
    std::string expected;
  };
  // Shares the id "t1" with the table before it in the second case but has number 8 instead of 2,
  // so the surviving number tells which one won.
  RestaurantTable later = tableRecord("t1", 8);
  const std::vector<Case> cases = {
      {"an empty list empties the table", {}, ""},
      {"of two with one id the later stays", {tableRecord("t1", 2), later}, "t1#8"},
      {"a new set", {tableRecord("t3", 1), tableRecord("t4", 2)}, "t3#1,t4#2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dao().replaceAll({tableRecord("old1", 1), tableRecord("old2", 2)}).get();
    // One old row is marked deleted, so a replace that cleared live rows alone would leave "old2"
    // behind.
    db().customStatement("UPDATE restaurant_tables SET deleted = 1 WHERE id = 'old2';").get();

    dao().replaceAll(c.tables).get();
    std::string stored;
    // Reads the rows directly, because the DAO's list would hide a deleted leftover.
    for (const auto& row : db().select(SelectQuery(rows()).orderBy(rows().id.asc())).get()) {
      stored += (stored.empty() ? "" : ",") + row.id + "#" + std::to_string(row.number);
    }
    EXPECT_EQ(stored, c.expected);
  }
}

TEST_F(RestaurantTablesDaoTest, AReplaceThatFailsKeepsTheOldRowsAndWakesWatchersWithThem) {
  dao().replaceAll({tableRecord("old1", 1), tableRecord("old2", 2)}).get();
  Emissions<Tables> watched;
  auto handle = dao().watchAll(watched.listener());
  // Lets the first emission arrive before the failure is set up; the count of two further down
  // then means exactly one more for the failed replace.
  settle();

  std::vector<RestaurantTable> fresh;
  for (int i = 0; i < 30; ++i) fresh.push_back(tableRecord("n" + std::to_string(i), i));
  // Armed once the old rows are stored, so the failure falls inside the replace of 30 tables,
  // after some of its inserts have gone through. The old rows can survive that only if the whole
  // replace is rolled back.
  m_probe.failNth("INSERT", 20);
  EXPECT_EQ(failureOf(dao().replaceAll(Tables(fresh))),
            "SQLite error 13: database or disk is full");
  settle();

  EXPECT_EQ(idsOf(dao().listAll().get()), "old1,old2");
  // Watchers are woken even though nothing changed in the end, and they read the old rows again.
  // Skipping the wake-up after a rollback would break this check.
  ASSERT_EQ(watched.all.size(), 2U);
  EXPECT_EQ(idsOf(watched.last()), "old1,old2");
}

TEST_F(RestaurantTablesDaoTest, ATableWithARealThatIsNotFiniteIsRefusedBeforeAnySql) {
  dao().replaceAll({tableRecord("old1", 1)}).get();
  RestaurantTable bad = tableRecord("t2", 2);
  // JSON has no notation for NaN or infinity, so such a table could not be stored and read back as
  // it was.
  bad.serviceFeePercent = std::numeric_limits<double>::quiet_NaN();
  RestaurantTable infinite = tableRecord("t3", 3);
  infinite.hourlyPrice = std::numeric_limits<double>::infinity();
  // Work left over from the replace must be finished before the count is taken, or it would be
  // counted against the refused calls.
  drainWorker();

  const int before = m_probe.count();
  EXPECT_NE(failureOf(dao().upsert(bad)).find("not finite"), std::string::npos);
  // The valid table comes first, so the whole list has to be checked before the old rows are
  // deleted or "t4" is written.
  EXPECT_NE(failureOf(dao().replaceAll({tableRecord("t4", 4), infinite})).find("not finite"),
            std::string::npos);
  EXPECT_NE(failureOf(dao().rewriteRawJson(infinite)).find("not finite"), std::string::npos);
  // Compared before the list is read, because that read runs SQL of its own.
  EXPECT_EQ(m_probe.count(), before);
  EXPECT_EQ(idsOf(dao().listAll().get()), "old1");
}

TEST_F(RestaurantTablesDaoTest, AnUnreadableRowIsLeftOutOfTheWatchButFailsItsOwnLookUp) {
  dao()
      .replaceAll(
          {tableRecord("t1", 1), tableRecord("t2", 2), tableRecord("t3", 3), tableRecord("t4", 4)})
      .get();
  // Three ways to be unreadable: JSON cut short, JSON that is an array instead of an object, and a
  // column of the wrong type. SQLite keeps 'x' as text in an INTEGER column, so "t4" fails
  // although its JSON is intact.
  db().customStatement("UPDATE restaurant_tables SET raw_json = '{\"id\":' WHERE id = 't2';").get();
  db().customStatement("UPDATE restaurant_tables SET raw_json = '[1]' WHERE id = 't3';").get();
  // A value the number column cannot hold, as other software could leave it.
  db().customStatement("UPDATE restaurant_tables SET number = 'x' WHERE id = 't4';").get();

  // The capture has to exist before the watch starts, or the warnings of the first emission would
  // be missed.
  core::ScopedLogCapture logs;
  Emissions<Tables> watched;
  auto handle = dao().watchAll(watched.listener());
  settle();
  ASSERT_EQ(watched.all.size(), 1U);
  EXPECT_EQ(idsOf(watched.last()), "t1");
  for (const char* id : {"t2", "t3", "t4"}) {
    SCOPED_TRACE(id);
    // One warning per skipped row, after one emission.
    EXPECT_EQ(logs.count(core::LogLevel::warning, "local_db", std::string("id ") + id), 1U);
    EXPECT_NE(failureOf(dao().findById(id)), "");
  }
  EXPECT_TRUE(dao().findById("t1").get().has_value());
  // A one-off read of the whole list is no watched list: the row fails it.
  EXPECT_NE(failureOf(dao().listAll()), "");
}

TEST_F(RestaurantTablesDaoTest, TheUpgradeRewriteGivesEveryLiveRowARoomIdAndChangesNothingElse) {
  insertRaw("t1", "hall-7", "S1", jsonWithRoomId("t1", "S1", std::nullopt));
  insertRaw("t2", std::nullopt, "S2", jsonWithRoomId("t2", "S2", "null"));
  insertRaw("t3", std::nullopt, "S3", jsonWithRoomId("t3", "S3", R"("own")"));
  // Taken before the rewrite, for the comparison of the whole row at the end.
  const RestaurantTableRow before = rowOf("t1");

  // The rewrite works by reading and writing back: the list read fills in the missing room id, and
  // the rewrite stores that filled-in table as the new JSON. Both use the same session.
  db().run([](Session& s) {
        for (const auto& t : RestaurantTablesDao::listAll(s)) {
          RestaurantTablesDao::rewriteRawJson(s, t);
        }
        // No row of that id: nothing changes and nothing fails.
        RestaurantTablesDao::rewriteRawJson(s, tableRecord("nowhere", 9));
      })
      .get();

  EXPECT_EQ(jsonTextAt(rowOf("t1").rawJson, "roomId"), "hall-7");
  EXPECT_EQ(jsonTextAt(rowOf("t2").rawJson, "roomId"), "S2");
  EXPECT_EQ(jsonTextAt(rowOf("t3").rawJson, "roomId"), "own");
  // Puts the old JSON back into the new row and compares all of it, so a changed column such as
  // the update time would show up here.
  RestaurantTableRow after = rowOf("t1");
  after.rawJson = before.rawJson;
  EXPECT_EQ(after, before);
  EXPECT_EQ(db().select(SelectQuery(rows())).get().size(), 3U);
}

}  // namespace
}  // namespace local_db::testing
