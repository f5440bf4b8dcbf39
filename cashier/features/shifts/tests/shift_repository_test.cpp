// The shift repository against the server double: what each call sends and
// how each answer reads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/network/api_client.h"
#include "cashier/features/pos/tests/pos_server_fixture.h"
#include "cashier/features/shifts/data/shift_repository.h"
#include "cashier/features/shifts/tests/shift_fixture.h"
#include "test_support/pos_request_reads.h"
#include "test_support/uuid_text.h"

namespace cashier {
namespace {

using Fault = PosAnswer::Fault;

// "ok", or the failure with the status and code that callers tell apart.
std::string failureText(const Failure& failure) {
  // Starts from the failure's own text and appends what it leaves out, so a 404 reads
  // "ApiFailure(Not here) status 404".
  std::string text = failure.toString();
  // A pointer dynamic_cast gives null for another type, so other failures keep their plain text
  // and no exception is thrown.
  if (const auto* api = dynamic_cast<const ApiFailure*>(&failure)) {
    text += " status " + std::to_string(api->statusCode());
  }
  if (const auto* conflict = dynamic_cast<const ConflictFailure*>(&failure)) {
    // A conflict may come without a code; it then reads "code none", so the text keeps one shape.
    text += " code " + conflict->code().value_or("none");
  }
  return text;
}

// Says only whether the call succeeded; a test that cares about the value checks it separately.
template <typename T>
std::string outcome(const Result<T>& result) {
  return result ? std::string("ok") : failureText(result.failure());
}

// Puts a ShiftRepository on the server double of the base fixture. The tests set an answer, run
// one call to its end with finish, then compare the outcome and the request the server recorded.
class ShiftRepositoryTest : public PosServerTest {
 protected:
  // The base set-up runs first, because the clock, client and timers used here are inherited. The
  // clock then stands at a fixed moment, which the bodies of open and close requests must repeat.
  void SetUp() override {
    PosServerTest::SetUp();
    clock.set(core::DateTime::local(2025, 5, 3, 14, 20, 5));
    repo = std::make_shared<ShiftRepository>(client, timers);
  }

  // Forgets earlier routes and requests before adding the new route, so in a loop of cases an
  // answer can't leak into the next case and request counts start from zero. Use it before the
  // call under test, not between the call and the checks on its request.
  void answer(const char* method, const char* path, PosAnswer given) {
    server.clearRoutes();
    server.clearRequests();
    server.route(method, api(path)).answer(std::move(given));
  }

  // "[ids]" of the listed sessions, or the failure.
  std::string listed() {
    const auto result = finish(repo->listActiveSessions());
    return result ? "[" + idsOf(result.value()) + "]" : outcome(result);
  }

  // The clock's moment as UTC ISO text, the form expected in openedAt and closedAt. It is read
  // when the check runs, so the clock must not move between the call and the check.
  std::string nowText() const { return clock.now().toUtc().toIso8601(); }

  std::shared_ptr<ShiftRepository> repo;
};

// An answer without content is an empty list, while content of the wrong shape is a failure: one
// bad element fails the whole list instead of being skipped.
TEST_F(ShiftRepositoryTest, TheActiveSessionsReadAsAListOrTheFailureOfTheAnswer) {
  const std::string two = sessionsText({session("s1", "u1"), session("s2", "u2")});
  const std::string missingStart = R"([{"id":"s3","shiftNumber":"3","userId":"u1"}])";
  // Made from a good session by swapping one value, so the type of beginningCash is the only thing
  // wrong with it.
  std::string wrongType = sessionText(session("s4", "u1"));
  const std::string cash = R"("beginningCash":100000.0)";
  // Guards the replacement below: with npos as its position, replace would throw out_of_range. It
  // also reports a change in how the number is written.
  ASSERT_NE(wrongType.find(cash), std::string::npos) << wrongType;
  wrongType.replace(wrongType.find(cash), cash.size(), R"("beginningCash":"lots")");
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a list", PosAnswer::jsonText(200, two), "[s1,s2]"},
      {"null", PosAnswer::bytes(200, "null", "application/json"), "[]"},
      {"no body", PosAnswer::bytes(200, ""), "[]"},
      {"not a list", PosAnswer::jsonText(200, R"({"sessions":[]})"),
       "UnknownFailure(the active sessions answer is not a list)"},
      {"an element that is not an object", PosAnswer::jsonText(200, "[7]"), "UnknownFailure("},
      {"a session without its start", PosAnswer::jsonText(200, missingStart), "UnknownFailure("},
      {"a key of the wrong type", PosAnswer::jsonText(200, "[" + wrongType + "]"),
       "UnknownFailure("},
      {"404", PosAnswer::jsonText(404, R"({"detail":"Not here"})"),
       "ApiFailure(Not here) status 404"},
      {"403", PosAnswer::jsonText(403, R"({"title":"No"})"), "AuthFailure(No)"},
      {"503", PosAnswer::jsonText(503, R"({"detail":"busy"})"), "NetworkFailure("},
      {"a reset", PosAnswer::failing(Fault::reset), "NetworkFailure("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer("GET", "/sessions/active", c.answer);
    const std::string got = listed();
    // Compares only as many characters as the expectation has, so "UnknownFailure(" accepts any
    // message inside. Short expectations still tell lists apart: "[s1]" cut to two characters is
    // "[s", not "[]".
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << got;
  }
}

// The user and the waiter are handled in different places: the waiter goes to the server in the
// query, while the user only chooses among the sessions that come back.
TEST_F(ShiftRepositoryTest, GetActiveAsksWithTheWaiterOnlyWhenGivenAndPicksFromTheAnswer) {
  const core::Shift early = session("s1", "u1", "till-1", 0);
  const core::Shift late = session("s2", "u2", "till-2", 30);
  struct Case {
    const char* name;
    std::vector<core::Shift> sessions;
    std::optional<std::string> userId;
    std::optional<std::string> waiterId;
    const char* picked;
  };
  // With a user given, only that user's open session will do: u1 gets s1 although s2 is later, and
  // gets none when s1 is closed, even with s2 still open. Without a user the latest open session
  // is picked.
  const Case cases[] = {
      {"anyone's latest", {early, late}, std::nullopt, std::nullopt, "s2"},
      {"a waiter's view", {early, late}, std::nullopt, "w1", "s2"},
      {"the user's own", {early, late}, "u1", std::nullopt, "s1"},
      {"the user's only session is closed", {closedSession(early), late}, "u1", "u1", "none"},
      {"only closed sessions",
       {closedSession(early), closedSession(late)},
       std::nullopt,
       std::nullopt,
       "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer("GET", "/sessions/active", PosAnswer::jsonText(200, sessionsText(c.sessions)));
    const auto result = finish(repo->getActive(c.userId, c.waiterId));
    ASSERT_TRUE(result) << outcome(result);
    // The result holds an optional: a successful call may still find no session, written here as
    // "none".
    EXPECT_EQ(result.value() ? result.value()->id : "none", c.picked);
    const auto asked = server.requests("GET", api("/sessions/active"));
    ASSERT_EQ(asked.size(), 1U);
    // Counts the parameters, so a user id slipping into the query would fail the cases that pass
    // one.
    EXPECT_EQ(asked[0].query.size(), c.waiterId ? 1 : 0);
    if (c.waiterId) {
      EXPECT_EQ(asked[0].queryValue("waiterId").toStdString(), *c.waiterId);
    }
  }
  // An answer that is not a list must fail here and not read as "no active shift".
  answer("GET", "/sessions/active", PosAnswer::jsonText(200, "{}"));
  // Fifteen is the length of "UnknownFailure(", so the message itself is left open.
  EXPECT_EQ(outcome(finish(repo->getActive("u1", std::nullopt))).substr(0, 15), "UnknownFailure(");
}

// The headers are extras to the list: one that can't be used leaves its field empty, and the
// sessions are still returned.
TEST_F(ShiftRepositoryTest, TheSnapshotReadsTheBranchAndResetHeadersLeniently) {
  const std::string list = sessionsText({session("s1", "u1")});
  struct Case {
    const char* name;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    std::optional<std::string> branchId;
    std::optional<core::DateTime> resetAt;
  };
  // The reset time is compared as a moment: 11:30 at +05:00 is 06:30 UTC, the same as the case
  // above it. Blanks around a branch are cut, and a branch that is blank, 300 characters long or
  // holds a control character counts as absent.
  const Case cases[] = {
      {"neither", {}, std::nullopt, std::nullopt},
      {"both",
       {{"x-server-branch-id", "b-7"}, {"x-data-reset-at", "2025-05-01T06:30:00Z"}},
       "b-7",
       core::DateTime::utc(2025, 5, 1, 6, 30)},
      {"a zone of its own and blanks around the branch",
       {{"X-Server-Branch-Id", " \tb-7 "}, {"x-data-reset-at", "2025-05-01T11:30:00+05:00"}},
       "b-7",
       core::DateTime::utc(2025, 5, 1, 6, 30)},
      {"a branch of blanks and an unreadable reset",
       {{"x-server-branch-id", "   "}, {"x-data-reset-at", "yesterday"}},
       std::nullopt,
       std::nullopt},
      {"a branch of 300 characters",
       {{"x-server-branch-id", QByteArray(300, 'b')}},
       std::nullopt,
       std::nullopt},
      {"a branch with a control character",
       {{"x-server-branch-id", "b-7\x7f"}},
       std::nullopt,
       std::nullopt},
      // On the wire the line break ends the header: what follows is a header of its own.
      {"a branch with a line break", {{"x-server-branch-id", "A\r\nX-Evil: 1"}}, "A", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PosAnswer given = PosAnswer::jsonText(200, list);
    // withHeader gives back the answer with the header added, so its result has to be assigned or
    // the header is lost.
    for (const auto& [name, value] : c.headers) given = given.withHeader(name, value);
    answer("GET", "/sessions/active", given);
    const auto result = finish(repo->fetchActiveSnapshot());
    ASSERT_TRUE(result) << outcome(result);
    EXPECT_EQ(idsOf(result.value().sessions), "s1");
    EXPECT_EQ(result.value().branchId, c.branchId);
    EXPECT_EQ(result.value().dataResetAt, c.resetAt);
    if (result.value().dataResetAt) {
      // Checked apart from the moment, because a reset time sent with another offset must also
      // come out in UTC.
      EXPECT_TRUE(result.value().dataResetAt->isUtc());
    }
  }
  // Leniency ends at the headers: a body that is not a list still fails the snapshot.
  answer("GET", "/sessions/active", PosAnswer::jsonText(200, R"({"id":"s1"})"));
  EXPECT_EQ(outcome(finish(repo->fetchActiveSnapshot())).substr(0, 15), "UnknownFailure(");
}

// The session may lie under "session" or be the body itself, and both must read as the same shift.
TEST_F(ShiftRepositoryTest, OpenShiftPostsTheFloatAndReadsTheSessionWhereverTheAnswerPutsIt) {
  core::Shift opened = session("s7", "u1");
  // The log line names the shift by this number, so it is set to a known value.
  opened.shiftNumber = "7";
  const std::string shift = sessionText(opened);
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  // A null "session" counts as missing, and the body is read as the session. That body is built by
  // cutting the last brace off the session's text and adding the null key. A "session" of another
  // type is not skipped this way: it fails, with the status 200 kept in the failure.
  const std::vector<Case> cases = {
      {"201 under \"session\"", PosAnswer::jsonText(201, R"({"session":)" + shift + "}"), "ok"},
      {"200, the bare session", PosAnswer::jsonText(200, shift), "ok"},
      {"200, a null \"session\" beside the session",
       PosAnswer::jsonText(200, shift.substr(0, shift.size() - 1) + R"(,"session":null})"), "ok"},
      {"200 without a body", PosAnswer::bytes(200, ""),
       "ApiFailure(Server javobida session yo'q) status 200"},
      {"200, \"session\" not an object", PosAnswer::jsonText(200, R"({"session":"s7"})"),
       "ApiFailure(Server javobida session yo'q) status 200"},
      {"200, a list", PosAnswer::jsonText(200, "[" + shift + "]"), "UnknownFailure("},
      {"409, a shift of the branch is open",
       PosAnswer::jsonText(409,
                           R"({"detail":"Filialda smena ochiq","code":"branch-session-open"})"),
       "ConflictFailure(Filialda smena ochiq) code branch-session-open"},
      {"503", PosAnswer::jsonText(503, "{}"), "NetworkFailure("},
  };
  // The log is not cleared between cases, so its count is compared with a running total: it
  // reaches 3 after the three successes and must stay there through the failures.
  std::size_t openings = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer("POST", "/sessions/open", c.answer);
    const auto result = finish(repo->openShift("u1", 150000));
    const std::string got = outcome(result);
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << got;
    if (result) {
      // Compares the whole shift, so the place of the session in the answer can't change what is
      // read.
      EXPECT_EQ(result.value(), opened);
      ++openings;
    }
    EXPECT_EQ(log.count(core::LogLevel::info, "cashier.shift", "Shift opened: 7"), openings);
    const auto posts = server.requests("POST", api("/sessions/open"));
    // Exactly one request for failures too: neither the 409 nor the 503 is repeated within the
    // call.
    ASSERT_EQ(posts.size(), 1U);
    // Compares the full body text, so an extra key fails as surely as a missing one. The whole
    // amount 150000 is written with its decimal, as 150000.0.
    EXPECT_EQ(test_support::compactBody(posts[0]),
              R"({"employeeId":"u1","openingCash":150000.0,"openedAt":")" + nowText() + R"("})");
    EXPECT_FALSE(posts[0].hasHeader("If-Match"));
    // The key must be sent and be a version 4 UUID; its value is random, so only its form can be
    // checked.
    EXPECT_TRUE(test_support::isUuidV4(posts[0].header("Idempotency-Key").toStdString()));
  }
}

// What was not given is left out of the body and not sent as null or false. The requests of the
// three closes are kept, to compare their keys at the end.
TEST_F(ShiftRepositoryTest, CloseShiftSendsOnlyTheKeysItWasGivenWithAKeyOfItsOwnEachTime) {
  core::Shift closed = closedSession(session("s7", "u1"));
  closed.shiftNumber = "7";
  // Set once before the loop and not through answer(), which would clear the requests that the key
  // check needs.
  server.routePrefix("POST", api("/sessions/"))
      .answer(PosAnswer::jsonText(200, sessionText(closed)));
  struct Case {
    const char* name;
    bool carry;
    std::optional<double> leftInDrawer;
    std::optional<std::string> notes;
    // The text expected after closedAt, with its leading comma, or empty when nothing follows.
    std::string rest;
  };
  // Zero left in the drawer is a value and is sent, unlike no value at all. Empty notes are
  // dropped, but notes with text keep their blanks, and the carry flag appears only when it is
  // true.
  const Case cases[] = {
      {"nothing more", false, std::nullopt, std::nullopt, ""},
      {"empty notes, nothing left", false, 0.0, "", R"(,"leftInDrawer":0.0)"},
      {"notes as typed, orders carried", true, 20000.5, "  kam  ",
       R"(,"notes":"  kam  ","carryUnclosedOrders":true,"leftInDrawer":20000.5)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = finish(repo->closeShift("s7", 98500, c.carry, c.leftInDrawer, c.notes));
    EXPECT_EQ(outcome(result), "ok");
    // back() is the request of this case, since earlier ones stay in the list.
    EXPECT_EQ(test_support::compactBody(server.requests().back()),
              R"({"actualCash":98500.0,"closedAt":")" + nowText() + R"(")" + c.rest + "}");
  }
  const auto posts = server.requests("POST", api("/sessions/s7/close"));
  ASSERT_EQ(posts.size(), 3U);
  std::vector<std::string> keys;
  for (const auto& post : posts) {
    EXPECT_FALSE(post.hasHeader("If-Match"));
    keys.push_back(post.header("Idempotency-Key").toStdString());
    EXPECT_TRUE(test_support::isUuidV4(keys.back())) << keys.back();
  }
  // The same shift is closed three times, yet the key changes: it belongs to the call and not to
  // the shift.
  EXPECT_NE(keys[0], keys[1]);
  EXPECT_NE(keys[1], keys[2]);
  // The answer carries no variance, and the log says null instead of showing a zero that would
  // look like a balanced drawer.
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.shift", "Shift closed: 7 variance=null"), 3U);
}

// The id is data and may hold a slash, which must not split the path into more segments.
TEST_F(ShiftRepositoryTest, CloseShiftSendsTheIdAsOneSegmentAndReadsTheClosedSession) {
  core::Shift closed = closedSession(session("a/b", "u1"));
  closed.shiftNumber = "7";
  // Negative on purpose, to show the sign and the decimal in the log line below.
  closed.variance = -1500;
  server.routePrefix("POST", api("/sessions/"))
      .answer(PosAnswer::jsonText(200, sessionText(closed)));
  const auto result = finish(repo->closeShift("a/b", 98500));
  ASSERT_TRUE(result) << outcome(result);
  EXPECT_EQ(result.value(), closed);
  ASSERT_EQ(server.requests().size(), 1U);
  // The slash of "a/b" arrives as %2F, so the server sees one segment between "sessions" and
  // "close".
  EXPECT_EQ(server.requests()[0].target.toStdString(), "/api/v1/pos/sessions/a%2Fb/close");
  EXPECT_EQ(log.count(core::LogLevel::info, "cashier.shift", "Shift closed: 7 variance=-1500.0"),
            1U);

  // No encoding keeps a dot segment from naming another resource: nothing is sent.
  EXPECT_EQ(outcome(finish(repo->closeShift("..", 1))).substr(0, 15), "UnknownFailure(");
  // Still the one request of the first close: the id ".." was refused before sending.
  EXPECT_EQ(server.requests().size(), 1U);

  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  // An empty close answer is a failure here, although an empty body reads as no sessions in the
  // active list: a close has to return the closed shift.
  const std::vector<Case> cases = {
      {"a null body", PosAnswer::bytes(200, "null", "application/json"),
       "ApiFailure(Server javobi bo'sh) status 200"},
      {"no body", PosAnswer::bytes(200, ""), "ApiFailure(Server javobi bo'sh) status 200"},
      {"not a session", PosAnswer::jsonText(200, R"({"ok":true})"), "UnknownFailure("},
      {"409", PosAnswer::jsonText(409, R"({"detail":"Yopilgan","code":"shift_closed"})"),
       "ConflictFailure(Yopilgan) code shift_closed"},
      {"a reset", PosAnswer::failing(Fault::reset), "NetworkFailure("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Also replaces the prefix route set above, so this case's answer is the one given.
    answer("POST", "/sessions/s7/close", c.answer);
    const std::string got = outcome(finish(repo->closeShift("s7", 1)));
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << got;
  }
}

// "None" is an ordinary answer here, so bodies that are not objects are accepted as that. An
// object is taken as a session and has to read as one.
TEST_F(ShiftRepositoryTest, TheLastClosedShiftIsAnObjectAndAnyOtherBodyMeansNone) {
  core::Shift closed = closedSession(session("s6", "u1"));
  struct Case {
    const char* name;
    PosAnswer answer;
    std::string expected;
  };
  // A list means none even with a closed session inside it. The object with only an id lacks the
  // required keys and fails, and a 404 stays a failure and is not turned into "none".
  const std::vector<Case> cases = {
      {"an object", PosAnswer::jsonText(200, sessionText(closed)), "s6"},
      {"an empty body", PosAnswer::bytes(200, ""), "none"},
      {"null", PosAnswer::bytes(200, "null", "application/json"), "none"},
      {"a list", PosAnswer::jsonText(200, "[" + sessionText(closed) + "]"), "none"},
      {"an object that is no session", PosAnswer::jsonText(200, R"({"id":"s6"})"),
       "UnknownFailure("},
      {"404", PosAnswer::jsonText(404, R"({"detail":"Yo'q"})"), "ApiFailure(Yo'q) status 404"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer("GET", "/sessions/last-closed", c.answer);
    const auto result = finish(repo->getLastClosedForDevice());
    // Folds three endings into one text: the id of a shift, "none" for a success without one, or
    // the failure.
    const std::string got =
        result ? (result.value() ? result.value()->id : "none") : outcome(result);
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << got;
    ASSERT_EQ(server.requests().size(), 1U);
    // The request carries no query, so nothing about the device is sent there.
    EXPECT_TRUE(server.requests()[0].query.empty());
  }
}

}  // namespace
}  // namespace cashier
