/*
 * Checks how a list of reservations becomes one overlay entry per table, and what each entry
 * carries. The table-driven test flattens the overlay to one string, so a missing table, an extra
 * table and a wrong winner all show in the same comparison. The second test opens the entries of a
 * booking that spans several tables. Both build their reservations on one fixed day, so only the
 * time, the status and the tables decide the result.
 */
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include <map>

#include "cashier/features/floor_plan/domain/reservation_overlay.h"

namespace cashier::floor_test {
namespace {

const core::DateTime kDay = core::DateTime::local(2026, 3, 29);

core::Reservation at(const char* id, const char* time, std::vector<std::string> tables,
                     const char* status = "pending") {
  return reservationOf(id, kDay, time, status, std::move(tables));
}

// "table=reservation" for each table, by table id.
std::string shown(const ReservationOverlayMap& overlay) {
  // The ordered copy makes the text independent of the overlay map's own order, so the expected
  // strings can be plain literals.
  const std::map<std::string, ReservationOverlay> sorted(overlay.begin(), overlay.end());
  std::string text;
  for (const auto& [table, booking] : sorted) {
    text += (text.empty() ? "" : " ") + table + "=" + booking.id;
  }
  return text;
}

TEST(ReservationOverlay, EachTableShowsItsEarliestActiveReservation) {
  struct Case {
    const char* name;
    std::vector<core::Reservation> reservations;
    const char* overlay;
  };
  // In the status case the inactive bookings are an hour earlier than the active ones, so a status
  // counted by mistake would win its table: x4 at 09:00 would replace s at 10:00 on t4. x5 is
  // alone on t5 and would add a fifth entry.
  const Case cases[] = {
      {"the earlier first",
       {at("early", "12:00", {"t1"}), at("late", "19:00", {"t1"})},
       "t1=early"},
      {"the earlier last", {at("late", "19:00", {"t1"}), at("early", "09:30", {"t1"})}, "t1=early"},
      {"at the same time the first met stays",
       {at("first", "18:00", {"t1"}), at("second", "18:00", {"t1"})},
       "t1=first"},
      {"exactly the four active words",
       {at("p", "10:00", {"t1"}, "pending"), at("c", "10:00", {"t2"}, "confirmed"),
        at("a", "10:00", {"t3"}, "arrived"), at("s", "10:00", {"t4"}, "seated"),
        at("x1", "09:00", {"t1"}, "cancelled"), at("x2", "09:00", {"t2"}, "completed"),
        at("x3", "09:00", {"t3"}, "no-show"), at("x4", "09:00", {"t4"}, "Seated"),
        at("x5", "09:00", {"t5"}, "CONFIRMED")},
       "t1=p t2=c t3=a t4=s"},
      {"three tables, one held earlier by another",
       {at("three", "18:00", {"t1", "t2", "t3"}), at("one", "12:00", {"t2"})},
       "t1=three t2=one t3=three"},
      {"nothing", {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown(buildReservationOverlay(c.reservations)), c.overlay);
  }
}

TEST(ReservationOverlay, ABookingOfSeveralTablesCarriesThemAllUnderEach) {
  core::Reservation three = at("three", "18:30", {"t3", "t1", "t2"}, "confirmed");
  three.durationMinutes = 90;
  const auto overlay = buildReservationOverlay({three});
  ASSERT_EQ(overlay.size(), 3U);
  const ReservationOverlay& onT1 = overlay.at("t1");
  EXPECT_EQ(onT1, overlay.at("t2"));
  EXPECT_EQ(onT1, overlay.at("t3"));
  EXPECT_EQ(onT1.reservedAt, core::DateTime::local(2026, 3, 29, 18, 30));
  EXPECT_EQ(onT1.durationMinutes, 90);
  EXPECT_EQ(onT1.customerName, "Mehmon three");
  EXPECT_EQ(onT1.status, "confirmed");
  EXPECT_TRUE(onT1.holdsMultipleTables());
  // The other tables keep the booking's own order, t3 before t2, not sorted order. An id the
  // booking does not hold, such as t9, removes nothing.
  EXPECT_EQ(onT1.tablesWithout("t1"), (std::vector<std::string>{"t3", "t2"}));
  EXPECT_EQ(onT1.tablesWithout("t9"), (std::vector<std::string>{"t3", "t1", "t2"}));
  EXPECT_FALSE(
      buildReservationOverlay({at("one", "18:00", {"t1"})}).at("t1").holdsMultipleTables());
}

}  // namespace
}  // namespace cashier::floor_test
