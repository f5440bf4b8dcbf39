// The lock screen driven by taps and keys against the POS-server double.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/lock_screen.h"
#include "cashier/features/auth/presentation/pin_chrome.h"
#include "cashier/features/auth/presentation/pin_entry.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/auth/tests/sign_in_fixture.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

const EmployeeRow kDilnoza{"e1", "Dilnoza", "cashier", "4821"};

// Tests prepare the till with lockFor(), bring up the screen with showLock(), and call
// settleCheck() after a full entry to let the server's answer take effect.
class LockTest : public SignInTest {
 protected:
  // Dilnoza signed in and the till locked.
  void lockFor(const EmployeeRow& signedIn) {
    connect();
    container.read(currentUserProvider.notifier()).setUser(staffMember(signedIn));
    container.read(idleLockProvider.notifier()).lockNow();
    container.flush();
  }
  bool locked() { return container.read(idleLockProvider); }
  std::optional<std::string> signedInId() {
    const auto user = container.read(currentUserProvider);
    return user ? std::optional(user->id) : std::nullopt;
  }
  QString errorLine() {
    auto* line = find<QLabel>("lock-error");
    // A label that does not exist reads as an empty line, so tests can compare with QString() in
    // either case.
    return line ? line->text() : QString();
  }
  void settleCheck() {
    // Needs the screen shown and a check begun; after fewer than four digits nothing is busy and
    // the wait ends at once.
    ASSERT_TRUE(test_support::waitUntil([&] { return !lock->busy(); }));
    settle();
  }
};

// An accepted PIN unlocks the till and signs in its owner, whoever was there before. That includes
// kitchen staff, although loadEmployees leaves them out of the employees who may sign in.
TEST_F(LockTest, WhoeverTheServerAcceptsUnlocksAndAnotherEmployeeTakesOver) {
  struct Case {
    const char* name;
    EmployeeRow answered;
  };
  const std::vector<Case> cases = {
      {"the signed-in employee", kDilnoza},
      {"another cashier", {"e2", "Bobur", "cashier", "1357"}},
      {"kitchen staff", {"e3", "Oshpaz", "kitchen", "2468"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Signs Dilnoza in again each round, because the round before may have left someone else
    // signed in.
    lockFor(kDilnoza);
    answerUser(c.answered);
    showLock();
    // The digits stay the same throughout; the employee in the server's reply decides who takes
    // over.
    tapKeys(QStringLiteral("4821"));
    ASSERT_TRUE(test_support::waitUntil([&] { return !locked(); }));
    EXPECT_EQ(signedInId(), c.answered.id);
    EXPECT_EQ(compactBody(pinChecks().back()), R"({"pin":"4821"})") << "no employee id is sent";
    // The test takes the lock's route away itself, so that the next round starts with a new
    // screen.
    navigator.removeRoute(navigator.routes().back());
    settle();
  }
  // The next request speaks for whoever took over.
  route("GET", "/employees").answer(test_support::PosAnswer::jsonText(200, "[]"));
  // Invalidating drops the list and the read after it starts a new fetch, which is the request
  // examined below.
  container.invalidate(employeesProvider);
  (void)container.read(employeesProvider);
  ASSERT_TRUE(
      test_support::waitUntil([&] { return !server.requests("GET", api("/employees")).empty(); }));
  // The id is that of the last case, "e3", not that of Dilnoza, for whom the till was locked.
  EXPECT_EQ(server.requests("GET", api("/employees")).back().header("X-Employee-Id"), "e3");
}

// One screen serves all the cases, so each has to leave neither a line nor a digit behind for the
// next.
TEST_F(LockTest, RefusalsShowTheirLineEmptyTheDotsAndKeepTheLock) {
  struct Case {
    const char* name;
    test_support::PosAnswer answer;
    QString line;
  };
  const std::vector<Case> cases = {
      {"wrong PIN", test_support::PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})"),
       QStringLiteral("Wrong PIN")},
      {"network", test_support::PosAnswer::jsonText(503, "{}"), QStringLiteral("Wrong PIN")},
      {"lock-out", test_support::PosAnswer::jsonText(429, "{}"),
       QStringLiteral("Locked. Wait 30s.")},
      {"lock-out with a wait",
       test_support::PosAnswer::jsonText(429, "{}").withHeader("Retry-After", "12"),
       QStringLiteral("Locked. Wait 12s.")},
  };
  lockFor(kDilnoza);
  showLock();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answerPin(c.answer);
    tapKeys(QStringLiteral("4821"));
    settleCheck();
    EXPECT_EQ(errorLine(), c.line);
    EXPECT_EQ(lock->pinLength(), 0);
    EXPECT_TRUE(locked());
    // The next digit takes the line away.
    tapKeys(QStringLiteral("1"));
    EXPECT_EQ(errorLine(), QString());
    // Without this the "1" would stay, and the next case's "4821" would complete the entry as
    // "1482" after three taps.
    tapKeys(QStringLiteral("C"));
  }
  // One check for each case, so the single "1" typed after a refusal sent nothing.
  EXPECT_EQ(pinChecks().size(), cases.size());
  EXPECT_EQ(signedInId(), "e1");
}

// With no employee signed in, the screen refuses a full entry itself, before any request, and
// empties the dots as after a refusal by the server.
TEST_F(LockTest, WithNobodySignedInNothingIsSent) {
  connect();
  container.read(idleLockProvider.notifier()).lockNow();
  showLock(QSize(800, 800));
  EXPECT_EQ(find<QLabel>("lock-subtitle")->text(), QStringLiteral("Please log in again"));
  tapKeys(QStringLiteral("4821"));
  // No check starts here, so there is no busy state to wait for.
  settle();
  EXPECT_EQ(errorLine(), QStringLiteral("No session — please log in again"));
  EXPECT_EQ(lock->pinLength(), 0);
  EXPECT_TRUE(pinChecks().empty());
  click(find("lock-switch-user"));
  EXPECT_EQ(switches, 1) << "the way out stays open";
}

TEST_F(LockTest, HardwareKeysTypeDigitsAndOnlyLettersGoOn) {
  lockFor(kDilnoza);
  answerPin(test_support::PosAnswer::jsonText(401, "{}"));
  showLock();
  EXPECT_EQ(find<QLabel>("lock-subtitle")->text(), QStringLiteral("Enter your PIN or switch user"));
  typeKeys(QStringLiteral("4821"));
  settleCheck();
  // An assertion, because the backspace check below means something only while this line is
  // showing.
  ASSERT_EQ(errorLine(), QStringLiteral("Wrong PIN"));
  typeKeys(QStringLiteral("x"));
  EXPECT_EQ(catcher->keys, std::vector<int>{Qt::Key_X}) << "a letter goes on";
  pressKey(Qt::Key_Backspace);
  EXPECT_EQ(errorLine(), QStringLiteral("Wrong PIN")) << "no digit to remove";
  EXPECT_EQ(catcher->keys, std::vector<int>{Qt::Key_X}) << "taken all the same";

  answerPin(test_support::PosAnswer::jsonText(401, "{}").after(1s));
  // Six presses for four places: the fourth completes the entry and starts the check, and the last
  // two must change nothing, which is why the PIN sent is "5555".
  for (int i = 0; i < 6; ++i) pressKey(Qt::Key_5, i > 0);
  // Waits for the request, so that the reply delayed by a second is pending before the timers
  // move.
  ASSERT_TRUE(test_support::waitUntil([&] { return pinChecks().size() == 2; }));
  EXPECT_TRUE(lock->busy());
  pressKey(Qt::Key_Backspace);
  // The same key was kept by the screen earlier, even with no digit to remove; here the running
  // check makes the difference.
  EXPECT_EQ(catcher->keys.back(), Qt::Key_Backspace) << "while busy no key is taken";
  timers->advance(1s);
  settleCheck();
  // Also shows that the two surplus presses did not start a third check.
  ASSERT_EQ(pinChecks().size(), 2U);
  EXPECT_EQ(textIn(pinChecks()[1], "pin"), "5555");
}

// 899 and 900 are the two sides of the threshold: a card at 899, the split form at 900. Switching
// user works in both, but not while a check runs, even if the form changes meanwhile.
TEST_F(LockTest, TheFormFollowsTheWidthAndSwitchUserIsInertWhileBusy) {
  lockFor(kDilnoza);
  showLock(QSize(899, 800));
  EXPECT_FALSE(lock->isSplit());
  EXPECT_NE(find("lock-card"), nullptr);
  EXPECT_NE(find("pin-support-badge"), nullptr);
  click(find("lock-switch-user"));
  EXPECT_EQ(switches, 1);

  resize(900);
  EXPECT_TRUE(lock->isSplit());
  EXPECT_EQ(find("lock-card"), nullptr);
  EXPECT_NE(find("pin-split-panel"), nullptr);
  // Looked up again after the resize, since the form's widgets have changed with it: the card is
  // gone and the split panel is there.
  auto* floating = find<PinFloatingButton>("lock-switch-user");
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(floating->toolTip(), QStringLiteral("Switch user"));
  click(floating);
  EXPECT_EQ(switches, 2);

  answerPin(test_support::PosAnswer::jsonText(401, "{}").after(1s));
  tapKeys(QStringLiteral("4821"));
  // Busy starts with the fourth tap, before the request has arrived, so there is no gap in which
  // the switch would still work.
  ASSERT_TRUE(lock->busy());
  ASSERT_TRUE(test_support::waitUntil([&] { return !pinChecks().empty(); }));
  click(find("lock-switch-user"));
  // Crossing the threshold during the check changes the form, and its switch has to be inert as
  // well: the count stays at 2 after both clicks.
  resize(899);
  click(find("lock-switch-user"));
  EXPECT_EQ(switches, 2);
  // Lets the pending reply arrive, so the test does not end in the middle of a check.
  timers->advance(1s);
  settleCheck();
}

}  // namespace
}  // namespace cashier
