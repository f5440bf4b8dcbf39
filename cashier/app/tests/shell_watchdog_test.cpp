// The shell with the real shift watchdog over the server double: its notices
// shown once, and a session closed elsewhere applied once.
#include <gtest/gtest.h>

#include <QLabel>
#include <chrono>
#include <string>

#include "cashier/app/app_shell.h"
#include "cashier/app/tests/shell_events.h"
#include "cashier/app/tests/shell_till.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/shifts/application/shift_watchdog.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using core::UserRole;

const QString kBranchChanged = QStringLiteral(
    "The server was switched to another branch. The shift and cart were cleared. Please sign in "
    "again.");
const QString kShiftClosed = QString::fromUtf8(
    "The shift is closed — the sale was not recorded. The cart is kept: open a shift and "
    "continue.");

// Empty when no bar is shown, so the tests use it both to wait for a text and to wait for the bar
// to go.
QString barText(ShellTill& till) {
  QWidget* bar = till.navigator.messageBars().current();
  auto* label = bar ? bar->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QString();
}

// Lets a tick of the watchdog's timer run, and waits for its run to start.
void tick(ShellTill& till) {
  // Read before the clock moves: a run that starts during the advance would otherwise already be
  // counted, and the wait below would never see a rise.
  const int64_t before = watchdogGeneration(till);
  till.timers->advance(30s);
  ASSERT_TRUE(test_support::waitUntil([&] { return watchdogGeneration(till) > before; }));
  till.settle();
}

TEST(ShellWatchdog, ABranchChangeShowsItsNoticeOnceAndSignsOut) {
  test_support::TempDir dir;
  ShellTill till({.overrides = filesIn(dir.path())});
  till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
  // Set after the sign-in, so that the till enters on its own branch first. The session is
  // unchanged; what differs is the header, which says "b-2" while the till was configured with
  // "b-1".
  till.route("GET", "/sessions/active")
      .answer(sessionsAnswer({openShift("s1", "u1")}).withHeader("x-server-branch-id", "b-2"));

  till.timers->advance(30s);
  ASSERT_TRUE(test_support::waitUntil([&] { return barText(till) == kBranchChanged; }));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.onLoginScreen(); }));
  EXPECT_EQ(till.readUser(), std::nullopt);
  EXPECT_EQ(till.readShift(), std::nullopt);
  EXPECT_EQ(watchdogNotice(till), std::nullopt) << "cleared once shown";
  // Waited for, since the new branch may be saved later than the notice is shown. The quiet run
  // further down depends on it.
  EXPECT_TRUE(test_support::waitUntil([&] { return savedBranch(till) == "b-2"; }));
  test_support::saveScreenshot(till.navigator, "shell_watchdog_branch_changed");

  // The bar goes after its 6 s, and the next runs know the branch.
  till.timers->advance(6s);
  ASSERT_TRUE(test_support::waitUntil([&] { return barText(till).isEmpty(); }));
  // The route still answers with "b-2", but the saved branch is now "b-2" as well, so this run
  // finds no change and must raise no second notice.
  tick(till);
  EXPECT_EQ(till.navigator.messageBars().current(), nullptr);
  EXPECT_EQ(till.navigator.messageBars().waiting(), 0U);
  EXPECT_EQ(watchdogNotice(till), std::nullopt);
}

// Each case gets a folder and a till of its own, so no shift, notice or saved file carries over
// from one event to the next.
TEST(ShellWatchdog, ASessionClosedOrDeletedElsewhereChangesTheShiftOnce) {
  core::Shift closed = openShift("s1", "u1");
  closed.status = core::ShiftStatus::closed;
  struct Case {
    const char* name;
    const char* type;
    std::string payload;
    bool watchdogNotice;  // else the shell's own restriction alone
  };
  // The first payload holds a closed session, the second one that is still open. Both must leave
  // the till's shift closed, so in the second case the status cannot simply be copied from the
  // payload.
  const Case cases[] = {
      {"closed, the shell's", "session.closed", R"({"session":)" + shiftText(closed) + "}", false},
      {"deleted, the watchdog's", "session.deleted",
       R"({"sessionId":"s1","session":)" + shiftText(openShift("s1", "u1")) + "}", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    ShellTill till({.overrides = filesIn(dir.path())});
    till.enterWith(employee("u1", UserRole::cashier), openShift("s1", "u1"));
    // The server cannot be asked: each path applies the event by itself.
    till.route("GET", "/sessions/active")
        .answer(test_support::PosAnswer::jsonText(503, R"({"detail":"busy"})"));
    // Counting starts after the sign-in, so the arrival of the shift is left out and the closing
    // alone should make it 1. The integer is declared before the subscription that refers to it,
    // and so outlives it.
    int changes = 0;
    const ProviderSubscription counting = countShiftChanges(till, changes);
    // Runs the timers that are already due without moving the clock, so the socket can connect
    // while the watchdog's 30 s tick is still ahead.
    till.timers->advance(0ms);
    ASSERT_TRUE(till.server.waitForWsConnections(1));
    pushWsEvent(till.server, c.type, c.payload);
    // The shift is checked for presence first, since a cleared one would have no status to read.
    ASSERT_TRUE(test_support::waitUntil(
        [&] { return till.readShift() && till.readShift()->status == core::ShiftStatus::closed; }));
    // Lets late handlers finish before the bar is read; otherwise the case that expects no bar
    // could pass before a wrong one had time to appear.
    till.settle();
    EXPECT_EQ(barText(till), c.watchdogNotice ? kShiftClosed : QString());
    if (c.watchdogNotice)
      test_support::saveScreenshot(till.navigator, "shell_watchdog_shift_closed");
    EXPECT_EQ(labelText(till.shell->content(), "shift-restriction-title"),
              QStringLiteral("Shift closed"));
    // A run later changes nothing either.
    tick(till);
    // Still 1 after the event and a further run that got a 503: a second handler applying the same
    // event, or the failed run touching the shift, would make it 2 or more.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(watchdogNotice(till), std::nullopt);
  }
}

}  // namespace
}  // namespace cashier
