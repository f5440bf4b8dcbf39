// The demo server keeps the reservations the till makes and changes, and
// answers them as the branch server does, read by the till's own client.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/network/tests/demo_api_fixture.h"
#include "cashier/features/reservation/data/reservation_repository.h"

using namespace std::chrono_literals;
using nlohmann::json;

namespace cashier {
namespace {

// Keeps the order of the list, so the comparisons below also check how it is sorted.
std::vector<std::string> idsOf(const ReservationRepository::Reservations& reservations) {
  std::vector<std::string> ids;
  for (const auto& r : reservations) ids.push_back(r.id);
  return ids;
}

// Books through the till's repository. The shared pointer handed to it has a deleter that does
// nothing, since the fixture owns the client; members of this class are destroyed before those of
// its base, so the repository goes first.
class DemoReservationsTest : public DemoApiAdapterTest {
 protected:
  // The fixture's own client, which outlives the repository.
  ReservationRepository repository{std::shared_ptr<ApiClient>(&client, [](ApiClient*) {}), timers};

  // The phone and the party of 2 are fixed. A failed booking throws, which ends the test, as
  // GoogleTest's ASSERT macros cannot be used in a function that returns a value.
  core::Reservation made(const std::string& name, const core::DateTime& day,
                         const std::string& time,
                         std::vector<std::string> tables = {"demo-table-1"},
                         std::optional<std::string> note = std::nullopt, double deposit = 0) {
    auto created = run(repository.create(name, "+998 90 123 45 67", day, time, 2, std::move(tables),
                                         std::move(note), deposit));
    if (!created) throw std::runtime_error(created.failure().toString());
    return created.value();
  }
};

TEST_F(DemoReservationsTest, KeepsWhatTheTillBooksAndListsItByDayAndWindow) {
  const core::DateTime today = core::DateTime::local(2025, 3, 5);
  const core::DateTime tomorrow = core::DateTime::local(2025, 3, 6);
  // Moves the clock off its starting time, so that createdAt proves the booking was stamped when
  // it was made.
  clock.advance(90s);
  const core::Reservation first =
      made("Aziz", today, "19:00", {"demo-table-3", "demo-table-1"}, "Deraza yonida", 50000);
  EXPECT_EQ(first.id, "demo-res-1");
  EXPECT_EQ(first.status, "pending");
  EXPECT_EQ(first.customerPhone, "+998 90 123 45 67");
  EXPECT_TRUE(first.date == today) << first.date.toText();
  EXPECT_EQ(first.time, "19:00");
  EXPECT_EQ(first.guestCount, 2);
  // Tables come back in the order they were given, 3 before 1, not sorted.
  EXPECT_EQ(first.tableIds, (core::List<std::string>{"demo-table-3", "demo-table-1"}));
  EXPECT_EQ(first.note, "Deraza yonida");
  EXPECT_EQ(first.depositAmount, 50000);
  EXPECT_TRUE(first.createdAt == clock.now()) << first.createdAt.toText();
  // Ids follow the order of booking, whatever the day: this one is demo-res-2, Bobur's demo-res-3
  // and the far one demo-res-4.
  made("Dilnoza", tomorrow, "09:30", {"demo-table-7"});
  made("Bobur", today, "10:00");
  made("Far away", core::DateTime::local(2025, 5, 1), "12:00");

  const auto ofToday = run(repository.byDate(today));
  ASSERT_TRUE(ofToday) << ofToday.failure().toString();
  // Bobur at 10:00 comes before Aziz at 19:00 although he was booked later.
  EXPECT_EQ(idsOf(ofToday.value()), (std::vector<std::string>{"demo-res-3", "demo-res-1"}))
      << "sorted by time by the client";
  const auto ofTomorrow = run(repository.byDate(tomorrow));
  ASSERT_TRUE(ofTomorrow);
  EXPECT_EQ(idsOf(ofTomorrow.value()), std::vector<std::string>{"demo-res-2"});
  const auto window = run(repository.all());
  ASSERT_TRUE(window);
  // The day outranks the time: tomorrow's 09:30 is listed after today's 19:00. The booking of 1
  // May falls outside the window.
  EXPECT_EQ(idsOf(window.value()),
            (std::vector<std::string>{"demo-res-3", "demo-res-1", "demo-res-2"}))
      << "the window ends 30 days after today";
  // The floor plan's cache asks for the whole list without a query.
  EXPECT_EQ(data("GET", "/reservations").size(), 4U);
}

TEST_F(DemoReservationsTest, KeepsEachStatusAndTablesChangeAndAnswersAnUnknownOneUnkept) {
  const core::DateTime today = core::DateTime::local(2025, 3, 5);
  const core::Reservation booked = made("Aziz", today, "19:00");
  // Time passes between booking and change, so updatedAt below can only match if the change
  // stamped it.
  clock.advance(60s);

  const auto confirmed = run(repository.updateStatus(booked.id, "confirmed"));
  ASSERT_TRUE(confirmed) << confirmed.failure().toString();
  EXPECT_EQ(confirmed.value().status, "confirmed");
  EXPECT_EQ(confirmed.value().customerName, "Aziz");
  EXPECT_TRUE(confirmed.value().updatedAt == clock.now());
  const auto moved = run(repository.updateTables(booked.id, {"demo-table-5", "demo-table-6"}));
  ASSERT_TRUE(moved);
  // The new tables replace the old one; demo-table-1 is gone, and the confirmed status is
  // untouched.
  EXPECT_EQ(moved.value().tableIds, (core::List<std::string>{"demo-table-5", "demo-table-6"}));
  EXPECT_EQ(moved.value().status, "confirmed");

  // Reads the day again to show that both changes were stored, not just answered.
  const auto listed = run(repository.byDate(today));
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed.value().size(), 1U);
  EXPECT_EQ(listed.value()[0].status, "confirmed");
  EXPECT_EQ(listed.value()[0].tableIds, (core::List<std::string>{"demo-table-5", "demo-table-6"}));

  // An id the server does not hold still succeeds, with an answer built from the id and the status
  // sent.
  const auto unknown = run(repository.updateStatus("r-404", "cancelled"));
  ASSERT_TRUE(unknown) << unknown.failure().toString();
  EXPECT_EQ(unknown.value().id, "r-404");
  EXPECT_EQ(unknown.value().status, "cancelled");
  EXPECT_EQ(data("GET", "/reservations").size(), 1U) << "an unknown reservation is not kept";
}

TEST_F(DemoReservationsTest, ABookingWithAValueOfTheWrongKindIsRefusedAndTakesNoNumber) {
  for (const char* body : {R"({"guestCount":"2"})", R"({"tableIds":"demo-table-1"})",
                           R"({"date":"tomorrow"})", R"({"depositAmount":"5000"})"}) {
    SCOPED_TRACE(body);
    // Sent as raw JSON text, since the repository's typed parameters could not carry a guest count
    // as a string.
    auto request = client.mutate("POST", "/reservations", RequestBody::jsonText(body));
    const Result<json> result =
        run(apiCall<json>(std::move(request), [](const ApiResponse& r) { return r.data(); }));
    // Each refusal must reach the caller as a NetworkFailure.
    EXPECT_NE(result.failureAs<NetworkFailure>(), nullptr);
  }
  // After four refused bookings the first good one still gets number 1.
  EXPECT_EQ(made("Aziz", core::DateTime::local(2025, 3, 5), "19:00").id, "demo-res-1");
}

}  // namespace
}  // namespace cashier
