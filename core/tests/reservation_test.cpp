/*
 * Checks how a reservation is read from and written to JSON, and the time rules that decide its
 * phase and which tables it blocks. Most cases start from one minimal valid object: it is changed
 * and read to test parsing, or turned into a Reservation by a small builder to test the rules. The
 * rules take the current time as an argument, so the cases use fixed instants and do not depend on
 * the day they run. Phases are compared as words, with "none" for an absent one. Local times are
 * built in the zone of the machine, and expectations that depend on clock changes are chosen at
 * run time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/records/record_error.h"
#include "core/utils/json_text.h"
#include "core/utils/reservation_rules.h"

namespace {

using core::DateTime;
using core::Reservation;
using core::ReservationTimePhase;
using nlohmann::json;
using namespace std::chrono_literals;

// Indexed by the numeric value of ReservationTimePhase, so the order here has to match the order
// of the enumerators. A phase added to the enum needs its word here too, or phaseName reads past
// the end.
const char* kPhaseNames[] = {"upcoming", "soon", "due", "expired"};

// Takes an optional so that both the rules that always give a phase and reservationListPhase,
// which may give none, can be compared through it. A failed check then prints a word instead of a
// raw enum value.
std::string phaseName(std::optional<ReservationTimePhase> p) {
  return p ? kPhaseNames[static_cast<int>(*p)] : "none";
}

// Leaves out the keys that have defaults, such as status and durationMinutes. Each call parses a
// new object, so a test may change its copy without affecting another.
json minimalJson() {
  return json::parse(R"({"id":"r1","deviceId":"d1","customerName":"Dilnoza",
    "customerPhone":"+998901234567","date":"2025-03-05T00:00:00.000","time":"19:30",
    "guestCount":4,"createdAt":"2025-03-01T10:00:00.000Z","updatedAt":"2025-03-01T10:00:00.000Z"})");
}

// Starts from a valid record and then overwrites fields directly, so the time text does not pass
// through fromJson. That lets malformed times such as "9:xx" reach reservedAt.
Reservation at(const char* time, int64_t duration = 120, std::string status = "confirmed",
               core::List<std::string> tables = {"T1"},
               DateTime day = DateTime::local(2025, 3, 5)) {
  Reservation r = Reservation::fromJson(minimalJson());
  r.date = day;
  r.time = time;
  r.durationMinutes = duration;
  r.status = std::move(status);
  r.tableIds = std::move(tables);
  return r;
}

// The expected text pins key order, explicit nulls for unset fields and the decimal point in 0.0,
// so adding, renaming or moving a key means updating it.
TEST(ReservationJson, DefaultsAreReadAndAllSeventeenKeysWrittenBack) {
  const auto r = Reservation::fromJson(minimalJson());
  EXPECT_EQ(r.durationMinutes, 120);
  EXPECT_EQ(r.depositAmount, 0.0);
  EXPECT_EQ(r.status, "pending");
  EXPECT_TRUE(r.tableIds.empty());
  EXPECT_TRUE(r.preOrderItems.empty());
  const auto written = r.toJson();
  EXPECT_EQ(written.size(), 17u);
  EXPECT_EQ(
      core::dumpJson(written),
      R"({"id":"r1","deviceId":"d1","customerName":"Dilnoza","customerPhone":"+998901234567",)"
      R"("customerEmail":null,"date":"2025-03-05T00:00:00.000","time":"19:30","guestCount":4,)"
      R"("tableIds":[],"durationMinutes":120,"note":null,"depositAmount":0.0,"status":"pending",)"
      R"("preOrderItems":[],"createdAt":"2025-03-01T10:00:00.000Z",)"
      R"("updatedAt":"2025-03-01T10:00:00.000Z","syncedAt":null})");
  // The default json object keeps its keys sorted by name, so this second read also shows that
  // reading does not depend on the order in which keys were written.
  EXPECT_EQ(Reservation::fromJson(json::parse(core::dumpJson(written))), r);
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(r.toString().rfind("Reservation(id: r1, ", 0), 0u);
}

TEST(ReservationJson, KeepsAnyStatusTextAndReadsListsInOrder) {
  json j = minimalJson();
  j["status"] = "no-show";
  j["tableIds"] = {"T2", "T1"};
  // The array is spelled out because braces around a single JSON value can be taken as that value
  // itself rather than as a list of one.
  j["preOrderItems"] = json::array({json::parse(
      R"({"id":"i1","productId":"p1","productName":"Plov","unitPrice":45000,"quantity":2,"totalPrice":90000})")});
  const auto r = Reservation::fromJson(j);
  EXPECT_EQ(r.status, "no-show");
  EXPECT_EQ(r.tableIds, (core::List<std::string>{"T2", "T1"}));
  ASSERT_EQ(r.preOrderItems.size(), 1u);
  EXPECT_EQ(r.preOrderItems[0].productName, "Plov");
}

TEST(ReservationJson, ReadFailures) {
  // Each entry breaks one key of an otherwise valid object. They cover null for a required key, a
  // wrong type, an unreadable date and a bad element inside a list; one bad element fails the
  // whole read.
  const std::pair<const char*, json> changes[] = {
      {"id", nullptr},
      {"time", nullptr},
      {"guestCount", "4"},
      {"date", "5 March"},
      {"tableIds", json::array({"T1", 2})},
      {"preOrderItems", json::array({"i1"})},
      {"preOrderItems", json::array({json{{"id", "i1"}}})},  // a line without its required keys
      {"status", 1},
  };
  for (const auto& [key, value] : changes) {
    SCOPED_TRACE(std::string(key) + "=" + value.dump());
    json j = minimalJson();
    j[key] = value;
    EXPECT_THROW(Reservation::fromJson(j), core::RecordReadError);
  }
}

TEST(ReservationReservedAt, CombinesTheDayWithTheWallClockTime) {
  struct Case {
    const char* time;
    DateTime expected;
  };
  // Text without exactly two parts around a colon gives midnight, and a part that is not a number
  // counts as zero. Out-of-range parts are carried over, not rejected: "25:00" becomes 01:00 the
  // next day, "10:75" becomes 11:15, and "+2:-30" is two hours less thirty minutes, 01:30.
  const Case cases[] = {
      {"19:30", DateTime::local(2025, 3, 5, 19, 30)},
      {"7", DateTime::local(2025, 3, 5)},
      {"10:30:15", DateTime::local(2025, 3, 5)},
      {"9:xx", DateTime::local(2025, 3, 5, 9, 0)},
      {" 08 : 05 ", DateTime::local(2025, 3, 5, 8, 5)},
      {"", DateTime::local(2025, 3, 5)},
      {":", DateTime::local(2025, 3, 5)},
      {"25:00", DateTime::local(2025, 3, 6, 1, 0)},
      {"10:75", DateTime::local(2025, 3, 5, 11, 15)},
      {"-1:00", DateTime::local(2025, 3, 4, 23, 0)},
      {"+2:-30", DateTime::local(2025, 3, 5, 1, 30)},
      {"99999999999999999:00", DateTime::local(2025, 3, 5)},  // beyond any calendar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const DateTime start = at(c.time).reservedAt();
    EXPECT_EQ(start, c.expected) << start.toText();
    // Equality alone might not reveal a UTC result for the same moment, so the local flag is
    // checked separately.
    EXPECT_FALSE(start.isUtc());
  }
}

TEST(ReservationReservedAt, TakesTheDayOfTheDateInItsOwnZone) {
  // Late on the 4th in UTC is already the 5th in both test zones; the UTC day counts.
  EXPECT_EQ(at("19:30", 120, "pending", {}, DateTime::utc(2025, 3, 4, 23, 30)).reservedAt(),
            DateTime::local(2025, 3, 4, 19, 30));
  // The time of day stored in the date is dropped: 23:59 does not push the 19:30 start into the
  // next day.
  EXPECT_EQ(at("19:30", 120, "pending", {}, DateTime::local(2025, 3, 5, 23, 59)).reservedAt(),
            DateTime::local(2025, 3, 5, 19, 30));
}

// A missing, zero or negative duration means 120 minutes. One minute is the smallest value taken
// as given.
TEST(ReservationHoldWindow, FallsBackToTwoHours) {
  EXPECT_EQ(core::reservationHoldWindow(std::nullopt), 120min);
  EXPECT_EQ(core::reservationHoldWindow(0), 120min);
  EXPECT_EQ(core::reservationHoldWindow(-15), 120min);
  EXPECT_EQ(core::reservationHoldWindow(1), 1min);
  EXPECT_EQ(core::reservationHoldWindow(90), 90min);
}

// One row of the phase table. The hour, minute and second give the current time on 5 March 2025,
// measured against a start at 19:00.
struct PhaseCase {
  // Becomes part of the generated test name, so it has to be unique in the table and made of
  // letters and digits.
  const char* name;
  int64_t duration;
  int hour, minute, second;
  ReservationTimePhase expected;
};

class ReservationPhase : public testing::TestWithParam<PhaseCase> {};

// With a start at 19:00 and 90 minutes, the phase is soon from 18:30, due from 19:00 and expired
// from 20:30. Each phase includes its first instant and excludes its last.
TEST_P(ReservationPhase, BoundariesAroundAStartAtSeven) {
  const auto& c = GetParam();
  const DateTime start = DateTime::local(2025, 3, 5, 19, 0);
  const DateTime now = DateTime::local(2025, 3, 5, c.hour, c.minute, c.second);
  EXPECT_EQ(phaseName(core::reservationTimePhase(c.duration, now, start)), phaseName(c.expected));
  // Comparisons are by instant: the same moment as a UTC time gives the same phase.
  EXPECT_EQ(phaseName(core::reservationTimePhase(c.duration, now.toUtc(), start)),
            phaseName(c.expected));
}

// Rows come in pairs on both sides of a boundary, so an off-by-one comparison fails in exactly one
// of them. The zero and negative durations use the two-hour default, which moves the end to 21:00.
// The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, ReservationPhase,
    testing::Values(PhaseCase{"LongBefore", 90, 12, 0, 0, ReservationTimePhase::upcoming},
                    PhaseCase{"JustBeforeSoon", 90, 18, 29, 59, ReservationTimePhase::upcoming},
                    PhaseCase{"SoonStarts", 90, 18, 30, 0, ReservationTimePhase::soon},
                    PhaseCase{"JustBeforeStart", 90, 18, 59, 59, ReservationTimePhase::soon},
                    PhaseCase{"AtStart", 90, 19, 0, 0, ReservationTimePhase::due},
                    PhaseCase{"JustBeforeEnd", 90, 20, 29, 59, ReservationTimePhase::due},
                    PhaseCase{"AtEnd", 90, 20, 30, 0, ReservationTimePhase::expired},
                    PhaseCase{"ZeroDurationHoldsTwoHours", 0, 20, 59, 0, ReservationTimePhase::due},
                    PhaseCase{"ZeroDurationEnds", 0, 21, 0, 0, ReservationTimePhase::expired},
                    PhaseCase{"NegativeDuration", -30, 20, 59, 59, ReservationTimePhase::due}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReservationPhaseAcrossClockChanges, TheHoldWindowIsElapsedTimeNotWallTime) {
  // Berlin moves its clocks from 02:00 to 03:00 on 30 March 2025 and back from
  // 03:00 to 02:00 on 26 October; Tashkent keeps one offset all year.
  const bool springGap =
      DateTime::local(2025, 3, 30, 4, 0).difference(DateTime::local(2025, 3, 30, 1, 0)) == 2h;
  // From 01:00 to 04:00 is normally three hours. The skipped hour leaves two and the repeated hour
  // makes four, so the measured difference tells whether the running zone changes its clocks,
  // without asking for its name.
  const bool autumnRepeat =
      DateTime::local(2025, 10, 26, 4, 0).difference(DateTime::local(2025, 10, 26, 1, 0)) == 4h;

  // 01:00 lies before the skipped hour, so it names one existing moment in either zone. The
  // additions below are elapsed minutes and give the same phases everywhere.
  const DateTime springStart =
      at("01:00", 120, "pending", {}, DateTime::local(2025, 3, 30)).reservedAt();
  EXPECT_EQ(springStart, DateTime::local(2025, 3, 30, 1, 0));
  EXPECT_EQ(phaseName(core::reservationTimePhase(120, springStart.add(119min), springStart)),
            "due");
  EXPECT_EQ(phaseName(core::reservationTimePhase(120, springStart.add(120min), springStart)),
            "expired");
  // On the wall clock two hours after 01:00 is 03:00, but in Berlin only one hour has passed.
  EXPECT_EQ(
      phaseName(core::reservationTimePhase(120, DateTime::local(2025, 3, 30, 3, 30), springStart)),
      springGap ? "due" : "expired");

  // 01:30 comes before the hour that repeats, so the start itself is not ambiguous.
  const DateTime autumnStart =
      at("01:30", 120, "pending", {}, DateTime::local(2025, 10, 26)).reservedAt();
  // 03:00 on the wall is two and a half hours after 01:30 in Berlin, an hour and a half elsewhere.
  EXPECT_EQ(
      phaseName(core::reservationTimePhase(120, DateTime::local(2025, 10, 26, 3, 0), autumnStart)),
      autumnRepeat ? "expired" : "due");
}

// The largest int64 as minutes would overflow if converted to a finer unit or added to the start.
// The reservation has to stay due in 2999, and its table still counts as busy in 2030.
TEST(ReservationPhase, AnAbsurdDurationNeverExpiresInsteadOfOverflowing) {
  const DateTime start = DateTime::local(2025, 3, 5, 19, 0);
  const int64_t huge = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(phaseName(core::reservationTimePhase(huge, DateTime::local(2999, 1, 1), start)), "due");
  EXPECT_EQ(core::tablesBusyInWindow({at("19:00", huge)}, DateTime::local(2030, 1, 1, 18, 0)),
            (std::set<std::string>{"T1"}));
}

// A start exactly five minutes ago is not yet past; one second earlier it is. With now at 12:00
// the limit is 11:55:00.
TEST(ReservationIsInPast, AllowsFiveMinutesOfGrace) {
  const DateTime now = DateTime::local(2025, 3, 5, 12, 0);
  EXPECT_FALSE(core::reservationIsInPast(now, DateTime::local(2025, 3, 5, 11, 55)));
  EXPECT_TRUE(core::reservationIsInPast(now, DateTime::local(2025, 3, 5, 11, 54, 59)));
  EXPECT_FALSE(core::reservationIsInPast(now, DateTime::local(2025, 3, 5, 12, 30)));
  EXPECT_TRUE(core::reservationIsInPast(now, DateTime::local(2025, 3, 5, 11, 54, 59).toUtc()));
}

// The two answers are independent: a pending reservation is active although nobody has come, while
// arrived and seated are both. Unknown, empty or differently capitalised words give false for
// both.
TEST(ReservationStatus, GuestIsHereAndActiveStatusesAreExactWords) {
  const std::tuple<const char*, bool, bool> cases[] = {
      {"pending", false, true},  {"confirmed", false, true},  {"arrived", true, true},
      {"seated", true, true},    {"completed", false, false}, {"cancelled", false, false},
      {"no-show", false, false}, {"Seated", false, false},    {"", false, false},
  };
  for (const auto& [status, here, active] : cases) {
    SCOPED_TRACE(status);
    EXPECT_EQ(core::reservationGuestIsHere(status), here);
    EXPECT_EQ(core::reservationIsActive(status), active);
  }
}

// Two hours before the start the phase would be upcoming, which the list reports as no phase at
// all. Arrived and seated give none at any of the tested times, because the guest is no longer
// awaited.
TEST(ReservationListPhase, ShowsABadgeOnlyForActiveReservationsWaitingForTheirGuest) {
  const DateTime start = DateTime::local(2025, 3, 5, 19, 0);
  struct Case {
    const char* status;
    DateTime now;
    const char* expected;
  };
  const Case cases[] = {
      {"pending", start, "due"},
      {"confirmed", start.subtract(10min), "soon"},
      {"pending", start.subtract(2h), "none"},
      {"pending", start.add(3h), "expired"},
      {"seated", start, "none"},
      {"arrived", start.subtract(10min), "none"},
      {"cancelled", start, "none"},
      {"no-show", start.add(3h), "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " at " + c.now.toText());
    EXPECT_EQ(phaseName(core::reservationListPhase(120, c.now, start, c.status)), c.expected);
  }
}

// The planned visit covers 18:00 to 20:00, and touching ends do not overlap, which leaves T1 and
// T2 free. T3 is held by two reservations but appears once, since the result is a set.
TEST(TablesBusyInWindow, CountsActiveReservationsOverlappingTheNextTwoHours) {
  const core::List<Reservation> day{
      at("16:00", 120, "confirmed", {"T1"}),       // ends exactly at the planned start
      at("20:00", 60, "confirmed", {"T2"}),        // starts exactly at the window's end
      at("17:00", 90, "confirmed", {"T3", "T4"}),  // runs into the window
      at("18:30", 120, "cancelled", {"T5"}),       // not active
      at("19:59", 1, "seated", {"T6", "T3"}),      // inside, the guest is here
      at("16:30", 0, "pending", {"T7"}),           // two-hour default reaches 18:30
      at("21:00", 120, "pending", {"T8"}),         // later
      at("18:00", 120, "no-show", {"T9"}),         // not active
  };
  const auto busy = core::tablesBusyInWindow(day, DateTime::local(2025, 3, 5, 18, 0));
  EXPECT_EQ(busy, (std::set<std::string>{"T3", "T4", "T6", "T7"}));
  EXPECT_TRUE(core::tablesBusyInWindow({}, DateTime::local(2025, 3, 5, 18, 0)).empty());
}

// A visit planned for 18:00 ends at 20:00 and meets the 19:59 reservation by one minute. Planned a
// minute earlier, it ends at 19:59 and only touches it.
TEST(TablesBusyInWindow, TheWindowIsAlwaysTwoHoursAndComparesInstants) {
  const core::List<Reservation> day{at("19:59", 30, "pending", {"T1"})};
  const DateTime planned = DateTime::local(2025, 3, 5, 18, 0);
  EXPECT_EQ(core::tablesBusyInWindow(day, planned), (std::set<std::string>{"T1"}));
  EXPECT_EQ(core::tablesBusyInWindow(day, planned.toUtc()), (std::set<std::string>{"T1"}));
  EXPECT_TRUE(core::tablesBusyInWindow(day, planned.subtract(1min)).empty());
}

}  // namespace
