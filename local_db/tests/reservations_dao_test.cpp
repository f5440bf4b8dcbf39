// The reservations cache: the local day window (also across clock changes),
// the synchronisation time taken from the row, the upsert, the soft delete of
// reservations the server no longer reports, and rows that cannot be read.

#include <gtest/gtest.h>

#include <limits>

#include "core/utils/logger.h"
#include "local_db/dao/reservations_dao.h"
#include "local_db/tests/cache_dao_fixture.h"

namespace local_db::testing {
namespace {

using core::DateTime;
using core::Reservation;
using Reservations = ReservationsDao::Reservations;

// Leaving syncedAt out stands for a reservation that was never synchronised, which the deletion
// test below depends on.
Reservation reservation(const std::string& id, DateTime date,
                        std::optional<DateTime> syncedAt = std::nullopt) {
  Reservation r;
  r.id = id;
  r.deviceId = "dev1";
  r.customerName = "Aziz";
  r.customerPhone = "+998901234567";
  r.date = date;
  r.time = "19:00";
  r.guestCount = 4;
  r.createdAt = DateTime::local(2025, 3, 1, 10, 0, 0);
  r.updatedAt = DateTime::local(2025, 3, 1, 10, 5, 0);
  r.syncedAt = syncedAt;
  return r;
}

// Sorting first makes the comparison independent of the order the DAO gives; the tests check which
// reservations are there, not their order.
std::string sortedIds(const Reservations& reservations) {
  std::vector<std::string> ids;
  for (const auto& r : reservations) ids.push_back(r.id);
  std::sort(ids.begin(), ids.end());
  std::string out;
  for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
  return out;
}

std::string joined(std::vector<std::string> ids) {
  std::sort(ids.begin(), ids.end());
  std::string out;
  for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
  return out;
}

class ReservationsDaoTest : public CacheDaoTest {
 protected:
  // A new DAO for each call, so nothing can depend on state kept in one. A watch started through
  // such a temporary has to go on after it is gone.
  ReservationsDao dao() { return ReservationsDao(db()); }
  const ReservationsTable& rows() { return db().reservations(); }

  // The handle is held until settle() has let the first result arrive. It is declared after
  // watched and so destroyed before it, which means the listener never outlives the object it
  // writes to.
  Reservations watchOnce(const DateTime& day) {
    Emissions<Reservations> watched;
    auto handle = dao().watchByDate(day, watched.listener());
    settle();
    return watched.last();
  }
  // Reads the table directly and not through the DAO, so it also finds rows marked as deleted,
  // which the watch leaves out.
  ReservationRow rowOf(const std::string& id) {
    auto row = db().single(SelectQuery(rows()).where(rows().id.eq(id))).get();
    if (!row) throw std::runtime_error("no row " + id);
    return *row;
  }
};

TEST_F(ReservationsDaoTest, TheDayRunsFromLocalMidnightToTheNextWhateverTimeTheDayHolds) {
  // The four rows sit on both edges of the day: 00:00:00 belongs to it, and 00:00:00 of the next
  // day no longer does.
  dao().upsert(reservation("day-start", DateTime::local(2025, 3, 14, 0, 0, 0))).get();
  dao().upsert(reservation("day-end", DateTime::local(2025, 3, 14, 23, 59, 59))).get();
  dao().upsert(reservation("next-day", DateTime::local(2025, 3, 15, 0, 0, 0))).get();
  dao().upsert(reservation("day-before", DateTime::local(2025, 3, 13, 23, 59, 59))).get();
  // Midnight, an afternoon time and the last millisecond must all give the same window. Counting
  // 24 hours on from 13:45 would lose day-start and take in next-day.
  for (const DateTime& day :
       {DateTime::local(2025, 3, 14), DateTime::local(2025, 3, 14, 13, 45, 10, 300),
        DateTime::local(2025, 3, 14, 23, 59, 59, 999)}) {
    SCOPED_TRACE(day.toText());
    EXPECT_EQ(sortedIds(watchOnce(day)), "day-end,day-start");
  }
}

// Guards against taking a day as midnight plus 24 hours. In Berlin that sum ends at 23:00 on 26
// October and would lose the row at 23:30; in spring it ends at 01:00 on 31 March and would let in
// the row at 00:30.
TEST_F(ReservationsDaoTest, ADayWithAClockChangeKeepsItsOwnHoursAndNoneOfTheNextDay) {
  struct Case {
    std::string name;
    DateTime day;
    DateTime inside;
    DateTime outside;
  };
  // Where the clocks change (Europe/Berlin) these days last 25 and 23 hours;
  // elsewhere they are plain days and the same holds.
  const std::vector<Case> cases = {
      {"autumn", DateTime::local(2025, 10, 26, 12), DateTime::local(2025, 10, 26, 23, 30),
       DateTime::local(2025, 10, 27, 0, 0)},
      {"spring", DateTime::local(2025, 3, 30, 12), DateTime::local(2025, 3, 30, 23, 30),
       DateTime::local(2025, 3, 31, 0, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same two ids are used in both rounds, so the upsert moves the autumn rows to spring and
    // none are left over.
    dao().upsert(reservation("inside", c.inside)).get();
    dao().upsert(reservation("outside", c.outside)).get();
    EXPECT_EQ(sortedIds(watchOnce(c.day)), "inside");
  }
}

TEST_F(ReservationsDaoTest, ADeletedReservationIsLeftOutUntilItIsWrittenAgain) {
  const DateTime day = DateTime::local(2025, 3, 14, 12);
  dao().upsert(reservation("r1", DateTime::local(2025, 3, 14, 19))).get();
  dao().upsert(reservation("r2", DateTime::local(2025, 3, 14, 20))).get();
  Emissions<Reservations> watched;
  auto handle = dao().watchByDate(day, watched.listener());

  // The watch is already running, so the delete itself has to trigger a new result.
  EXPECT_EQ(dao().softDeleteAll({"r2"}, DateTime::local(2025, 3, 14, 12, 30)).get(), 1);
  settle();
  EXPECT_EQ(sortedIds(watched.last()), "r1");

  dao().upsert(reservation("r2", DateTime::local(2025, 3, 14, 20))).get();
  settle();
  EXPECT_EQ(sortedIds(watched.last()), "r1,r2");
  // The upsert must clear the mark, or a reservation that the server reports again would stay
  // hidden.
  EXPECT_FALSE(rowOf("r2").deleted);
  // One result at the start, one after the delete and one after the rewrite: no change is missed
  // or reported twice.
  EXPECT_EQ(watched.all.size(), 3U);
}

TEST_F(ReservationsDaoTest, ASoftDeleteMarksEachLiveRowOnceAndReportsHowMany) {
  const DateTime date = DateTime::local(2025, 3, 14, 19);
  const DateTime earlier = DateTime::local(2025, 3, 14, 9);
  const DateTime now = DateTime::local(2025, 3, 14, 12, 30);
  struct Case {
    std::string name;
    std::vector<std::string> ids;
    int64_t marked;
    std::string deleted;  // ids marked afterwards
  };
  const std::vector<Case> cases = {
      {"no ids", {}, 0, "gone"},
      {"the same id twice", {"a", "a"}, 1, "a,gone"},
      {"an id already marked is not counted", {"gone", "b"}, 1, "b,gone"},
      {"an id without a row", {"nowhere"}, 0, "gone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writing all three again clears the marks of the previous case. After the next line, "gone"
    // is the one row marked, at the earlier time.
    for (const char* id : {"a", "b", "gone"}) dao().upsert(reservation(id, date)).get();
    dao().softDeleteAll({"gone"}, earlier).get();
    // Lets outstanding work finish first, so that it cannot add to the count taken next.
    drainWorker();
    const int statements = m_probe.count();

    EXPECT_EQ(dao().softDeleteAll(c.ids, now).get(), c.marked);
    if (c.ids.empty()) {
      EXPECT_EQ(m_probe.count(), statements) << "no ids, no statement";
    }
    std::vector<std::string> deleted;
    for (const auto& row : db().select(SelectQuery(rows()).where(rows().deleted.eq(true))).get()) {
      deleted.push_back(row.id);
      // A row that is already marked keeps its first time. In the third case "gone" is named again
      // at 12:30 and must still say 09:00, while b gets 12:30.
      EXPECT_EQ(row.updatedAt.secondsSinceEpoch(),
                (row.id == "gone" ? earlier : now).secondsSinceEpoch());
    }
    EXPECT_EQ(joined(deleted), c.deleted);
  }
}

TEST_F(ReservationsDaoTest, FiveThousandIdsAreMarkedInOneStatement) {
  const DateTime date = DateTime::local(2025, 3, 14, 19);
  std::vector<std::string> ids;
  {
    WriteBatch batch;
    for (int i = 0; i < 5000; ++i) {
      ids.push_back("r" + std::to_string(i));
      // Written through the table and not the DAO, with an empty JSON object; that is enough
      // because this test never reads the rows back as reservations.
      batch.insert(ReservationsCompanion::insert(ids.back(), "dev1", "+998", date, "19:00",
                                                 "pending", date, date, "{}"));
    }
    db().batch(std::move(batch)).get();
  }
  // Has no row, so the count stays at 5000. Its two kinds of quote would break the statement if
  // ids were pasted into SQL or JSON without escaping.
  ids.push_back("it's \"quoted\"");
  drainWorker();
  const int updates = m_probe.count("UPDATE");
  EXPECT_EQ(dao().softDeleteAll(ids, DateTime::local(2025, 3, 14, 12)).get(), 5000);
  // One UPDATE for the whole list; one per id, or one per group of ids, would raise the count
  // further.
  EXPECT_EQ(m_probe.count("UPDATE") - updates, 1);
}

TEST_F(ReservationsDaoTest, OnlySynchronisedLiveRowsOfTheWindowMayBeDeleted) {
  const DateTime synced = DateTime::local(2025, 3, 14, 8);
  // Of the four rows just this one meets every condition. The others miss one each: never
  // synchronised, exactly on the excluded upper bound, already marked.
  dao().upsert(reservation("synced", DateTime::local(2025, 3, 14, 19), synced)).get();
  dao().upsert(reservation("unsynced", DateTime::local(2025, 3, 14, 20))).get();
  dao().upsert(reservation("tomorrow", DateTime::local(2025, 3, 15, 0), synced)).get();
  dao().upsert(reservation("deleted", DateTime::local(2025, 3, 14, 21), synced)).get();
  dao().softDeleteAll({"deleted"}, synced).get();
  const DateTime from = DateTime::local(2025, 3, 14);
  const DateTime to = DateTime::local(2025, 3, 15);

  // A refresh whose answer held no reservation: every synchronised one of
  // today goes, the one never synchronised stays.
  const auto ids = dao().deletableIdsBetween(from, to).get();
  EXPECT_EQ(joined(ids), "synced");
  EXPECT_EQ(dao().softDeleteAll(ids, DateTime::local(2025, 3, 14, 12)).get(), 1);
  EXPECT_EQ(sortedIds(watchOnce(from)), "unsynced");
}

TEST_F(ReservationsDaoTest, TheSynchronisationTimeIsTheRowsAtWholeSecondsInLocalTime) {
  // The 250 ms must be gone after reading and the time must come back as local, though it was
  // written in UTC.
  const DateTime syncedUtc = DateTime::utc(2025, 3, 14, 8, 15, 30, 250);
  Reservation r = reservation("r1", DateTime::local(2025, 3, 14, 19), syncedUtc);
  r.customerEmail = "aziz@example.uz";
  r.tableIds = {"t1", "t2"};
  r.note = "Deraza yonida";
  r.depositAmount = 100000;
  dao().upsert(r).get();

  const Reservation read = watchOnce(r.date).at(0);
  EXPECT_EQ(read.syncedAt,
            DateTime::fromMillisecondsSinceEpoch(syncedUtc.secondsSinceEpoch() * 1000, false));
  // syncedAt is the one field that changes on the way, so the original is put back before the
  // whole reservations are compared.
  EXPECT_EQ(core::copyWith(read, [&](Reservation& c) { c.syncedAt = r.syncedAt; }), r);

  // Changes the column and leaves the stored JSON alone. The time then disappears from the
  // reservation, which shows that the column is its source.
  db().customStatement("UPDATE reservations SET synced_at = NULL;").get();
  EXPECT_EQ(watchOnce(r.date).at(0).syncedAt, std::nullopt);
}

TEST_F(ReservationsDaoTest, AnyStatusTextIsStoredAndReadAsItIs) {
  const DateTime date = DateTime::local(2025, 3, 14, 19);
  // The status is free text, not a fixed set: unknown words and even an empty text must pass
  // unchanged, both in the column and in the reservation read back.
  for (const std::string status : {"pending", "seated", "no_show", "Tasdiqlangan", ""}) {
    SCOPED_TRACE(status);
    Reservation r = reservation("r1", date);
    r.status = status;
    dao().upsert(r).get();
    EXPECT_EQ(rowOf("r1").status, status);
    EXPECT_EQ(watchOnce(date).at(0).status, status);
  }
}

TEST_F(ReservationsDaoTest, AReservationWithARealThatIsNotFiniteIsRefusedBeforeAnySql) {
  Reservation r = reservation("r1", DateTime::local(2025, 3, 14, 19));
  // JSON has no number for infinity, so such a reservation cannot be stored as JSON text and must
  // be refused before a statement runs.
  r.depositAmount = std::numeric_limits<double>::infinity();
  drainWorker();
  const int before = m_probe.count();
  EXPECT_NE(failureOf(dao().upsert(r)).find("not finite"), std::string::npos);
  EXPECT_EQ(m_probe.count(), before);
}

TEST_F(ReservationsDaoTest, AnUnreadableRowIsLeftOutAndLogged) {
  const DateTime date = DateTime::local(2025, 3, 14, 19);
  for (const char* id : {"r1", "r2", "r3"}) dao().upsert(reservation(id, date)).get();
  // Only the date inside the JSON is spoiled. The date column still puts r2 in the window, so the
  // query finds the row and the failure comes when its JSON is read.
  db().customStatement(
          "UPDATE reservations SET raw_json = json_set(raw_json, '$.date', 'soon') "
          "WHERE id = 'r2';")
      .get();

  core::ScopedLogCapture logs;
  EXPECT_EQ(sortedIds(watchOnce(date)), "r1,r3");
  // The warning has to name the row, and one watch must log it once. The other two reservations
  // are still delivered.
  EXPECT_EQ(logs.count(core::LogLevel::warning, "local_db", "id r2"), 1U);
}

}  // namespace
}  // namespace local_db::testing
