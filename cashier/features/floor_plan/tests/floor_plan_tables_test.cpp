/*
 * Runs the floor plan repository against a server double and a real local cache, checking what
 * callers receive together with what stays stored. Table cases seed the same three tables, set one
 * server answer, then start a watch or a full refresh and compare comma-joined ids. The seed and
 * the route must come first, because opening a watch already triggers a fetch. Watches report a
 * failed fetch only in the log and go on showing the cache, while explicit refreshes return the
 * failure to the caller. The log keeps growing through a test, so waits on it count from where a
 * case began.
 */
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include <functional>

#include "cashier/features/floor_plan/data/server_floor_plan_repository.h"
#include "local_db/dao/rooms_dao.h"
#include "local_db/database/app_database.h"

namespace cashier::floor_test {
namespace {

using Tables = FloorPlanRepository::Tables;
using Rooms = FloorPlanRepository::Rooms;

// Joins the ids in the list's own order, so comparing the result checks order as well as
// membership: t1 and t3 give "t1,t3", and an empty list gives "". It needs nothing but an id
// member, so tables and rooms share it.
template <typename List>
std::string idsOf(const List& list) {
  std::string ids;
  for (const auto& item : list) ids += (ids.empty() ? "" : ",") + item.id;
  return ids;
}

class FloorPlanTablesTest : public FloorPlanTest {
 protected:
  // The three tables every case starts from: two of room r1 (t3 by its
  // section alone) and one of r2.
  void seedThree() {
    // Cases call this again after an earlier row has emptied or changed the cache, and they rely
    // on it to bring back exactly these three. After the row that adds t5, for example, the next
    // one expects "t1,t2,t3" again.
    seedTables(
        {tableOf("t1", "r1", 1), tableOf("t2", "r2", 2), tableOf("t3", std::nullopt, 3, "r1")});
  }

  // The lines of the read-through refresh's logger, in order.
  std::vector<std::string> cacheLines() const {
    std::vector<std::string> lines;
    for (const auto& r : log.records()) {
      if (r.loggerName == "cashier.cache") lines.push_back(r.message);
    }
    return lines;
  }
};

// What a watch shows and leaves in the cache, by the room it asks for and the
// server's answer: a room's answer is upserted, so the other rooms' tables
// stay and an empty one changes nothing; an answer for all replaces the
// cache; a failed fetch keeps it.
TEST_F(FloorPlanTablesTest, AWatchRefreshesTheCacheByItsRoomAndShowsThatRoomsTables) {
  // This is t1 as the server sends it, occupied, so a row can show that an upsert overwrites a
  // stored table and does not merely add new ones.
  core::RestaurantTable taken = tableOf("t1", "r1", 1);
  taken.status = core::TableStatus::occupied;
  struct Case {
    const char* name;
    std::optional<std::string> room;
    PosAnswer answer;
    const char* roomQuery;  // null: no roomId sent
    // The cached ids cover the whole store and the shown ids only what the watch delivers. With r1
    // answered by t1 and t5, the store becomes "t1,t2,t3,t5" while the watch shows "t1,t3,t5",
    // because t2 belongs to r2.
    const char* cached;
    const char* shown;
    // Matched as a part of the newest cache line, so a row may give just the telling piece.
    const char* logged;
  };
  const Case cases[] = {
      {"all, answered empty", std::nullopt, tablesAnswer({}), nullptr, "", "",
       "tables[all]: server 0 ta element qaytardi (bo'sh ro'yxat)"},
      {"all, a null body", std::nullopt, PosAnswer::jsonText(200, "null"), nullptr, "", "",
       "tables[all]: server 0 ta element qaytardi"},
      {"all, answered with another set", std::nullopt, tablesAnswer({tableOf("t4", "r2", 4)}),
       nullptr, "t4", "t4", "tables[all]: refreshed 1 item(s)"},
      {"an empty room id is all", std::string(), tablesAnswer({}), nullptr, "", "",
       "tables[all]: server 0 ta"},
      {"a room, answered empty", std::string("r1"), tablesAnswer({}), "r1", "t1,t2,t3", "t1,t3",
       "tables[r1]: server 0 ta element qaytardi"},
      {"a room, answered with its tables", std::string("r1"),
       tablesAnswer({taken, tableOf("t5", "r1", 5)}), "r1", "t1,t2,t3,t5", "t1,t3,t5",
       "tables[r1]: refreshed 2 item(s)"},
      {"all, refused", std::nullopt, PosAnswer::jsonText(404, R"({"detail":"no tables"})"), nullptr,
       "t1,t2,t3", "t1,t2,t3", "tables[all]: refresh failed (using cache): HTTP 404"},
      {"a room, failing", std::string("r2"), PosAnswer::jsonText(503, "null"), "r2", "t1,t2,t3",
       "t2", "tables[r2]: refresh failed (using cache): HTTP 503"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seedThree();
    server.clearRequests();
    server.route("GET", api("/tables")).answer(c.answer);
    // Earlier rows have left lines in the same log. Counting them first makes the wait below end
    // on a line written during this row.
    const size_t linesBefore = cacheLines().size();

    // Declared before the subscription, and so destroyed after it, because the callback writes
    // into this variable by reference.
    std::optional<Tables> shown;
    StreamSubscription watching =
        repository->watchTables(c.room).listen([&](const Tables& t) { shown = t; });
    ASSERT_TRUE(test_support::waitUntil([&] { return cacheLines().size() > linesBefore; }));
    EXPECT_NE(cacheLines().back().find(c.logged), std::string::npos) << cacheLines().back();
    // A watch may deliver the seeded tables before the refreshed ones, so the test polls for the
    // expected ids and does not judge the first delivery.
    ASSERT_TRUE(test_support::waitUntil([&] { return shown && idsOf(*shown) == c.shown; }))
        << (shown ? idsOf(*shown) : "nothing");
    EXPECT_EQ(cachedTableIds(), c.cached);
    // The record was cleared at the top of the row, so this means one fetch for each watch.
    ASSERT_EQ(server.requests("GET", api("/tables")).size(), 1U);
    const QString sent = server.requests("GET", api("/tables")).front().queryValue(u"roomId");
    // A null QString means the parameter was absent, which differs from one sent empty. The row
    // with an empty room id expects null: it must ask for all tables, not for a room called "".
    EXPECT_EQ(sent.isNull(), c.roomQuery == nullptr);
    EXPECT_EQ(sent.toStdString(), c.roomQuery ? c.roomQuery : "");
    // Only the row answering r1 with t1 and t5 shows these ids, and it alone sends the occupied
    // t1.
    if (std::string(c.shown) == "t1,t3,t5") {
      EXPECT_EQ(cachedTable("t1")->status, core::TableStatus::occupied) << "the answer wins";
    }
  }
  EXPECT_GE(log.count(core::LogLevel::fine, "cashier.floor", "Fetched 2 table(s)"), 1U);
}

TEST_F(FloorPlanTablesTest, AFullRefreshReplacesTheCacheOrFailsLeavingIt) {
  struct Case {
    const char* name;
    PosAnswer answer;
    // On success this is compared in full, in the order the server sent: "t9,t8" comes back
    // although the cache lists the same tables as "t8,t9".
    const char* outcome;  // the tables answered, or the failure's text (its start)
    const char* cached;
  };
  const Case cases[] = {
      {"a new set", tablesAnswer({tableOf("t9", "r1", 9), tableOf("t8", "r2", 8)}), "t9,t8",
       "t8,t9"},
      {"no body", PosAnswer::bytes(200, {}), "", ""},
      {"refused", PosAnswer::jsonText(403, R"({"detail":"denied"})"), "NetworkFailure(HTTP 403)",
       "t1,t2,t3"},
      {"a server error", PosAnswer::jsonText(500, "null"), "NetworkFailure(HTTP 500)", "t1,t2,t3"},
      {"an object", PosAnswer::jsonText(200, R"({"items":[]})"),
       "UnknownFailure(expected a JSON array, got object)", "t1,t2,t3"},
      {"an unreadable table", PosAnswer::jsonText(200, R"([{"id":"t1"}])"), "UnknownFailure(",
       "t1,t2,t3"},
  };
  // A 200 with no body counts as an empty list and clears the cache. A body of the wrong shape, or
  // a table that cannot be read, is a failure and must leave all three seeded tables, so parsing
  // has to succeed before anything is replaced.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seedThree();
    server.route("GET", api("/tables")).answer(c.answer);
    const auto refreshed = finish(repository->refreshAllTables());
    if (refreshed) {
      EXPECT_EQ(idsOf(refreshed.value()), c.outcome);
    } else {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test. It lets a row give "UnknownFailure(" without fixing the parser's wording.
      EXPECT_EQ(refreshed.failure().toString().rfind(c.outcome, 0), 0U)
          << refreshed.failure().toString();
    }
    EXPECT_EQ(cachedTableIds(), c.cached);
  }

  seedThree();
  // A reset connection has no HTTP status to report, so the failure's type and a non-empty message
  // are checked, not its exact text.
  server.route("GET", api("/tables")).answer(PosAnswer::failing(PosAnswer::Fault::reset));
  const auto reset = finish(repository->refreshAllTables());
  ASSERT_NE(reset.failureAs<NetworkFailure>(), nullptr);
  EXPECT_FALSE(reset.failure().message().empty());
  EXPECT_EQ(cachedTableIds(), "t1,t2,t3");
}

TEST_F(FloorPlanTablesTest, RoomsAreWatchedAndRefreshedWhole) {
  // The write is waited for, so the stale room is stored before the watch opens. It must be gone
  // afterwards, which shows that rooms are replaced and not merged.
  db->roomsDao().replaceAll({roomOf("old", "Eski")}).get();
  // An inactive room is stored but not shown: the log counts 3 items while the watch delivers two.
  // Those two come sorted by their position, rB with 1 before rA with 2, and not in the order
  // sent.
  core::Room hidden = roomOf("rC", "Yopiq", 0);
  hidden.active = false;
  server.route("GET", api("/rooms"))
      .answer(roomsAnswer({roomOf("rA", "Zal", 2), roomOf("rB", "Terrasa", 1), hidden}));

  std::optional<Rooms> shown;
  StreamSubscription watching = repository->watchRooms().listen([&](const Rooms& r) { shown = r; });
  ASSERT_TRUE(test_support::waitUntil([&] { return shown && idsOf(*shown) == "rB,rA"; }))
      << (shown ? idsOf(*shown) : "nothing");
  EXPECT_TRUE(waitForLog("rooms: refreshed 3 item(s)"));
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.floor", "Fetched 3 room(s)"), 1U);

  server.route("GET", api("/rooms")).answer(PosAnswer::jsonText(502, "null"));
  const auto failed = finish(repository->refreshRooms());
  EXPECT_EQ(failed.failure().toString(), "NetworkFailure(HTTP 502)");
  server.route("GET", api("/rooms")).answer(roomsAnswer({roomOf("rD", "Yangi")}));
  const auto refreshed = finish(repository->refreshRooms());
  ASSERT_TRUE(refreshed);
  EXPECT_EQ(idsOf(refreshed.value()), "rD");
  // The watch opened earlier follows the explicit refresh through the cache. Reading the optional
  // directly is valid here because the first wait already required a value.
  ASSERT_TRUE(test_support::waitUntil([&] { return idsOf(*shown) == "rD"; }));
}

}  // namespace
}  // namespace cashier::floor_test
