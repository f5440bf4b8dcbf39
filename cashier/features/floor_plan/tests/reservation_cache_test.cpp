/*
 * Checks how the reservations kept in the local database follow the server's answers. The same
 * rows are seeded for yesterday, today and tomorrow, the repository refreshes, and the three days
 * are read back as one string. Only today's synced rows may be dropped: those of other days and
 * the unsynced r3 stay whatever the server says. The clock stands at noon so that every day is
 * reckoned from a fixed today.
 */
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include "cashier/features/floor_plan/data/server_floor_plan_repository.h"
#include "local_db/dao/reservations_dao.h"
#include "local_db/database/app_database.h"

namespace cashier::floor_test {
namespace {

using Reservations = FloorPlanRepository::Reservations;

class ReservationCacheTest : public FloorPlanTest {
 protected:
  void SetUp() override {
    FloorPlanTest::SetUp();
    // Noon of the day the clocks go forward in Berlin: its local day is 23
    // hours long there, so tomorrow begins within 24 hours of midnight.
    clock.set(core::DateTime::local(2026, 3, 29, 12, 0));
    today = midnightOf(clock.now());
    // The neighbouring days are built from the calendar and not by adding hours. On a day of 23
    // hours, midnight plus 24 hours is already 01:00 tomorrow, and a range of that length would
    // take in tomorrow's rows.
    yesterday = core::DateTime::local(2026, 3, 28);
    tomorrow = core::DateTime::local(2026, 3, 30);
  }

  // Today's r1 and r2 as the server sent them, today's r3 not synced yet,
  // and a synced one yesterday and tomorrow; whatever else is marked deleted.
  void seedDays() {
    std::vector<std::string> everything{"r1", "r2", "r3", "y1", "t1", "new"};
    // Deleting comes first and seeding second, or the seeded rows would be gone too. The row "new"
    // is not seeded again, so one left by an earlier case stays hidden. The get() waits until the
    // database has finished.
    db->reservationsDao().softDeleteAll(everything, clock.now()).get();
    seedReservations({reservationOf("r1", today, "12:00"), reservationOf("r2", today, "19:30"),
                      reservationOf("r3", today, "20:00", "pending", {}, false),
                      reservationOf("y1", yesterday, "12:00"),
                      reservationOf("t1", tomorrow, "12:00")});
  }

  // Freshly seeded, this reads "y1 | r1,r2,r3 | t1".
  std::string days() {
    return reservationIdsOn(yesterday) + " | " + reservationIdsOn(today) + " | " +
           reservationIdsOn(tomorrow);
  }

  core::DateTime today;
  core::DateTime yesterday;
  core::DateTime tomorrow;
};

TEST_F(ReservationCacheTest, ARefreshUpsertsTheAnswerAndDropsTodaysSyncedRowsItLacks) {
  core::Reservation confirmed = reservationOf("r2", today, "19:30", "confirmed");
  struct Case {
    const char* name;
    PosAnswer answer;
    const char* days;  // yesterday | today | tomorrow
  };
  // A successful answer is taken as the whole truth about today, so r1 and r2 go when it lacks
  // them, even when it holds no list at all. A failed one changes nothing. The last case lies
  // between: the row before the unreadable one is stored, but nothing is dropped, since a list
  // that could not be read to its end does not prove a row is missing.
  const Case cases[] = {
      {"an empty list", reservationsAnswer({}), "y1 | r3 | t1"},
      {"one of today's", reservationsAnswer({confirmed}), "y1 | r2,r3 | t1"},
      {"a page with a new one",
       reservationsAnswer(
           {reservationOf("r1", today, "12:00"), reservationOf("new", today, "21:00")}, true),
       "y1 | new,r1,r3 | t1"},
      {"an object without content", PosAnswer::jsonText(200, R"({"total":0})"), "y1 | r3 | t1"},
      {"a scalar", PosAnswer::jsonText(200, "5"), "y1 | r3 | t1"},
      {"a server error", PosAnswer::jsonText(500, "null"), "y1 | r1,r2,r3 | t1"},
      {"a refusal", PosAnswer::jsonText(404, "null"), "y1 | r1,r2,r3 | t1"},
      {"a reset", PosAnswer::failing(PosAnswer::Fault::reset), "y1 | r1,r2,r3 | t1"},
      {"an unreadable one after a new one",
       PosAnswer::jsonText(
           200, "[" + reservationText(reservationOf("new", today, "21:00")) + R"(,{"id":"bad"}])"),
       "y1 | new,r1,r2,r3 | t1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Seeding again for each case keeps the expected days independent of the order of the cases.
    seedDays();
    server.route("GET", api("/reservations")).answer(c.answer);
    finish(repository->refreshReservations());
    EXPECT_EQ(days(), c.days);
  }
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.floor"), 0U) << "failures are silent";
  // The request names no day, so picking out today's rows is left to the till.
  EXPECT_TRUE(server.requests().front().query.isEmpty());
}

TEST_F(ReservationCacheTest, TodaysWatchShowsTheCacheAndRefreshesIt) {
  seedDays();
  server.route("GET", api("/reservations"))
      .answer(reservationsAnswer({reservationOf("r1", today, "12:00", "arrived")}));
  std::vector<std::string> shown;
  // Each list the watch gives is added as one string, such as "r1:pending r2:pending r3:pending ".
  // The strings are declared before the subscription, so they outlive it.
  StreamSubscription watching =
      repository->watchTodayReservations().listen([&](const Reservations& today) {
        std::string ids;
        for (const auto& r : today) ids += r.id + ":" + r.status + " ";
        shown.push_back(ids);
      });
  // Both conditions must hold in the latest list, since the changed status of r1 and the loss of
  // r2 need not arrive together.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return !shown.empty() && shown.back().find("r1:arrived") != std::string::npos &&
           shown.back().find("r2:") == std::string::npos;
  })) << (shown.empty() ? "nothing" : shown.back());
  // The server's answer has no r2, so a first list that contains it can only come from the seeded
  // rows.
  EXPECT_NE(shown.front().find("r2:pending"), std::string::npos) << "the cache comes first";
  // The database agrees with the watch: r2 is dropped, and r3 stays because it has not been
  // synced.
  EXPECT_EQ(reservationIdsOn(today), "r1,r3");
}

}  // namespace
}  // namespace cashier::floor_test
