/*
 * Runs the reservation repository, and the providers built on it, against a scripted server. Most
 * tests set a route, pass one call through finish, then compare the returned value or failure, the
 * request the server received and the lines logged. The request log is cleared between steps
 * because the checks count requests, while the message log keeps growing through a test, so its
 * counts are totals up to that point. The last two tests go through a ProviderContainer instead:
 * one covers the missing client and the date key, the other the refresh that a pushed event sets
 * off.
 */
#include "cashier/features/floor_plan/tests/floor_plan_fixture.h"

#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ws/ws_client.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/floor_plan/providers/reservation_overlay_providers.h"
#include "cashier/features/reservation/data/reservation_repository.h"
#include "cashier/features/reservation/providers/reservation_providers.h"
#include "cashier/features/reservation/providers/reservation_sync_provider.h"
#include "test_support/pos_request_reads.h"

using namespace std::chrono_literals;

namespace cashier::floor_test {
namespace {

using Reservations = ReservationRepository::Reservations;

// Keeps the order of the list, so a wrong sort shows in the text as well as a wrong or missing
// reservation.
std::string listed(const Reservations& reservations) {
  std::string text;
  for (const auto& r : reservations) {
    text += (text.empty() ? "" : " ") + r.id + "@" + core::dayText(r.date) + "/" + r.time;
  }
  return text;
}

class ReservationRepositoryTest : public FloorPlanTest {
 protected:
  // Each call makes a new repository, so nothing held in the object itself carries over from one
  // step to the next. The temporary lives until the end of the full expression, so it outlasts a
  // finish call wrapped around its result.
  ReservationRepository reservations() const { return ReservationRepository(client, timers); }

  // The query of the one request of the log, "key=value&...".
  std::string querySent() const {
    // EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value. The
    // check after it keeps front() from being called on an empty list.
    EXPECT_EQ(server.requests().size(), 1U);
    if (server.requests().empty()) return "";
    std::string query;
    for (const auto& [key, value] : server.requests().front().query) {
      query += (query.empty() ? "" : "&") + key.toStdString() + "=" + value.toStdString();
    }
    return query;
  }
};

TEST_F(ReservationRepositoryTest, ListsOneDayOrTheWindowAroundTodaySortedByDateAndTime) {
  const core::DateTime day = core::DateTime::local(2026, 3, 5);
  const core::DateTime dayBefore = core::DateTime::local(2026, 3, 4);
  server.route("GET", api("/reservations"))
      .answer(
          reservationsAnswer({reservationOf("b", day, "10:00"), reservationOf("a", day, "09:30"),
                              reservationOf("c", dayBefore, "23:00")}));
  // The day is passed as 15:00, but only its date goes out in the query.
  const auto ofDay = finish(reservations().byDate(day.add(std::chrono::hours(15))));
  ASSERT_TRUE(ofDay) << ofDay.failure().toString();
  // The server answers b, a, c. The date is compared before the time, so c at 23:00 on the 4th
  // comes first, then a at 09:30 and b at 10:00 on the 5th. c also shows that the answer is not
  // filtered by the day asked for.
  EXPECT_EQ(listed(ofDay.value()), "c@2026-03-04/23:00 a@2026-03-05/09:30 b@2026-03-05/10:00");
  EXPECT_EQ(querySent(), "date=2026-03-05&size=500");
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.reservations", "reservations[2026-03-05]: 3"),
            1U);

  // querySent expects exactly one request, so the log has to be emptied before each further call.
  server.clearRequests();
  (void)finish(reservations().byDate(core::DateTime::local(999, 1, 5)));
  EXPECT_EQ(querySent(), "date=999-01-05&size=500") << "the year is not padded";

  // On the first of January the window starts in the year before.
  clock.set(core::DateTime::local(2026, 1, 1, 10, 15));
  server.clearRequests();
  server.route("GET", api("/reservations"))
      .answer(reservationsAnswer({reservationOf("n", core::DateTime::local(2026, 1, 2), "12:00")},
                                 true));
  const auto window = finish(reservations().all());
  ASSERT_TRUE(window) << window.failure().toString();
  EXPECT_EQ(listed(window.value()), "n@2026-01-02/12:00");
  // Both ends are midnights: one day before the clock's day and thirty days after it. A clock at
  // 10:15 on 1 January 2026 therefore gives 31 December to 31 January.
  EXPECT_EQ(querySent(), "from=2025-12-31T00:00:00.000&to=2026-01-31T00:00:00.000&size=500");
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.reservations", "reservations[ALL]: 1"), 1U);
}

TEST_F(ReservationRepositoryTest, AListTakesAnArrayOrItsContentAndFailsAsTheAnswerSays) {
  struct Case {
    const char* name;
    PosAnswer answer;
    const char* outcome;  // the ids, or the failure's text (its start)
  };
  const Case cases[] = {
      {"an object without content", PosAnswer::jsonText(200, R"({"total":0})"), ""},
      {"a scalar", PosAnswer::jsonText(200, "true"), ""},
      {"refused", PosAnswer::jsonText(403, R"({"detail":"no"})"), "AuthFailure(no)"},
      {"a server error", PosAnswer::jsonText(503, "null"), "NetworkFailure(HTTP 503)"},
      {"an unreadable one", PosAnswer::jsonText(200, R"([{"id":"x"}])"), "UnknownFailure("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.route("GET", api("/reservations")).answer(c.answer);
    const auto result = finish(reservations().all());
    const std::string outcome = result ? listed(result.value()) : result.failure().toString();
    // rfind from position 0 matches only at the start of the text, so "UnknownFailure(" is
    // compared without the detail that follows it.
    EXPECT_EQ(outcome.rfind(c.outcome, 0), 0U) << outcome;
    if (!result) {
      // The log is not cleared between cases, so the unreadable answer has to stay last: a failing
      // case placed after it would expect 0 warnings and still find the 1 logged before. The
      // refused answer and the server error must log none of these.
      EXPECT_EQ(std::string(c.outcome) == "UnknownFailure(" ? 1U : 0U,
                log.count(core::LogLevel::warning, "cashier.reservations", "byDate unexpected: "));
    }
  }
}

TEST_F(ReservationRepositoryTest, ACreationSendsOnlyWhatItHasAndAlwaysPending) {
  const core::Reservation created = reservationOf("r9", core::DateTime::local(2026, 3, 6), "19:00");
  struct Case {
    std::vector<std::string> tables;
    std::optional<std::string> note;
    double deposit;
    const char* body;
  };
  // Optional parts are left out of the body, not sent as null or zero: no tables means no
  // tableIds, an empty or absent note means no note, and a deposit of 0 or -5 means no
  // depositAmount. A deposit of 50000 is written as 50000.0.
  const Case cases[] = {
      {{"t1", "t2"},
       "Tug'ilgan kun",
       50000,
       R"({"customerName":"Ali","customerPhone":"+998901112233","date":"2026-03-06","time":"19:00",)"
       R"("guestCount":4,"tableIds":["t1","t2"],"note":"Tug'ilgan kun","depositAmount":50000.0,)"
       R"("status":"pending"})"},
      {{},
       "",
       0,
       R"({"customerName":"Ali","customerPhone":"+998901112233","date":"2026-03-06","time":"19:00",)"
       R"("guestCount":4,"status":"pending"})"},
      {{},
       std::nullopt,
       -5,
       R"({"customerName":"Ali","customerPhone":"+998901112233","date":"2026-03-06","time":"19:00",)"
       R"("guestCount":4,"status":"pending"})"},
  };
  server.route("POST", api("/reservations")).answer(reservationAnswer(201, created));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    server.clearRequests();
    // The 08:00 inside the date is dropped. The body takes only the day from it, and the time
    // comes from the separate "19:00".
    const auto result = finish(reservations().create("Ali", "+998901112233",
                                                     core::DateTime::local(2026, 3, 6, 8, 0),
                                                     "19:00", 4, c.tables, c.note, c.deposit));
    ASSERT_TRUE(result) << result.failure().toString();
    EXPECT_EQ(result.value().id, "r9") << "201 is a success";
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(test_support::compactBody(server.requests().front()), c.body);
    EXPECT_FALSE(server.requests().front().header("Idempotency-Key").isEmpty());
    // A new reservation has no earlier version to match, so only the idempotency key is expected.
    EXPECT_FALSE(server.requests().front().hasHeader("If-Match"));
  }
  // One line for each of the three rounds, counted before the next creation, whose answer carries
  // the same id.
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.reservations", "reservation.create OK id=r9"),
            3U);

  server.route("POST", api("/reservations")).answer(reservationAnswer(200, created));
  EXPECT_TRUE(finish(reservations().create("Ali", "1", created.date, "19:00", 2, {}, {}, 0)));
  server.route("POST", api("/reservations")).answer(PosAnswer::bytes(200, {}));
  const auto empty = finish(reservations().create("Ali", "1", created.date, "19:00", 2, {}, {}, 0));
  // A success status is not enough: with an empty body there is no reservation to return, so the
  // call fails and logs a warning.
  EXPECT_NE(empty.failureAs<UnknownFailure>(), nullptr);
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.reservations", "create unexpected: "), 1U);
  server.route("POST", api("/reservations"))
      .answer(PosAnswer::jsonText(409, R"({"detail":"band","code":"table_taken"})"));
  const auto taken = finish(reservations().create("Ali", "1", created.date, "19:00", 2, {}, {}, 0));
  // failureAs gives null when the failure is of another type, so this must be fatal before the
  // pointer is used below.
  ASSERT_NE(taken.failureAs<ConflictFailure>(), nullptr);
  EXPECT_EQ(taken.failureAs<ConflictFailure>()->code(), "table_taken");
}

TEST_F(ReservationRepositoryTest, StatusAndTablesChangesGoToTheReservationsOwnPath) {
  // The slash in the id is deliberate: sent raw, it would split the id into two path segments.
  const core::Reservation seated =
      reservationOf("a/b", core::DateTime::local(2026, 3, 6), "19:00", "seated", {"t1", "t2"});
  // One prefix route answers both the status path and the tables path with the same reservation.
  server.routePrefix("PATCH", api("/reservations/")).answer(reservationAnswer(200, seated));
  const auto status = finish(reservations().updateStatus("a/b", "seated"));
  ASSERT_TRUE(status) << status.failure().toString();
  EXPECT_EQ(status.value().status, "seated");
  const auto tables = finish(reservations().updateTables("a/b", {"t1", "t2"}));
  ASSERT_TRUE(tables) << tables.failure().toString();
  ASSERT_EQ(server.requests().size(), 2U);
  // The target is compared in its encoded form, where %2F shows that the id stayed a single
  // segment.
  EXPECT_EQ(server.requests()[0].target.toStdString(), "/api/v1/pos/reservations/a%2Fb/status");
  EXPECT_EQ(test_support::compactBody(server.requests()[0]), R"({"status":"seated"})");
  EXPECT_EQ(server.requests()[1].target.toStdString(), "/api/v1/pos/reservations/a%2Fb/tables");
  EXPECT_EQ(test_support::compactBody(server.requests()[1]), R"({"tableIds":["t1","t2"]})");
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.reservations",
                      "reservation.updateStatus OK id=a/b → seated"),
            1U);
  EXPECT_EQ(log.count(core::LogLevel::fine, "cashier.reservations",
                      "reservation.updateTables OK id=a/b → [t1, t2]"),
            1U);

  server.clearRequests();
  // Percent-encoding leaves dots as they are, and a ".." segment means the parent path, so this id
  // cannot be escaped. The caller gets the same failure type as for an unreadable answer.
  EXPECT_NE(finish(reservations().updateStatus("..", "seated")).failureAs<UnknownFailure>(),
            nullptr);
  EXPECT_TRUE(server.requests().empty()) << "an id no path can hold is not sent";

  server.routePrefix("PATCH", api("/reservations/")).answer(PosAnswer::bytes(200, {}));
  EXPECT_NE(finish(reservations().updateStatus("r1", "no-show")).failureAs<UnknownFailure>(),
            nullptr);
  EXPECT_NE(finish(reservations().updateTables("r1", {})).failureAs<UnknownFailure>(), nullptr);
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.reservations", "updateStatus unexpected: "),
            2U)
      << "the refused id too";
  EXPECT_EQ(log.count(core::LogLevel::warning, "cashier.reservations", "updateTables unexpected: "),
            1U);
}

TEST_F(ReservationRepositoryTest, TheListsFailWithoutAClientAndAreKeyedByTheDatePassed) {
  {
    // The braces end this container before the one with a client is built.
    ProviderContainer offline(baseOverrides(nullptr));
    // The providers are read directly, without finish: with no client, the failure is already
    // there on the first read.
    for (const auto& failed : {offline.read(reservationsAllProvider),
                               offline.read(reservationsByDateProvider(clock.now()))}) {
      ASSERT_NE(failed.errorAs<NetworkFailure>(), nullptr);
      EXPECT_EQ(failed.errorAs<NetworkFailure>()->message(), "API klient hali tayyor emas");
    }
  }
  const core::DateTime day = core::DateTime::local(2026, 3, 5);
  server.route("GET", api("/reservations"))
      .answer(reservationsAnswer({reservationOf("r1", day, "12:00")}));
  ProviderContainer container(baseOverrides(client));
  const auto atMidnight = finish(container.readFuture(reservationsByDateProvider(day)));
  EXPECT_EQ(listed(atMidnight), "r1@2026-03-05/12:00");
  (void)finish(container.readFuture(reservationsByDateProvider(day.add(1h))));
  (void)finish(container.readFuture(reservationsByDateProvider(day)));
  // Three reads, at midnight, at 01:00 and at midnight again, make two requests. The key is the
  // full date and time even though the query carries only the day, and the third read reuses the
  // first member. Callers that want to share one list must pass the same time, such as midnight.
  EXPECT_EQ(server.requests().size(), 2U) << "another time of the day is another member";
}

// Every reservation change refreshes every list loaded and the floor plan's
// overlay; other events refresh none of them.
TEST_F(ReservationRepositoryTest, AReservationPushRefreshesEveryReservationView) {
  server.route("GET", api("/reservations")).answer(reservationsAnswer({}));
  auto ws = std::make_shared<WsClient>(server.wsUrl().toString().toStdString(), "till-1", timers);
  ws->connect();
  timers->advance(0ms);
  // The client's first frame at the server shows that the socket is up, which the pushes below
  // depend on.
  ASSERT_TRUE(server.waitForWsFrames(1));
  auto overrides = baseOverrides(client);
  // The container must use this very socket, since the test also listens on it to learn when an
  // event has arrived. The override has to be in the list before the container is built.
  overrides.push_back(wsClientProvider.overrideWithValue(ws));
  ProviderContainer container(overrides);
  // This read is what sets up the listener that reacts to pushes; nothing else in the test reads
  // it.
  container.read(reservationSyncListenerProvider);
  const core::DateTime today = midnightOf(clock.now());
  // Adding 30 hours lands well inside the next day even when a clock change makes the day 23 or 25
  // hours long, and midnightOf cuts it back to the start of that day.
  const core::DateTime tomorrow = midnightOf(today.add(30h));
  // The subscriptions are held to the end of the test, so every view still has a listener when the
  // push comes.
  std::vector<ProviderSubscription> views;
  views.push_back(container.listen(reservationsAllProvider, [](const auto&) {}));
  views.push_back(container.listen(reservationsByDateProvider(today), [](const auto&) {}));
  views.push_back(container.listen(reservationsByDateProvider(tomorrow), [](const auto&) {}));
  views.push_back(container.listen(tableReservationOverlayProvider, [](const auto&) {}));
  // Each view's GET: the window's, each date's, and the overlay's with no query.
  const auto asked = [&] {
    // The requests may arrive in any order, so the kinds are sorted before they are joined. The
    // first query pair is enough to tell the views apart, and ten characters keep only the day:
    // 2026-03-04T00:00:00.000 becomes 2026-03-04.
    std::vector<std::string> kinds;
    for (const auto& r : server.requests()) {
      kinds.push_back(r.query.isEmpty() ? "overlay"
                                        : r.query.front().first.toStdString() + "=" +
                                              r.query.front().second.left(10).toStdString());
    }
    std::sort(kinds.begin(), kinds.end());
    std::string text;
    for (const auto& k : kinds) text += (text.empty() ? "" : " ") + k;
    return text;
  };
  // Written in the order asked() sorts to: both dates, then "from", then "overlay".
  const std::string once = "date=" + dayText(today) + " date=" + dayText(tomorrow) +
                           " from=" + dayText(today.subtract(24h)) + " overlay";
  ASSERT_TRUE(server.waitForRequests(4));
  // A request seen by the server does not mean its answer has reached the container. Loading has
  // to end first, because the next step reads isLoading as the sign of a refresh.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return !container.read(reservationsAllProvider).isLoading() &&
           !container.read(reservationsByDateProvider(tomorrow)).isLoading();
  }));
  EXPECT_EQ(asked(), once);

  std::vector<std::string> delivered;
  // This second listener only shows when a pushed event has reached the client.
  StreamSubscription seen =
      ws->messages().listen([&](const core::WsMessage& m) { delivered.push_back(m.type); });
  server.pushType("table.statusChanged");
  ASSERT_TRUE(test_support::waitUntil([&] { return !delivered.empty(); }));
  // Proving that nothing happens needs care: posted events and pending provider work are run
  // first, so a refresh set off by the table event would already show as loading.
  test_support::runPostedEvents();
  container.flush();
  EXPECT_FALSE(container.read(reservationsAllProvider).isLoading());
  EXPECT_FALSE(container.read(reservationsByDateProvider(today)).isLoading());

  // With the log emptied, asked() shows only what the reservation event causes: one new request
  // from each view.
  server.clearRequests();
  server.pushType("reservation.deleted");
  ASSERT_TRUE(server.waitForRequests(4));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return !container.read(reservationsAllProvider).isLoading() &&
           !container.read(reservationsByDateProvider(today)).isLoading() &&
           !container.read(reservationsByDateProvider(tomorrow)).isLoading();
  }));
  EXPECT_EQ(asked(), once);
  ws->dispose();
}

}  // namespace
}  // namespace cashier::floor_test
