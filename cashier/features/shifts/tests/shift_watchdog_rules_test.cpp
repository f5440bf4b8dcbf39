// The watchdog's pure rules: what a server's reset time and branch mean, what
// the current shift becomes after the server's sessions, which session events
// concern it, and which branch ids the till may keep.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ws/ws_payload_read.h"
#include "cashier/features/shifts/domain/shift_watchdog_rules.h"
#include "cashier/features/shifts/tests/shift_fixture.h"

namespace cashier {
namespace {

using Decision = DataResetDecision;

TEST(ShiftWatchdogRules, ResetTimesAndBranchIdsDecideAgainstWhatTheTillKnows) {
  const auto t1 = core::DateTime::utc(2025, 5, 1, 6, 30);
  // One microsecond later is enough to be a reset, so the comparison may not round to milliseconds
  // or seconds.
  const auto t2 = t1.add(std::chrono::microseconds(1));
  struct TimeCase {
    const char* name;
    std::optional<core::DateTime> server;
    std::optional<core::DateTime> stored;
    Decision expected;
  };
  // A reset needs both times and a server time strictly later than the stored one. With nothing
  // stored, a server time is a first sight, which wipes nothing. The local-time row holds the same
  // instant as t1 in another form, so the rule has to compare instants and not the written hour.
  const TimeCase times[] = {
      {"no server time", std::nullopt, t1, Decision::none},
      {"neither", std::nullopt, std::nullopt, Decision::none},
      {"first seen", t1, std::nullopt, Decision::firstSight},
      {"the same instant", t1, t1, Decision::none},
      {"the same instant as local time", t1.toLocal(), t1, Decision::none},
      {"a moment later", t2, t1, Decision::reset},
      {"earlier", t1, t2, Decision::none},
  };
  for (const auto& c : times) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decideDataReset(c.server, c.stored), c.expected);
  }
  struct BranchCase {
    const char* name;
    std::optional<std::string> server;
    std::optional<std::string> known;
    Decision expected;
  };
  // An empty id counts as a missing one on both sides: from the server it decides nothing, and as
  // the known id it makes "A" a first sight. A reset therefore takes two ids that are both present
  // and differ.
  const BranchCase branches[] = {
      {"no header", std::nullopt, "A", Decision::none},
      {"an empty header", "", "A", Decision::none},
      {"nothing known", "A", std::nullopt, Decision::firstSight},
      {"an empty known id", "A", "", Decision::firstSight},
      {"the same", "A", "A", Decision::none},
      {"another", "B", "A", Decision::reset},
  };
  for (const auto& c : branches) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decideServerBranch(c.server, c.known), c.expected);
  }
}

TEST(ShiftWatchdogRules, ABranchIdIsKeptOnlyAsShortPrintableText) {
  struct Case {
    const char* name;
    std::string raw;
    std::optional<std::string> kept;
  };
  // Blanks around the id are trimmed, but text that breaks a rule is refused whole and not
  // shortened: 128 characters pass, 129 give std::nullopt. The control-character literal is split
  // in two because \x would take the following B as another hex digit, and the NUL row passes its
  // length because the text would otherwise end at the NUL.
  const Case cases[] = {
      {"a uuid", "3f2b8c1e-9a4d-4e7f-b2c6-1d0e5a7f9b3c", "3f2b8c1e-9a4d-4e7f-b2c6-1d0e5a7f9b3c"},
      {"blanks around", "  b-7\t", "b-7"},
      {"128 characters", std::string(128, 'b'), std::string(128, 'b')},
      {"129 characters", std::string(129, 'b'), std::nullopt},
      {"300 characters", std::string(300, 'b'), std::nullopt},
      {"a line break inside", "A\r\nX-Evil: 1", std::nullopt},
      {"a control character",
       std::string("A\x01"
                   "B"),
       std::nullopt},
      {"a NUL", std::string("A\0B", 3), std::nullopt},
      {"not ASCII", "filial-\xc2\xa7", std::nullopt},
      {"blank", "   ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(acceptedBranchId(c.raw), c.kept);
  }
}

TEST(ShiftWatchdogRules, AfterTheServersSessionsTheShiftStaysMovesToItsSuccessorOrCloses) {
  const core::Shift current = session("s1", "u1", "till-1", 0);
  // Clearing the device id makes a shift whose empty id equals the empty id of a listed session.
  // The last row needs this to show that two empty ids are no match.
  core::Shift deviceless = current;
  deviceless.deviceId.clear();
  struct Case {
    const char* name;
    std::optional<core::Shift> current;
    std::vector<core::Shift> sessions;
    const char* expected;  // "none", "<id>" of an open successor, "<id> closed"
  };
  // "none" means the current shift is left as it is, not that there is none. A successor has to be
  // open, of the same employee and on the same device. Among several the latest start wins: of the
  // offsets -30, 30 and 10 it is s2 with 30, although it is neither first nor last in the list. If
  // nothing qualifies, the current shift itself comes back closed.
  const Case cases[] = {
      {"no current shift", std::nullopt, {}, "none"},
      {"a closed current shift", closedSession(current), {}, "none"},
      {"still open", current, {session("s1", "u1", "till-1", 0)}, "none"},
      {"listed, but closed", current, {closedSession(current)}, "s1 closed"},
      {"no session at all", current, {}, "s1 closed"},
      {"a successor",
       current,
       {session("s0", "u1", "till-1", -30), session("s2", "u1", "till-1", 30),
        session("s3", "u1", "till-1", 10)},
       "s2"},
      {"equal starts keep the first",
       current,
       {session("s2", "u1", "till-1", 30), session("s3", "u1", "till-1", 30)},
       "s2"},
      {"a closed successor does not count",
       current,
       {closedSession(session("s2", "u1", "till-1", 30))},
       "s1 closed"},
      {"another device", current, {session("s2", "u1", "till-2", 30)}, "s1 closed"},
      {"another employee", current, {session("s2", "u2", "till-1", 30)}, "s1 closed"},
      {"no device id is no device", deviceless, {session("s2", "u1", "", 30)}, "s1 closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto next = shiftAfterRevalidation(c.sessions, c.current);
    std::string got = "none";
    if (next) got = next->id + (next->status == core::ShiftStatus::closed ? " closed" : "");
    EXPECT_EQ(got, c.expected);
    // Undoing the status and comparing the whole shift catches a closing that also alters another
    // field. A successor is a different shift, so it is left out of this comparison.
    if (next && next->status == core::ShiftStatus::closed) {
      core::Shift reopened = *next;
      reopened.status = core::ShiftStatus::open;
      EXPECT_EQ(reopened, *c.current) << "every other field unchanged";
    }
  }
}

TEST(ShiftWatchdogRules, OnlyADeletionOfTheShiftOrAnotherOpeningOfItsEmployeeHereConcernsIt) {
  const core::Shift current = session("s1", "u1", "till-1");
  core::Shift deviceless = current;
  deviceless.deviceId.clear();
  // The one opening that must concern the shift is sent as a full session text, while most of the
  // refused ones spell out just the id, device and employee.
  const std::string successor = sessionText(session("s2", "u1", "till-1", 30));
  struct Case {
    const char* name;
    std::optional<core::Shift> current;
    const char* type;
    std::string payload;
    bool concerns;
  };
  // A deletion concerns the shift when its sessionId is the shift's own id. An opening concerns it
  // when the id is another one but employee and device are the same, and the device id isn't
  // empty. With no current shift, or a closed one, even a deletion naming s1 is ignored. Values of
  // the wrong type, such as the number 1 as an id or an array as the payload, give false and no
  // error.
  const Case cases[] = {
      {"deleted, this shift", current, "session.deleted", R"({"sessionId":"s1"})", true},
      {"deleted, another", current, "session.deleted", R"({"sessionId":"s9"})", false},
      {"deleted, an id that is no text", current, "session.deleted", R"({"sessionId":1})", false},
      {"opened, a successor here", current, "session.opened", R"({"session":)" + successor + "}",
       true},
      {"opened, this very shift", current, "session.opened",
       R"({"session":)" + sessionText(current) + "}", false},
      {"opened, another device", current, "session.opened",
       R"({"session":{"id":"s2","deviceId":"till-2","userId":"u1"}})", false},
      {"opened, another employee", current, "session.opened",
       R"({"session":{"id":"s2","deviceId":"till-1","userId":"u2"}})", false},
      {"opened, no session object", current, "session.opened", R"({"session":"s2"})", false},
      {"opened, without a device id", deviceless, "session.opened",
       R"({"session":{"id":"s2","deviceId":"","userId":"u1"}})", false},
      {"closed is the shell's", current, "session.closed",
       R"({"session":)" + sessionText(closedSession(current)) + "}", false},
      {"no current shift", std::nullopt, "session.deleted", R"({"sessionId":"s1"})", false},
      {"a closed current shift", closedSession(current), "session.deleted", R"({"sessionId":"s1"})",
       false},
      {"a payload that is no object", current, "session.deleted", R"(["s1"])", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each payload is parsed from its text, so the badly shaped rows reach the rule in the form
    // that parsing gives them.
    const auto payload = payloadOf(c.payload);
    EXPECT_EQ(sessionEventConcernsShift(c.current, payloadMap(payload), c.type), c.concerns);
  }
}

}  // namespace
}  // namespace cashier
