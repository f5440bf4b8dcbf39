// The manager approval dialog driven by taps against the POS-server double.
#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cashier/features/auth/tests/approval_fixture.h"
#include "cashier/features/auth/tests/staff_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/screenshot.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Each refusal gets a new dialog. It has to show its line, empty the dots and leave the task
// unfinished, so that only the cancel ends it, with no approver.
TEST_F(ApprovalTest, RefusalsKeepTheDialogOpenWithEmptyDotsAndTheirLine) {
  const EmployeeRow dilnoza{"e1", "Dilnoza", "cashier", "4821", {"orders.orders.edit"}};
  struct Case {
    const char* name;
    PosAnswer answer;
    std::optional<std::string> permission;
    QString line;
  };
  // In the first two cases the server accepts the PIN and the dialog itself refuses its owner: for
  // lacking the key, or, when no key is asked for, for not being an administrator. The others are
  // refused by status; a 429 takes its seconds from Retry-After, 12 here, and falls back to 30
  // without the header.
  const std::vector<Case> cases = {
      {"employee without the key", userAnswer(dilnoza), kDelete,
       QStringLiteral("Dilnoza does not have permission to approve this action")},
      {"no key and no administrator", userAnswer(dilnoza), std::nullopt,
       QStringLiteral("Only admin can approve (Dilnoza — Cashier)")},
      {"lock-out without a wait", test_support::PosAnswer::jsonText(429, "{}"), kDelete,
       QStringLiteral("Locked. Wait 30s.")},
      {"lock-out with a wait",
       test_support::PosAnswer::jsonText(429, "{}").withHeader("Retry-After", "12"), kDelete,
       QStringLiteral("Locked. Wait 12s.")},
      {"wrong PIN", test_support::PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})"), kDelete,
       QStringLiteral("Wrong PIN")},
      {"network", test_support::PosAnswer::jsonText(503, "{}"), kDelete,
       QStringLiteral("Wrong PIN")},
  };
  connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answerPin(c.answer);
    auto approval = open(c.permission);
    // The dialog is already up when the starting call returns, so no wait is needed.
    ASSERT_NE(modal(), nullptr);
    typeAndSettle(QStringLiteral("4821"));
    EXPECT_EQ(error(), c.line);
    // The refused digits are dropped, which makes the "1" typed below the first digit of a new
    // entry.
    EXPECT_EQ(dots(), 0);
    EXPECT_FALSE(approval->done);
    // The next digit clears the line; the till itself blocks nothing.
    type(QStringLiteral("1"));
    EXPECT_EQ(error(), QString());
    EXPECT_EQ(dots(), 1);
    QTest::mouseClick(cancel(), Qt::LeftButton);
    ASSERT_TRUE(test_support::waitUntil([&] { return approval->done; }));
    ASSERT_TRUE(approval->value);
    EXPECT_EQ(*approval->value, std::nullopt);
  }
  // One check for each case: the single digit typed after each refusal must not send anything.
  EXPECT_EQ(pinChecks(), cases.size());
  for (const auto& sent : server.requests("POST", api("/employees/verify-pin"))) {
    // The body holds the PIN alone, with neither an employee id nor the permission asked for.
    EXPECT_EQ(sent.body, R"({"pin":"4821"})");
  }
}

// With a key asked for, its holder may approve whatever the role; with none, an administrator may,
// even one who holds no key.
TEST_F(ApprovalTest, AnEntitledEmployeeClosesTheDialogAsTheApprover) {
  const EmployeeRow dilnoza{"e1", "Dilnoza", "cashier", "4821", {kDelete}};
  const EmployeeRow zarina{"e9", "Zarina", "admin", "9034"};
  connect();
  const std::vector<std::tuple<EmployeeRow, std::optional<std::string>, std::string>> cases = {
      {dilnoza, kDelete, "e1"}, {zarina, std::nullopt, "e9"}};
  for (const auto& [user, permission, id] : cases) {
    SCOPED_TRACE(id);
    answerUser(user);
    auto approval = open(permission);
    // The same digits serve both cases, though Zarina's row has another PIN: the server double
    // replies without comparing them, so the approver comes from the reply alone.
    type(QStringLiteral("4821"));
    ASSERT_TRUE(test_support::waitUntil([&] { return approval->done; }));
    ASSERT_TRUE(approval->value && *approval->value);
    EXPECT_EQ((*approval->value)->id, id);
    // The approver is handed over with an empty PIN, so the digits do not travel on to the caller.
    EXPECT_EQ((*approval->value)->pin, "");
    EXPECT_EQ(navigator.routes().size(), 1u);
  }
}

// Tries the keys at three moments: on a partial entry, while the server is being asked, and after
// its refusal.
TEST_F(ApprovalTest, KeysThatMustNotChangeTheEntryDoNot) {
  // The reply is held back for five seconds of the test's timers, which keeps the dialog busy
  // until they are advanced.
  answerPin(test_support::PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})").after(5s));
  connect();
  auto approval = open(kDelete);
  QTest::mouseClick(key(QStringLiteral("backspace")), Qt::LeftButton);
  EXPECT_EQ(dots(), 0);
  type(QStringLiteral("12"));
  QTest::mouseClick(key(QStringLiteral("backspace")), Qt::LeftButton);
  EXPECT_EQ(dots(), 1);
  QTest::mouseClick(key(QStringLiteral("C")), Qt::LeftButton);
  EXPECT_EQ(dots(), 0);

  type(QStringLiteral("4821"));
  // The request has to be in before the timers move, so that the delayed reply is already pending
  // when they do.
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_TRUE(busy());
  EXPECT_FALSE(cancel()->isEnabled());
  type(QStringLiteral("5"));
  QTest::mouseClick(key(QStringLiteral("backspace")), Qt::LeftButton);
  QTest::mouseClick(key(QStringLiteral("C")), Qt::LeftButton);
  QTest::mouseClick(cancel(), Qt::LeftButton);
  // Four dots and two routes, the home page and the dialog: the extra digit, the backspace, "C"
  // and the disabled cancel all did nothing.
  EXPECT_EQ(dots(), 4);
  EXPECT_EQ(navigator.routes().size(), 2u);

  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return !busy(); }));
  EXPECT_EQ(error(), QStringLiteral("Wrong PIN"));
  // Still one check, so the "5" tapped while busy was not kept for a later one.
  EXPECT_EQ(pinChecks(), 1u);
  // The backspace and "C" leave the line as it is.
  type(QStringLiteral("7"));
  QTest::mouseClick(key(QStringLiteral("backspace")), Qt::LeftButton);
  // The "7" took the line away, and removing that digit does not bring it back.
  EXPECT_EQ(error(), QString());

  // A tap on the dimmed area beside the dialog does not close it.
  QTest::mouseClick(modal()->parentWidget(), Qt::LeftButton, {}, {5, 5});
  EXPECT_EQ(navigator.routes().size(), 2u);
  EXPECT_FALSE(approval->done);
}

// Without connect() the dialog has no server to ask, so the fourth digit is refused on the spot
// and the checks below need no wait.
TEST_F(ApprovalTest, WithoutAServerItSaysSoAndSendsNothing) {
  auto approval = open(kDelete);
  type(QStringLiteral("4821"));
  EXPECT_EQ(error(), QStringLiteral("Server connection is not ready yet"));
  EXPECT_EQ(dots(), 0);
  EXPECT_FALSE(busy());
  EXPECT_EQ(server.requests().size(), 0u);
}

// Pictures for people to look at, in English and in Uzbek Cyrillic.
class ApprovalGallery : public ApprovalTest,
                        public ::testing::WithParamInterface<std::optional<AppLocale>> {};

TEST_P(ApprovalGallery, IdleBusyAndRefusing) {
  // Set before the dialog opens, so that it is built in the right language; no locale gives the
  // English pictures.
  container.read(localeProvider.notifier()).setState(GetParam());
  const std::string suffix = GetParam() ? "uz_cyrl" : "en";
  // This Dilnoza holds no permission, so the accepted PIN still ends in a refusal, which the third
  // picture needs.
  server.route("POST", api("/employees/verify-pin"))
      .answer(userAnswer({"e1", "Dilnoza", "cashier", "4821"}).after(5s));
  connect();
  auto approval = open(kDelete);
  type(QStringLiteral("48"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "approval_idle_" + suffix).empty());
  type(QStringLiteral("21"));
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "approval_busy_" + suffix).empty());
  timers->advance(5s);
  ASSERT_TRUE(test_support::waitUntil([&] { return !busy(); }));
  // Checks just that there is a line, since its wording depends on the language.
  EXPECT_FALSE(error().isEmpty());
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "approval_refusing_" + suffix).empty());
}

// Test names allow only letters, digits and underscores, so the parameter is turned into a plain
// word.
INSTANTIATE_TEST_SUITE_P(Languages, ApprovalGallery,
                         ::testing::Values(std::nullopt, AppLocale{"uz", "Cyrl"}),
                         [](const auto& info) { return info.param ? "UzCyrl" : "En"; });

}  // namespace
}  // namespace cashier
