// Which shift a sign-in leads to, from the branch's open sessions.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/features/shifts/domain/login_shift.h"
#include "cashier/features/shifts/domain/session_picks.h"
#include "cashier/features/shifts/domain/shift_totals_access.h"
#include "cashier/features/shifts/tests/shift_fixture.h"

namespace cashier {
namespace {

using core::Shift;
using Sessions = std::vector<Shift>;

// Turns a pick into text so that the tables can hold plain ids; "none" works as the marker because
// no session here has that id.
std::string idOf(const std::optional<Shift>& shift) {
  return shift ? shift->id : std::string("none");
}

// Stands in for the server's list. The result is captured by value, so the loader does not depend
// on the argument; the coroutine reads it through the closure, which must therefore outlive the
// task.
ActiveSessionsLoader answering(Result<Sessions> sessions) {
  return [sessions]() -> QCoro::Task<Result<Sessions>> { co_return sessions; };
}

// waitFor blocks until the task is done, which lets the tests check the outcome directly. The
// default user u1 is the one the session fixtures treat as "own".
LoginShiftOutcome resolved(const Sessions& sessions, const std::string& deviceId, bool isWaiter,
                           bool multiTill, const std::string& userId = "u1") {
  return QCoro::waitFor(resolveLoginShift(deviceId, answering(Result<Sessions>(sessions)), isWaiter,
                                          multiTill, userId));
}

TEST(PickOwnActive, TakesTheUsersFirstOpenSessionOrWithoutAUserTheLatestStarted) {
  const Shift early = session("s1", "u1", "till-1", 0);
  const Shift tie = session("s2", "u2", "till-2", 0);
  const Shift late = session("s3", "u3", "till-3", 30);
  // Starts last of all and belongs to u1, so it would win both by start time and by user if closed
  // sessions were not passed over.
  const Shift closedLater = closedSession(session("s4", "u1", "till-1", 90));
  struct Case {
    const char* name;
    Sessions sessions;
    // Switches the rule: with a user, the first open session of that user in list order; without
    // one, the latest started open session of anybody.
    std::optional<std::string> userId;
    const char* picked;
  };
  // s1 and s2 both start at 0, and the earlier one in the list is kept, since only a strictly
  // later start replaces it. With s3 at 30 in between, s3 wins and the following s2 does not take
  // over.
  const Case cases[] = {
      {"an empty list", {}, std::nullopt, "none"},
      {"equal starts: the first in list order", {early, tie}, std::nullopt, "s1"},
      {"a strictly later start replaces", {early, late, tie}, std::nullopt, "s3"},
      {"a closed later start does not", {early, closedLater}, std::nullopt, "s1"},
      {"only closed sessions", {closedSession(early), closedLater}, std::nullopt, "none"},
      {"the user's first open one", {closedLater, tie, early, session("s5", "u1")}, "u1", "s1"},
      {"the user's only session is closed", {closedLater, tie}, "u1", "none"},
      {"nobody else's", {tie, late}, "u1", "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(idOf(pickOwnActive(c.sessions, c.userId)), c.picked);
  }
}

TEST(PickDeviceActive, TakesTheFirstSessionStillOpenOnTheDevice) {
  // s1 is on the right till but closed, s2 is open on another, and s3 and s4 both qualify, so s3
  // is expected only if closed sessions are skipped and the first match wins.
  const Sessions sessions{closedSession(session("s1", "u1", "till-1")),
                          session("s2", "u2", "till-2"), session("s3", "u3", "till-1"),
                          session("s4", "u4", "till-1")};
  EXPECT_EQ(idOf(pickDeviceActive(sessions, "till-1")), "s3");
  EXPECT_EQ(idOf(pickDeviceActive(sessions, "till-9")), "none");
  EXPECT_EQ(idOf(pickDeviceActive({}, "till-1")), "none");
}

TEST(DecideCashierShiftLogin, TheFirstMatchingRowWins) {
  const Shift mine = session("own", "u1", "till-1");
  const Shift theirs = session("other", "u2", "till-1");
  const Shift branch = session("branch", "u3", "till-2");
  struct Case {
    const char* name;
    std::optional<Shift> device;
    bool multiTill;
    std::optional<Shift> branch;
    ShiftLoginAction action;
    const char* shift;
  };
  // An open shift on the device decides first, whatever the number of tills: one's own is entered,
  // another's is handed over. A closed one counts as none. After that, several tills lead to a new
  // shift even if the branch has one open, while a single till is pointed to the branch's open
  // shift.
  const Case cases[] = {
      {"own on the device", mine, false, branch, ShiftLoginAction::enterPos, "own"},
      {"another's on the device", theirs, true, branch, ShiftLoginAction::handover, "other"},
      {"another's, one till", theirs, false, std::nullopt, ShiftLoginAction::handover, "other"},
      {"none, several tills", std::nullopt, true, branch, ShiftLoginAction::openShiftModal, "none"},
      {"closed, several tills", closedSession(theirs), true, branch,
       ShiftLoginAction::openShiftModal, "none"},
      {"none, one till, no branch shift", std::nullopt, false, std::nullopt,
       ShiftLoginAction::openShiftModal, "none"},
      {"none, one till, the branch's closed", std::nullopt, false, closedSession(branch),
       ShiftLoginAction::openShiftModal, "none"},
      {"none, one till, the branch's open", std::nullopt, false, branch,
       ShiftLoginAction::branchShiftOpen, "branch"},
      {"closed, one till, the branch's open", closedSession(mine), false, branch,
       ShiftLoginAction::branchShiftOpen, "branch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The branch's shift comes before the device's here, the reverse of the table's order. Both
    // have the same type, so swapping them would compile and only give wrong decisions.
    const ShiftLoginDecision decision =
        decideCashierShiftLogin(c.branch, c.device, c.multiTill, "u1");
    EXPECT_EQ(decision.action, c.action);
    EXPECT_EQ(idOf(decision.shift), c.shift);
  }
}

TEST(ResolveLoginShift, SendsEachSignInWhereItsSessionsLead) {
  const Shift ownElsewhere = session("own", "u1", "till-2");
  const Shift onThisTill = session("here", "u2", "till-1");
  const Shift onAnotherTill = session("there", "u3", "till-3");
  // A session without a device. It must not be matched to a till whose own id is empty too, or an
  // unknown till would be offered a handover.
  const Shift undevicedOther = session("bare", "u2", "");
  // The two flags stand side by side in every row: first whether a waiter signs in, then whether
  // the branch has several tills.
  struct Case {
    const char* name;
    Sessions sessions;
    std::string deviceId;
    bool isWaiter;
    bool multiTill;
    LoginShiftAction action;
    const char* shift;
  };
  // The rows follow the order of the checks. One's own open session wins even on till-2 and behind
  // another's on till-1; then comes this till, then the branch. A waiter skips all that and joins
  // the latest started open session, here the one at 45, since the one at 90 is closed and his own
  // started at 0.
  const Case cases[] = {
      {"own open session anywhere wins",
       {onThisTill, ownElsewhere},
       "till-1",
       false,
       false,
       LoginShiftAction::enterPos,
       "own"},
      {"own session closed",
       {closedSession(ownElsewhere)},
       "till-1",
       false,
       true,
       LoginShiftAction::openShiftModal,
       "none"},
      {"another's on this till, several tills",
       {onAnotherTill, onThisTill},
       "till-1",
       false,
       true,
       LoginShiftAction::handover,
       "here"},
      {"another's on this till, one till",
       {onAnotherTill, onThisTill},
       "till-1",
       false,
       false,
       LoginShiftAction::handover,
       "here"},
      {"open on another till, one till",
       {closedSession(onThisTill), onAnotherTill, undevicedOther},
       "till-1",
       false,
       false,
       LoginShiftAction::branchShiftOpen,
       "there"},
      {"open on another till, several tills",
       {onAnotherTill},
       "till-1",
       false,
       true,
       LoginShiftAction::openShiftModal,
       "none"},
      {"no device id: no device rows",
       {undevicedOther},
       "",
       false,
       true,
       LoginShiftAction::openShiftModal,
       "none"},
      {"no device id, one till",
       {undevicedOther},
       "",
       false,
       false,
       LoginShiftAction::branchShiftOpen,
       "bare"},
      {"a waiter takes the latest started of anyone",
       {session("w-own", "u1", "till-1", 0), session("late", "u3", "till-3", 45),
        closedSession(session("later", "u4", "till-4", 90))},
       "till-1",
       true,
       true,
       LoginShiftAction::enterPos,
       "late"},
      {"a waiter with only closed sessions waits",
       {closedSession(onThisTill)},
       "till-1",
       true,
       false,
       LoginShiftAction::waiterWait,
       "none"},
      {"an empty list: a cashier opens a shift",
       {},
       "till-1",
       false,
       false,
       LoginShiftAction::openShiftModal,
       "none"},
      {"an empty list: a waiter waits",
       {},
       "till-1",
       true,
       true,
       LoginShiftAction::waiterWait,
       "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LoginShiftOutcome outcome = resolved(c.sessions, c.deviceId, c.isWaiter, c.multiTill);
    EXPECT_EQ(outcome.action, c.action);
    EXPECT_EQ(idOf(outcome.shift), c.shift);
    // Finding no shift is an ordinary outcome, even for an empty list; a failure is set only when
    // the look-up itself fails.
    EXPECT_EQ(outcome.failure, nullptr);
  }
}

TEST(ResolveLoginShift, AFailedLookUpIsTheErrorWithThatFailureWhateverTheRole) {
  const Result<Sessions> failed(NetworkFailure("Serverga ulanib bo'lmadi"));
  // Both roles are tried, because an unreachable server must not look like "no open shift", which
  // would send a cashier to open one and a waiter to wait.
  for (const bool isWaiter : {false, true}) {
    SCOPED_TRACE(isWaiter ? "waiter" : "cashier");
    const LoginShiftOutcome outcome =
        QCoro::waitFor(resolveLoginShift("till-1", answering(failed), isWaiter, false, "u1"));
    EXPECT_EQ(outcome.action, LoginShiftAction::error);
    // The loader's failure is handed on as the same shared object, so the caller keeps its type
    // and message.
    EXPECT_EQ(outcome.failure, failed.sharedFailure());
    EXPECT_EQ(outcome.shift, std::nullopt);
  }
}

TEST(CanViewShiftTotals, OnlyASignedInHolderOfTheRight) {
  core::User cashier;
  cashier.id = "u1";
  EXPECT_FALSE(canViewShiftTotals(std::nullopt));
  // This user has had no permissions assigned at all, which must count as not having the right.
  EXPECT_FALSE(canViewShiftTotals(cashier));
  // The granted name is only the beginning of the required one, so the check has to compare whole
  // names and not prefixes.
  cashier.permissions = std::vector<std::string>{"finance.sessions.view"};
  EXPECT_FALSE(canViewShiftTotals(cashier));
  cashier.permissions = std::vector<std::string>{"finance.sessions.view_totals"};
  EXPECT_TRUE(canViewShiftTotals(cashier));
}

}  // namespace
}  // namespace cashier
