// The shift watchdog's revalidation runs against the server double: what a
// snapshot of the open sessions with its branch and reset headers does to
// the current shift and the till's working state, and runs that overlap a
// newer run, a reset or a change of shift.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QFuture>

#include "cashier/core/utils/preferences.h"
#include "cashier/features/shifts/data/data_reset_epoch_store.h"
#include "cashier/features/shifts/data/server_branch_store.h"
#include "cashier/features/shifts/tests/shift_fixture.h"
#include "cashier/features/shifts/tests/shift_watchdog_fixture.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Notice = ShiftWatchdogNotice;

// Both shifts belong to u1 on till-1 and differ in id and start, which makes the second a valid
// successor of the first. They have to stay above kSnapshotCases, which copies them: objects in
// one file are initialized from top to bottom.
const core::Shift kCurrent = session("s1", "u1", "till-1", 0);
const core::Shift kSuccessor = session("s2", "u1", "till-1", 30);

// Checks that the save has finished, not the bool it gives.
void saved(const QFuture<bool>& save) {
  EXPECT_TRUE(test_support::waitUntil([&] { return save.isFinished(); }));
}

// "none", the id of an open shift, or "<id> closed".
std::string shiftText(const std::optional<core::Shift>& shift) {
  if (!shift) return "none";
  return shift->id + (shift->status == core::ShiftStatus::closed ? " closed" : "");
}

// The defaults describe a run that finds shift s1 still open and changes nothing, so a row names
// just what differs from that. Designated initializers must follow the order of declaration, so a
// new field's place here decides where the rows may name it.
struct SnapshotCase {
  const char* name;
  Snapshot snapshot;
  std::optional<PosAnswer> failure = std::nullopt;  // instead of the snapshot
  std::optional<std::string> storedBranch = std::nullopt;
  std::optional<core::DateTime> storedReset = std::nullopt;
  // An empty text stands for a connection that names no branch yet.
  std::string connectionBranch = "b-1";
  bool signedIn = true;

  // From here on the fields are expectations; those above set the scene.
  Revalidation outcome = Revalidation::decided;
  const char* shiftAfter = "s1";
  std::optional<Notice> notice = std::nullopt;
  bool wiped = false;  // the order, the outbox and the user gone
  std::optional<std::string> branchAfter = std::nullopt;
  std::optional<core::DateTime> resetAfter = std::nullopt;
  std::string connectionAfter = "b-1";
  bool staffFetched = false;
};

class WatchdogSnapshotTest : public WatchdogTest,
                             public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(WatchdogSnapshotTest, DecidesTheShiftAndTheTillsStateFromTheSnapshot) {
  const SnapshotCase& c = GetParam();
  // The triggers stay unwired, so the revalidation under test is the one that run() starts below.
  start(serverConnection(c.connectionBranch), false);
  remember(c.storedBranch, c.storedReset);
  if (c.signedIn) {
    signIn("u1", kCurrent);
  } else {
    setShift(kCurrent);
  }
  attachOrder("o1");
  enqueue("1");
  // The first employees request has to be in before the run. The checks at the end take 1 as the
  // starting count and read a second request as a refetch.
  ASSERT_TRUE(test_support::waitUntil([&] { return asked("GET", "/employees") == 1; }));
  if (c.failure) {
    server.route("GET", api("/sessions/active")).answer(*c.failure);
  } else {
    serve(c.snapshot);
  }

  EXPECT_EQ(run(), c.outcome);
  EXPECT_EQ(shiftText(shift()), c.shiftAfter);
  EXPECT_EQ(notice(), c.notice);
  // A wipe takes order, outbox and user together, so one flag drives all three checks. The user
  // also depends on signedIn, since a case without a sign-in has none to lose.
  EXPECT_EQ(orderId().has_value(), !c.wiped);
  EXPECT_EQ(outboxSize(), c.wiped ? 0U : 1U);
  EXPECT_EQ(user().has_value(), c.signedIn && !c.wiped);
  EXPECT_EQ(storedBranch(), c.branchAfter);
  EXPECT_EQ(storedReset(), c.resetAfter);
  ASSERT_TRUE(connection());
  EXPECT_EQ(connection()->branchId, c.connectionAfter);
  if (c.staffFetched) {
    EXPECT_TRUE(test_support::waitUntil([&] { return asked("GET", "/employees") == 2; }));
  } else {
    // Settling first gives an unwanted second request the time to arrive. Without it the count
    // could still be 1 just because it was read too early.
    settle();
    EXPECT_EQ(asked("GET", "/employees"), 1U);
  }
}

// The known branch is the stored one, or the connection's when none is stored: with b-1 in either
// place, b-2 resets the till. With neither, b-7 is adopted without a wipe, though the staff is
// fetched again. A branch change outranks a reset time in the notice, yet the new time is stored,
// 06:35 in the row that brings both. A reset time seen for the first time is stored, and the run
// goes on to judge the shift.
const SnapshotCase kSnapshotCases[] = {
    {.name = "still_open", .snapshot = {.sessions = {kCurrent}}},
    {.name = "unavailable",
     .snapshot = {},
     .failure = PosAnswer::jsonText(503, R"({"detail":"busy"})"),
     .outcome = Revalidation::unknown},
    {.name = "a_connection_reset",
     .snapshot = {},
     .failure = PosAnswer::failing(PosAnswer::Fault::reset),
     .outcome = Revalidation::unknown},
    {.name = "a_newer_shift_of_the_employee_here",
     .snapshot = {.sessions = {kSuccessor}},
     .shiftAfter = "s2",
     .notice = Notice::shiftResumed},
    {.name = "closed_elsewhere_keeps_the_cart",
     .snapshot = {.sessions = {session("s9", "u2", "till-2")}},
     .shiftAfter = "s1 closed",
     .notice = Notice::shiftClosed},
    {.name = "the_same_reset_time",
     .snapshot = {.sessions = {kCurrent}, .resetAt = resetText()},
     .storedReset = resetTime(),
     .resetAfter = resetTime()},
    {.name = "a_later_reset",
     .snapshot = {.sessions = {kCurrent}, .resetAt = resetText(5)},
     .storedReset = resetTime(),
     .shiftAfter = "none",
     .notice = Notice::dataReset,
     .wiped = true,
     .resetAfter = resetTime(5)},
    {.name = "a_reset_time_seen_first_only_stored",
     .snapshot = {.sessions = {}, .resetAt = resetText()},
     .shiftAfter = "s1 closed",
     .notice = Notice::shiftClosed,
     .resetAfter = resetTime()},
    {.name = "a_reset_with_nobody_signed_in",
     .snapshot = {.sessions = {kCurrent}, .resetAt = resetText(5)},
     .storedReset = resetTime(),
     .signedIn = false,
     .shiftAfter = "none",
     .wiped = true,
     .resetAfter = resetTime(5)},
    {.name = "another_branch",
     .snapshot = {.sessions = {kCurrent}, .branchId = "b-2"},
     .storedBranch = "b-1",
     .shiftAfter = "none",
     .notice = Notice::branchChanged,
     .wiped = true,
     .branchAfter = "b-2",
     .connectionAfter = "b-2",
     .staffFetched = true},
    {.name = "another_branch_than_the_connection_names",
     .snapshot = {.sessions = {kCurrent}, .branchId = "b-2"},
     .shiftAfter = "none",
     .notice = Notice::branchChanged,
     .wiped = true,
     .branchAfter = "b-2",
     .connectionAfter = "b-2",
     .staffFetched = true},
    {.name = "another_branch_with_a_new_reset_stores_it",
     .snapshot = {.sessions = {kCurrent}, .branchId = "b-2", .resetAt = resetText(5)},
     .storedBranch = "b-1",
     .storedReset = resetTime(),
     .shiftAfter = "none",
     .notice = Notice::branchChanged,
     .wiped = true,
     .branchAfter = "b-2",
     .resetAfter = resetTime(5),
     .connectionAfter = "b-2",
     .staffFetched = true},
    {.name = "another_branch_with_the_known_reset",
     .snapshot = {.sessions = {kCurrent}, .branchId = "b-2", .resetAt = resetText()},
     .storedBranch = "b-1",
     .storedReset = resetTime(),
     .shiftAfter = "none",
     .notice = Notice::branchChanged,
     .wiped = true,
     .branchAfter = "b-2",
     .resetAfter = resetTime(),
     .connectionAfter = "b-2",
     .staffFetched = true},
    {.name = "no_branch_header",
     .snapshot = {.sessions = {kCurrent}},
     .storedBranch = "b-1",
     .branchAfter = "b-1"},
    {.name = "the_connections_branch_is_stored_on_first_sight",
     .snapshot = {.sessions = {kCurrent}, .branchId = "b-1"},
     .branchAfter = "b-1"},
    {.name = "a_first_branch_is_adopted_without_a_reset",
     .snapshot = {.sessions = {kCurrent}, .branchId = "b-7"},
     .connectionBranch = "",
     .branchAfter = "b-7",
     .connectionAfter = "b-7",
     .staffFetched = true},
    {.name = "a_branch_header_of_300_characters_is_no_branch",
     .snapshot = {.sessions = {kCurrent}, .branchId = std::string(300, 'b')},
     .storedBranch = "b-1",
     .branchAfter = "b-1"},
    {.name = "a_branch_header_with_a_control_character_is_no_branch",
     .snapshot = {.sessions = {kCurrent}, .branchId = "b-2\x01"},
     .storedBranch = "b-1",
     .branchAfter = "b-1"},
};

// The row names become part of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Snapshots, WatchdogSnapshotTest, ::testing::ValuesIn(kSnapshotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The runs share one container, and each starts from what the one before left: s1 moves on to s2,
// s2 is closed, then the branch changes, and last the server is unavailable. The order of the runs
// therefore decides which ids the messages name.
TEST_F(WatchdogTest, EachDecisionIsLoggedInTheWordsTheOperatorsKnow) {
  start(std::nullopt, false);
  signIn("u1", kCurrent);
  serve({.sessions = {kSuccessor}});
  EXPECT_EQ(run(), Revalidation::decided);
  serve({.sessions = {}});
  EXPECT_EQ(run(), Revalidation::decided);
  // Nothing was stored before, so b-2 is compared with the connection's b-1. The same answer
  // brings the till's first reset time, and this one run leads to both the branch message and the
  // reset message.
  serve({.sessions = {}, .branchId = "b-2", .resetAt = resetText()});
  EXPECT_EQ(run(), Revalidation::decided);
  server.route("GET", api("/sessions/active"))
      .answer(PosAnswer::jsonText(503, R"({"detail":"busy"})"));
  EXPECT_EQ(run(), Revalidation::unknown);
  const char* kLogger = "cashier.shift_watchdog";
  EXPECT_EQ(log.count(core::LogLevel::warning, kLogger,
                      "smena Ns1 (s1) serverda yo'q — shu qurilma/xodimning ochiq smenasi Ns2 (s2) "
                      "davom ettiriladi"),
            1U);
  EXPECT_EQ(log.count(core::LogLevel::warning, kLogger,
                      "smena Ns2 (s2) serverda endi ochiq emas — darvoza ko'rsatiladi (savat "
                      "saqlanadi)"),
            1U);
  EXPECT_EQ(log.count(core::LogLevel::warning, kLogger,
                      "LAN server filiali almashdi (b-2) — kassir savat, navbat, smena va xodimni "
                      "tashlaydi"),
            1U);
  // The branch's first reset time is new to the till: the reset carries it.
  EXPECT_EQ(log.count(core::LogLevel::warning, kLogger,
                      "bulutda ma'lumotlar tozalandi (2025-05-01 06:30:00.000Z) — kassir savat, "
                      "navbat va smenani tashlaydi, qayta kirish kerak"),
            1U);
  // A run that could decide nothing is logged at the fine level, while the decisions above are
  // warnings.
  EXPECT_EQ(log.count(core::LogLevel::fine, kLogger, "shift re-validation skipped (unknown): "),
            1U);
  EXPECT_EQ(storedReset(), resetTime());
}

TEST_F(WatchdogTest, WithoutAServerNothingIsAskedAndNothingCounted) {
  startUnconnected();
  EXPECT_EQ(run(), Revalidation::unknown);
  // The run gives up before it is counted, so the generation stays at 0 and not 1.
  EXPECT_EQ(watchdog().generation(), 0);
}

TEST_F(WatchdogTest, AnAnswerThatANewerRunOvertookIsDroppedWhateverItSays) {
  start(std::nullopt, false);
  remember("b-1", resetTime());
  signIn("u1", kCurrent);
  // The first request gets the answer held back for 5 s, the second one is answered at once. The
  // late answer would both close the shift and reset the till, so if either part were applied the
  // checks below would show it.
  server.route("GET", api("/sessions/active"))
      .answer(snapshotAnswer({.sessions = {}, .resetAt = resetText(5), .delay = 5s}))
      .answer(snapshotAnswer({.sessions = {kCurrent}}));
  auto first = test_support::startTask(watchdog().check());
  // The second run may start only after the first request has arrived; otherwise the two could get
  // each other's answers.
  ASSERT_TRUE(test_support::waitUntil([&] { return snapshotsAsked() == 1; }));
  EXPECT_EQ(run(), Revalidation::decided);
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return first->done; }));
  EXPECT_EQ(*first->value, Revalidation::superseded);
  EXPECT_EQ(shiftText(shift()), "s1") << "the late answer listed no open shift";
  EXPECT_TRUE(user().has_value()) << "nor was its reset applied";
  EXPECT_EQ(storedReset(), resetTime());
  EXPECT_EQ(notice(), std::nullopt);
  // Two runs and no reset make 2. The first run was number 1, and it finds a newer number when its
  // answer comes.
  EXPECT_EQ(watchdog().generation(), 2);
}

TEST_F(WatchdogTest, ARunWaitingForItsAnswerChangesNothingAfterTheShiftOrTheUserChanged) {
  struct Case {
    const char* name;
    std::function<void(WatchdogTest&)> meanwhile;
    const char* shiftAfter;
  };
  // Both rows act through setShift while the answer is still held back. If the run went ahead
  // regardless, the shift would become s2 and a notice would appear.
  const Case cases[] = {
      {"signed out", [](WatchdogTest& t) { t.setShift(std::nullopt); }, "none"},
      {"another shift", [](WatchdogTest& t) { t.setShift(session("s5", "u1", "till-1", 60)); },
       "s5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(std::nullopt, false);
    signIn("u1", kCurrent);
    // The request log belongs to the double, which outlives the container. Emptying it lets the
    // wait for one snapshot request mean this run's own.
    server.clearRequests();
    serve({.sessions = {kSuccessor}, .delay = 5s});
    auto waiting = test_support::startTask(watchdog().check());
    ASSERT_TRUE(test_support::waitUntil([&] { return snapshotsAsked() == 1; }));
    c.meanwhile(*this);
    timers->advance(5s);
    // The task's value is read only after it is done, which is why this wait is an ASSERT.
    ASSERT_TRUE(test_support::waitUntil([&] { return waiting->done; }));
    EXPECT_EQ(*waiting->value, Revalidation::superseded);
    EXPECT_EQ(shiftText(shift()), c.shiftAfter);
    EXPECT_EQ(notice(), std::nullopt);
    // Gives the next case a new container and preferences of its own.
    restart();
  }
}

TEST_F(WatchdogTest, AResetDuringAWaitingRunLeavesTheStateAsTheResetLeftIt) {
  start(std::nullopt, false);
  // With 06:30 stored, both the event's 06:35 and the late answer's 06:40 would count as new
  // resets. The time found at the end tells which of them was applied.
  remember("b-1", resetTime());
  signIn("u1", kCurrent);
  attachOrder("o1");
  serve({.sessions = {kSuccessor}, .resetAt = resetText(10), .delay = 5s});
  auto waiting = test_support::startTask(watchdog().check());
  ASSERT_TRUE(test_support::waitUntil([&] { return snapshotsAsked() == 1; }));
  // The reset is run to its end while the snapshot is still waiting, so the late answer meets a
  // till that is already wiped.
  finish(watchdog().onResetEvent(resetTime(5), std::nullopt));
  ASSERT_EQ(notice(), Notice::dataReset);
  // Clearing the reset's own notice makes any notice found at the end the work of the late answer.
  watchdog().clear();
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return waiting->done; }));
  EXPECT_EQ(*waiting->value, Revalidation::superseded);
  EXPECT_EQ(shift(), std::nullopt) << "the successor the late answer named";
  EXPECT_EQ(user(), std::nullopt);
  EXPECT_EQ(orderId(), std::nullopt);
  EXPECT_EQ(notice(), std::nullopt);
  EXPECT_EQ(storedReset(), resetTime(5)) << "the late answer's reset time";
}

TEST_F(WatchdogTest, TenantResetsAreAppliedOnceAndABranchOfTheirsIsAdopted) {
  struct Case {
    const char* name;
    std::optional<core::DateTime> at;
    std::optional<std::string> branchId;
    bool resets;
    std::optional<Notice> notice;
    std::optional<core::DateTime> resetAfter;
    std::optional<std::string> branchAfter;
  };
  // The till has 06:30 stored. An event at 06:25 or 06:30 is dropped, so a repeated event wipes
  // nothing twice, while 06:35 is applied and stored. An event without a time can't be compared:
  // it is applied and leaves 06:30 in place. An empty branch counts as no branch, so the notice is
  // dataReset and not branchChanged.
  const Case cases[] = {
      {"older than the last one", resetTime(-5), std::nullopt, false, std::nullopt, resetTime(),
       std::nullopt},
      {"the same as the last one", resetTime(), std::nullopt, false, std::nullopt, resetTime(),
       std::nullopt},
      {"later", resetTime(5), std::nullopt, true, Notice::dataReset, resetTime(5), std::nullopt},
      {"without a time", std::nullopt, std::nullopt, true, Notice::dataReset, resetTime(),
       std::nullopt},
      {"with a branch", resetTime(5), "b-2", true, Notice::branchChanged, resetTime(5), "b-2"},
      {"with an empty branch", resetTime(5), "", true, Notice::dataReset, resetTime(5),
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(std::nullopt, false);
    // No branch is stored, so a branch found afterwards can only come from the event.
    remember(std::nullopt, resetTime());
    signIn("u1", kCurrent);
    enqueue("1");
    finish(watchdog().onResetEvent(c.at, c.branchId));
    EXPECT_EQ(user().has_value(), !c.resets);
    EXPECT_EQ(shift().has_value(), !c.resets);
    EXPECT_EQ(outboxSize(), c.resets ? 0U : 1U);
    EXPECT_EQ(notice(), c.notice);
    EXPECT_EQ(storedReset(), c.resetAfter);
    EXPECT_EQ(storedBranch(), c.branchAfter);
    // The saved connection takes over an adopted branch; otherwise it keeps b-1, the default of
    // serverConnection.
    EXPECT_EQ(connection()->branchId, c.branchAfter.value_or("b-1"));
    restart();
  }
}

TEST_F(WatchdogTest, TheResetTimeReadsBackLenientlyInUtcAndUnreadableTextAsNone) {
  struct Case {
    const char* name;
    const char* stored;
    std::optional<core::DateTime> read;
  };
  // The offset row is the same instant as the first one: 11:30 at +05:00 is 06:30 UTC. Blanks
  // around the text and a missing seconds part are accepted too. Text that is no time reads as
  // nothing stored, which the rules take as a first sight and not as a reset.
  const Case cases[] = {
      {"as written", "2025-05-01T06:30:00.000Z", resetTime()},
      {"with an offset", "2025-05-01T11:30:00+05:00", resetTime()},
      {"with blanks", " 2025-05-01 06:30Z ", resetTime()},
      {"not a time", "yesterday", std::nullopt},
      {"empty", "", std::nullopt},
  };
  // One store serves every row, so each read has to take the text saved last and not one kept from
  // before.
  const PrefsDataResetEpochStore store(preferences);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The text goes in under the store's key directly, because the writer would put out its own
    // format.
    saved(preferences->setString(std::string(PrefsDataResetEpochStore::kKey), c.stored));
    EXPECT_EQ(store.read(), c.read);
  }
  PrefsDataResetEpochStore writer(preferences);
  // A local time is written on purpose. The text must still end in Z, and reading it back must
  // give the same instant in UTC, so what is stored doesn't depend on the till's time zone.
  finish(writer.write(core::DateTime::local(2025, 5, 1, 9, 30).toLocal()));
  const auto written = preferences->getString(PrefsDataResetEpochStore::kKey);
  ASSERT_TRUE(written);
  EXPECT_TRUE(written->ends_with("Z")) << *written;
  EXPECT_EQ(store.read(), core::DateTime::local(2025, 5, 1, 9, 30).toUtc());
}

}  // namespace
}  // namespace cashier
