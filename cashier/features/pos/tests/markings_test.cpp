/*
 * Drives the markings client against a server double and judges it from outside: by the value a
 * check returns, the requests the double recorded, the log, and the entries that land in
 * queuedMarkings. Each test sets up routes first, then runs a call to its end with finish() and
 * only then reads the records. The last test differs, since it must look at the server while the
 * call is still pending. Server, log and queue belong to the fixture, so tests that loop over
 * cases empty what they count before each case.
 */
#include "cashier/features/pos/tests/menu_fixture.h"

#include <optional>
#include <string>

#include "cashier/features/pos/data/markings_repository.h"
#include "core/utils/json_text.h"
#include "test_support/json_instances.h"
#include "test_support/quiet_loop.h"

using namespace std::chrono_literals;

namespace cashier::menu_test {
namespace {

using Fault = PosAnswer::Fault;

// The log category counted in these tests, so that lines logged under other categories do not
// disturb the counts.
constexpr const char* kMarkings = "cashier.markings";

using MarkingsRepositoryTest = MenuTest;

// A check blocks a sale only on a clear answer from the server: "inSold" and "opened" map to their
// own results, and everything else gives ok. A 404 and an unreadable 200 pass silently, while a
// 503, a reset or a code that cannot form a path also leaves a warning.
TEST_F(MarkingsRepositoryTest, ACheckThatCannotBeMadePassesAndOnlyAnOutageIsLogged) {
  const struct {
    const char* name;
    std::string code;
    PosAnswer answer;
    // The path as it goes over the wire, so the encoding is checked too: " ab/c " is trimmed and
    // its slash becomes %2F, which keeps the code one segment.
    const char* target;  // null: no request
    MarkingCheck expected;
    const char* warning;  // null: nothing logged
  } cases[] = {
      {"sold, the code trimmed and one segment", " ab/c ",
       PosAnswer::jsonText(200, R"({"status":"inSold"})"), "/api/v1/pos/markings/code/ab%2Fc",
       MarkingCheck::alreadySold, nullptr},
      {"opened, the group separator encoded",
       "01046\x1d"
       "93x?",
       PosAnswer::jsonText(200, R"({"status":"opened"})"),
       "/api/v1/pos/markings/code/01046%1D93x%3F", MarkingCheck::opened, nullptr},
      {"free to sell", "c1", PosAnswer::jsonText(200, R"({"status":"available"})"),
       "/api/v1/pos/markings/code/c1", MarkingCheck::ok, nullptr},
      {"a status that is not text", "c1", PosAnswer::jsonText(200, R"({"status":5})"),
       "/api/v1/pos/markings/code/c1", MarkingCheck::ok, nullptr},
      {"a body that is not JSON", "c1", PosAnswer::bytes(200, "inSold"),
       "/api/v1/pos/markings/code/c1", MarkingCheck::ok, nullptr},
      {"unknown to the server", "c1", PosAnswer::jsonText(404, R"({"detail":"not found"})"),
       "/api/v1/pos/markings/code/c1", MarkingCheck::ok, nullptr},
      {"the server down", "c1", PosAnswer::jsonText(503, "null"), "/api/v1/pos/markings/code/c1",
       MarkingCheck::ok, "marking check failed (503)"},
      {"no answer at all", "c1", PosAnswer::failing(Fault::reset), "/api/v1/pos/markings/code/c1",
       MarkingCheck::ok, "marking check failed (null)"},
      {"a code that no path can hold", "..", PosAnswer::jsonText(200, R"({"status":"inSold"})"),
       nullptr, MarkingCheck::ok, "marking check failed: "},
      {"a blank code", " \t ", PosAnswer::jsonText(200, R"({"status":"inSold"})"), nullptr,
       MarkingCheck::ok, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the route of the previous case would still be there, and its requests would be
    // counted for this one.
    server.clearRoutes();
    server.clearRequests();
    // The prefix route answers whatever code follows, so a wrongly encoded one shows as a
    // differing target below. The two cases without a request are given "inSold", so a request
    // sent by mistake would also change the result.
    server.routePrefix("GET", api("/markings/code/")).answer(c.answer);
    // Made anew for each case, so the counts below start at zero.
    core::ScopedLogCapture caseLog;

    EXPECT_EQ(finish(markings().check(c.code)), c.expected);

    if (c.target == nullptr) {
      EXPECT_TRUE(server.requests().empty());
    } else {
      // Qt sends a GET again once after a reset.
      ASSERT_FALSE(server.requests().empty());
      for (const auto& request : server.requests()) EXPECT_EQ(request.target, c.target);
    }
    if (c.warning == nullptr) {
      EXPECT_EQ(caseLog.count(core::LogLevel::all, kMarkings), 0U);
    } else {
      // Exactly one warning per check, even where the reset made the request go out twice.
      EXPECT_EQ(caseLog.count(core::LogLevel::warning, kMarkings, c.warning), 1U);
    }
  }
}

TEST_F(MarkingsRepositoryTest, ReportsSendTheirBodiesAndFailuresAreOnlyLogged) {
  server.route("POST", api("/markings")).answer(PosAnswer::jsonText(201, "null"));
  server.route("PUT", api("/markings/status")).answer(PosAnswer::jsonText(200, "null"));

  // The literals are split after \x1d because a hex escape takes every hex digit that follows, and
  // would swallow the 93. Only the outer spaces are trimmed; the separator inside the code must
  // arrive.
  finish(
      markings().markSold(" ab\x1d"
                          "93 ",
                          "p1", "Suv"));
  finish(
      markings().release(" ab\x1d"
                         "93 "));
  finish(markings().markSold("  ", "p1", "Suv"));
  finish(markings().release(""));

  // Four calls were made, but the two with a blank code stop before the network.
  ASSERT_EQ(server.requests().size(), 2U) << "blank codes send nothing";
  const auto& sold = server.requests()[0];
  EXPECT_EQ(sold.method, "POST");
  // A sold report is an array holding one object, while a release is a bare object.
  EXPECT_EQ(
      sold.json().dump(),
      R"([{"markingCode":"ab\u001d93","productId":"p1","productName":"Suv","status":"inSold"}])");
  EXPECT_FALSE(sold.header("Idempotency-Key").isEmpty());
  const auto& released = server.requests()[1];
  EXPECT_EQ(released.method, "PUT");
  EXPECT_EQ(released.json().dump(), R"({"code":"ab\u001d93","status":"available"})");
  EXPECT_FALSE(released.header("Idempotency-Key").isEmpty());
  // Checked before the failing routes are set, as this log spans the whole test. The "null" bodies
  // show that a success needs no readable answer.
  EXPECT_EQ(log.count(core::LogLevel::all, kMarkings), 0U) << "answers are not examined";

  server.clearRoutes();
  server.route("POST", api("/markings")).answer(PosAnswer::jsonText(503, "null"));
  server.route("PUT", api("/markings/status")).answer(PosAnswer::failing(Fault::reset));
  finish(markings().markSold("c1", "p1", "Suv"));
  finish(markings().release("c2"));
  // The number in brackets is the HTTP status; "null" stands there when no answer came.
  EXPECT_EQ(log.count(core::LogLevel::warning, kMarkings, "markSold failed (503): c1"), 1U);
  EXPECT_EQ(log.count(core::LogLevel::warning, kMarkings, "release failed (null): c2"), 1U);
}

// A code sold while the server is away must not stay sellable there.
TEST_F(MarkingsRepositoryTest, ASoldReportTheNetworkLostIsQueuedUnderItsKey) {
  const struct {
    const char* name;
    PosAnswer answer;
    // True where the report may not have reached the server. A 409 is an answer, so sending the
    // same report again would gain nothing.
    bool queued;
  } cases[] = {
      {"the server down", PosAnswer::jsonText(503, "null"), true},
      {"no answer at all", PosAnswer::failing(Fault::reset), true},
      {"refused", PosAnswer::jsonText(409, R"({"detail":"sold already"})"), false},
      {"taken", PosAnswer::jsonText(201, "null"), false},
  };
  // Fixed before the first report, so that the employee and time stamped on a queued entry can be
  // compared exactly.
  client->setEmployeeId("e-5");
  clock.set(core::DateTime::local(2025, 3, 5, 12, 30, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.clearRoutes();
    server.clearRequests();
    queuedMarkings.clear();
    server.route("POST", api("/markings")).answer(c.answer);
    finish(markings().markSold(" c1 ", "p1", "Suv"));
    ASSERT_FALSE(server.requests().empty());
    if (!c.queued) {
      EXPECT_TRUE(queuedMarkings.empty());
      continue;
    }
    ASSERT_EQ(queuedMarkings.size(), 1U);
    const OutboxEntry& entry = queuedMarkings.front();
    // The entry is compared with the request really sent, not with literals, so the replay must
    // carry the same body and key as the first attempt.
    const PosRequest& sent = server.requests().front();
    EXPECT_EQ(entry.method, "POST");
    EXPECT_EQ(entry.path, "/markings");
    EXPECT_EQ(entry.bodyJson, sent.body.toStdString());
    EXPECT_EQ(entry.idempotencyKey, sent.header("Idempotency-Key").toStdString())
        << "the replay is the same report";
    EXPECT_FALSE(entry.headers.has_value());
    EXPECT_EQ(entry.createdAt, clock.now());
    EXPECT_EQ(entry.summary, "Marking sold (c1)");
    EXPECT_EQ(entry.serverDeviceId, "srv-1");
    EXPECT_EQ(entry.employeeId, "e-5");
  }
}

TEST_F(MarkingsRepositoryTest, ReleasesAllCodesOneAfterTheOther) {
  // The first answer is held back for a second on the fake timers, the second comes at once. Were
  // both releases sent together, the second would show before time moves.
  server.route("PUT", api("/markings/status"))
      .answer(PosAnswer::jsonText(200, "null").after(1s))
      .answer(PosAnswer::jsonText(200, "null"));

  // Started without waiting, since finish() would not return control while the first answer is
  // held.
  auto released = test_support::startTask(markings().releaseAll({"a", " ", "b"}));
  ASSERT_TRUE(server.waitForRequests(1));
  // Gives a second request sent too early the chance to arrive before the count is taken.
  ASSERT_TRUE(test_support::waitUntilQuiet());
  EXPECT_EQ(server.requests().size(), 1U) << "the second waits for the first answer";
  timers->advance(1s);
  ASSERT_TRUE(test_support::waitUntil([&] { return released->done; }));
  // Three codes make two requests, as the blank one in the middle is skipped.
  ASSERT_EQ(server.requests().size(), 2U);
  EXPECT_EQ(server.requests()[0].json()["code"], "a");
  EXPECT_EQ(server.requests()[1].json()["code"], "b");
}

}  // namespace
}  // namespace cashier::menu_test
