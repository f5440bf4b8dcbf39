// Which session events close the till's open shift.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cashier/features/shifts/domain/remote_session_closure.h"
#include "cashier/features/shifts/tests/shift_fixture.h"

namespace cashier {
namespace {

// Each row changes one condition of remoteSessionClosure around an open shift "s1". A closed event
// counts only when its session can be read, names that shift and already has the status closed. A
// deletion must agree twice: both `sessionId` and the id of the session inside must be "s1". A
// nullopt or empty open id matches nothing.
TEST(RemoteSessionClosure, ClosesOnlyTheOpenShiftThatTheEventNames) {
  const std::string open = sessionText(session("s1", "u1"));
  const std::string closed = sessionText(closedSession(session("s1", "u1")));
  // Differs from `closed` in its id, so the rows that use it fail on the id match alone and not on
  // the status.
  const std::string otherClosed = sessionText(closedSession(session("s9", "u2")));
  struct Case {
    const char* name;
    std::optional<std::string> openShiftId;
    const char* type;
    std::string payload;
    bool closes;
  };
  const Case cases[] = {
      {"closed", "s1", "session.closed", R"({"session":)" + closed + "}", true},
      {"closed, still reading open", "s1", "session.closed", R"({"session":)" + open + "}", false},
      {"closed, another shift", "s1", "session.closed", R"({"session":)" + otherClosed + "}",
       false},
      {"closed, unreadable", "s1", "session.closed", R"({"session":{"id":"s1","status":"closed"}})",
       false},
      {"closed, not an object", "s1", "session.closed", R"({"session":"s1"})", false},
      {"deleted", "s1", "session.deleted", R"({"sessionId":"s1","session":)" + open + "}", true},
      {"deleted, a session of another id", "s1", "session.deleted",
       R"({"sessionId":"s1","session":)" + otherClosed + "}", false},
      {"deleted, another id named", "s1", "session.deleted",
       R"({"sessionId":"s9","session":)" + open + "}", false},
      {"deleted, without the session", "s1", "session.deleted", R"({"sessionId":"s1"})", false},
      {"deleted, unreadable", "s1", "session.deleted",
       R"({"sessionId":"s1","session":{"id":"s1"}})", false},
      {"another event", "s1", "session.opened", R"({"session":)" + closed + "}", false},
      {"no open shift", std::nullopt, "session.closed", R"({"session":)" + closed + "}", false},
      {"an empty open shift id", "", "session.closed", R"({"session":)" + closed + "}", false},
      {"a payload that is not an object", "s1", "session.closed", "[1]", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result =
        remoteSessionClosure(c.openShiftId, nlohmann::ordered_json::parse(c.payload), c.type);
    // A mismatch here ends the whole test, so the rows after the failing one are not run; the
    // trace names the row.
    ASSERT_EQ(result.has_value(), c.closes);
    // Rows that expect no closure stop here, since the checks below dereference the optional.
    if (!result) continue;
    EXPECT_EQ(result->id, "s1");
    // The "deleted" row sends a session that still reads open, so the closed status there has to
    // be set by remoteSessionClosure and is not copied from the payload.
    EXPECT_EQ(result->status, core::ShiftStatus::closed);
    // Every other field as sent.
    EXPECT_EQ(result->shiftNumber, "Ns1");
    EXPECT_EQ(result->userId, "u1");
    EXPECT_EQ(result->beginningCash, 100000);
  }
}

}  // namespace
}  // namespace cashier
