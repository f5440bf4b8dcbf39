// The sign-in screen driven as staff drive it, by taps and keys, against the
// POS-server double.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QPaintEvent>
#include <QVariantAnimation>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/auth/presentation/login_screen.h"
#include "cashier/features/auth/presentation/pin_entry.h"
#include "cashier/features/auth/tests/sign_in_fixture.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_session_prefetch.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// The tests repeat these ids and PINs as literals, in typed keys and in expected request bodies,
// so a change here must be made there too.
const EmployeeRow kDilnoza{"e1", "Dilnoza", "cashier", "4821"};
const EmployeeRow kBobur{"e2", "Bobur", "waiter", "1357"};

// Adds the two ways in and out of a PIN check that the tests below share: reaching the PIN step
// through the grid, and waiting until a sent check has been answered.
class LoginTest : public SignInTest {
 protected:
  // The grid of two employees, then the first card tapped.
  void openPinStep(QSize size = QSize(1280, 800)) {
    // The connection and the employee list are set up before the screen is shown, so that the
    // screen's first fetch already finds them.
    connect();
    answerEmployees({kDilnoza, kBobur});
    showLogin(size);
    selectFirstCard();
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // expectations may fail as well.
    ASSERT_TRUE(login->pinStep());
  }
  // Waits for the answer first and for the event loop second: once busy() is false, the labels and
  // dots still need the loop to run before they show the result.
  void settleCheck() {
    ASSERT_TRUE(test_support::waitUntil([&] { return !login->busy(); }));
    settle();
  }
};

TEST_F(LoginTest, FourDigitsSendOneCheckAndTheServersEmployeeSignsIn) {
  openPinStep();
  EmployeeRow answered = kDilnoza;
  answered.name = "Dilnoza R.";  // the server's copy, not the grid's
  // The answer is held for two seconds of virtual time, so the check stays in flight until the
  // test advances the timers. That gives the busy state a window that does not depend on the speed
  // of the machine.
  answerPin(validPinAnswer(answered).after(2s));
  typeKeys(QStringLiteral("4821"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !pinChecks().empty(); }));
  EXPECT_TRUE(login->busy());
  // Both input paths are tried during the check, a hardware key and a button on the screen.
  // Neither may add a digit or start a second check, which the length of 4 here and the single
  // request below prove.
  typeKeys(QStringLiteral("5"));
  tapKeys(QStringLiteral("6"));
  EXPECT_EQ(login->pinLength(), 4);
  timers->advance(2s);
  // Advancing the timers only releases the answer; it still has to reach the screen through the
  // event loop, hence the wait.
  ASSERT_TRUE(test_support::waitUntil([&] { return !logins.empty(); }));
  settle();
  ASSERT_EQ(pinChecks().size(), 1U);
  EXPECT_EQ(compactBody(pinChecks()[0]), R"({"pin":"4821","employeeId":"e1"})");
  ASSERT_EQ(logins.size(), 1U);
  EXPECT_EQ(logins[0].name, "Dilnoza R.");
  // The user handed to the callback carries no PIN, although the row the answer was built from has
  // 4821.
  EXPECT_EQ(logins[0].pin, "");
  EXPECT_EQ(prefetch->loaders.size(), 1U) << "the open sessions are asked for beside the check";
}

TEST_F(LoginTest, RefusalsShowTheirTextAndEmptyThePin) {
  struct Case {
    const char* name;
    test_support::PosAnswer answer;
    QString text;
  };
  // A 423 shows the server's own detail, while 401 and 409 show the screen's text whatever the
  // detail says. A 429 depends on its header: Retry-After 45 gives "Wait 45s", and without the
  // header the text names no time.
  const std::vector<Case> cases = {
      {"wrong PIN", test_support::PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})"),
       QStringLiteral("Wrong PIN code")},
      {"two employees", test_support::PosAnswer::jsonText(409, R"({"detail":"ambiguous"})"),
       QStringLiteral("This PIN matches more than one employee. Contact your manager.")},
      {"employee locked",
       test_support::PosAnswer::jsonText(423, R"({"detail":"Xodim bloklangan"})"),
       QStringLiteral("Xodim bloklangan")},
      {"lock-out with a wait",
       test_support::PosAnswer::jsonText(429, "{}").withHeader("Retry-After", "45"),
       QStringLiteral("Locked. Wait 45s")},
      {"lock-out", test_support::PosAnswer::jsonText(429, "{}"),
       QStringLiteral("Locked. Try again later")},
      {"server down", test_support::PosAnswer::jsonText(503, "{}"),
       QStringLiteral("Network error — server is not responding")},
  };
  openPinStep();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answerPin(c.answer);
    // The fourth tap sends the check by itself; there is no confirming key.
    tapKeys(QStringLiteral("4821"));
    settleCheck();
    EXPECT_EQ(login->error(), c.text);
    EXPECT_EQ(login->pinLength(), 0);
    EXPECT_EQ(find<QLabel>("error")->text(), c.text);
    // The dots keep an error look although the PIN behind them is already empty.
    EXPECT_TRUE(find<PinDots>("pin-dots")->showsError());
    // The next digit takes the message away.
    typeKeys(QStringLiteral("1"));
    EXPECT_EQ(login->error(), std::nullopt);
    // Takes the probing digit back out. If it stayed, the next round's taps would complete the PIN
    // one key early, as 1482 instead of 4821.
    typeKeys(QStringLiteral("\b"));
  }
  // One request for each case also shows that the single digit typed between rounds sent nothing.
  EXPECT_EQ(pinChecks().size(), cases.size());
  EXPECT_TRUE(logins.empty());
}

TEST_F(LoginTest, WithoutAServerTheFourDigitsStayUntilClearedAndRetryShowsOnAPhone) {
  // A width of 600 is under the 768 where the desktop layout starts. The connection exists at
  // first because the grid needs it to list the employees.
  openPinStep(QSize(600, 900));
  // The connection goes away only after the PIN step is open; the flush brings the change to its
  // dependents before the first digit is tapped.
  container.read(connectionConfigProvider.notifier()).setState(std::nullopt);
  container.flush();
  tapKeys(QStringLiteral("4821"));
  EXPECT_EQ(login->error(), QStringLiteral("No server connection"));
  // Unlike a refusal by the server, a missing connection keeps the digits, so that Retry has a PIN
  // to send.
  EXPECT_EQ(login->pinLength(), 4);
  EXPECT_FALSE(login->busy());
  EXPECT_NE(find("login-retry"), nullptr);
  // The kept PIN is full, so a fifth digit is dropped and does not replace anything.
  typeKeys(QStringLiteral("7"));
  EXPECT_EQ(login->pinLength(), 4);
  // Retry runs the check again with the four kept digits, and as there is still no connection it
  // ends in the same message.
  click(find("login-retry"));
  EXPECT_EQ(login->error(), QStringLiteral("No server connection"));
  tapKeys(QStringLiteral("C"));
  EXPECT_EQ(login->pinLength(), 0);
  EXPECT_EQ(login->error(), std::nullopt) << "C clears the message too";
  EXPECT_EQ(find("login-retry"), nullptr);
  EXPECT_TRUE(pinChecks().empty());
}

TEST_F(LoginTest, KeysInTheGridStepAndLettersGoOnUnhandled) {
  connect();
  answerEmployees({kDilnoza});
  showLogin();
  ASSERT_TRUE(test_support::waitUntil([&] { return find("login-user-card") != nullptr; }));
  // In the grid step the screen takes no keys, so all four presses reach the catcher, in order.
  typeKeys(QStringLiteral("12"));
  pressKey(Qt::Key_Backspace);
  pressKey(Qt::Key_Escape);
  EXPECT_EQ(catcher->keys,
            (std::vector<int>{Qt::Key_1, Qt::Key_2, Qt::Key_Backspace, Qt::Key_Escape}));
  EXPECT_FALSE(login->pinStep());

  // Emptied so that the lists below hold only what the PIN step lets through.
  catcher->keys.clear();
  click(find("login-user-card"));
  settle();
  typeKeys(QStringLiteral("1a2"));
  // The digits around the letter are consumed and counted, giving a length of 2, while the letter
  // alone passes on.
  EXPECT_EQ(catcher->keys, std::vector<int>{Qt::Key_A});
  EXPECT_EQ(login->pinLength(), 2);
  pressKey(Qt::Key_Backspace);
  EXPECT_EQ(login->pinLength(), 1);
  pressKey(Qt::Key_Escape);
  EXPECT_FALSE(login->pinStep()) << "Escape goes back to the grid";
  // Still only the letter: Backspace and Escape were consumed in this step, whereas the grid let
  // both through.
  EXPECT_EQ(catcher->keys, std::vector<int>{Qt::Key_A});
}

TEST_F(LoginTest, KeyRepeatCountsAsDigitsUpToFour) {
  openPinStep();
  // The held answer keeps the refusal from emptying the PIN in the middle of the presses, which
  // would make room for the fifth and sixth.
  answerPin(test_support::PosAnswer::jsonText(401, "{}").after(1s));
  // The first press is a plain one and the five after it are marked as auto-repeat, as from a key
  // held down. Four of the six fill the PIN and the last two are dropped.
  for (int i = 0; i < 6; ++i) pressKey(Qt::Key_7, i > 0);
  ASSERT_TRUE(test_support::waitUntil([&] { return !pinChecks().empty(); }));
  timers->advance(1s);
  settleCheck();
  ASSERT_EQ(pinChecks().size(), 1U);
  EXPECT_EQ(textIn(pinChecks()[0], "pin"), "7777");
}

TEST_F(LoginTest, OnlyPinModeHasNoGridNoBackAndSendsNoEmployee) {
  connect();
  answerOnlyPin(true);
  answerUser(kBobur);
  showLogin(QSize(1280, 800));
  // No card is tapped here: the server's onlyPin setting alone brings the screen to the PIN step.
  ASSERT_TRUE(test_support::waitUntil([&] { return login->pinStep(); }));
  settle();
  // One width for each layout of the PIN step: 1280 is split, 850 desktop and 600 phone. Each has
  // its own place for a back button, so each is checked for its absence.
  for (const QSize size : {QSize(1280, 800), QSize(850, 800), QSize(600, 900)}) {
    SCOPED_TRACE(size.width());
    resize(size.width(), size.height());
    EXPECT_EQ(find("login-back"), nullptr);
    EXPECT_EQ(find("login-phone-back"), nullptr);
    EXPECT_EQ(find("login-user-card"), nullptr);
    // There is no grid to return to, so Escape must leave the step as it is.
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(login->pinStep());
  }
  EXPECT_TRUE(catcher->keys.empty()) << "Escape is consumed";
  typeKeys(QStringLiteral("1357"));
  ASSERT_TRUE(test_support::waitUntil([&] { return !logins.empty(); }));
  // The body has no employeeId key at all; the server finds the employee by PIN, and the answer
  // names e2.
  EXPECT_EQ(compactBody(pinChecks()[0]), R"({"pin":"1357"})");
  EXPECT_EQ(logins[0].id, "e2");
}

TEST_F(LoginTest, TheLayoutFollowsTheWindowWidth) {
  struct Case {
    int width;
    bool pinStep;
    LoginScreen::Layout layout;
    const char* shows;
    // Zero marks a row of the PIN step, for which the column check is skipped.
    int columns;  // of the grid, in the grid step
  };
  using L = LoginScreen::Layout;
  // The rows sit on both sides of each limit. 767 and 768 part phone from desktop, 1023 and 1024
  // part three columns from five, and 899 and 900 part desktop from split. The last limit counts
  // in the PIN step only: 1024 in the grid step is still desktop.
  const std::vector<Case> cases = {
      {767, false, L::phone, "login-grid", 2},      {768, false, L::desktop, "login-grid", 3},
      {1023, false, L::desktop, "login-grid", 3},   {1024, false, L::desktop, "login-grid", 5},
      {767, true, L::phone, "login-phone-pin", 0},  {850, true, L::desktop, "login-pin-card", 0},
      {899, true, L::desktop, "login-pin-card", 0}, {900, true, L::split, "pin-split-panel", 0},
      {1280, true, L::split, "pin-split-panel", 0},
  };
  connect();
  answerEmployees({kDilnoza, kBobur});
  showLogin();
  ASSERT_TRUE(test_support::waitUntil([&] { return find("login-user-card") != nullptr; }));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // The pure function is asked first and the live screen after the resize, so a failure tells a
    // wrong limit from a screen that did not follow it.
    EXPECT_EQ(LoginScreen::layoutFor(c.width, c.pinStep), c.layout);
    // Brings the screen to the step the row asks for, before the resize, so the rows do not depend
    // on their order.
    if (c.pinStep && !login->pinStep()) selectFirstCard();
    if (!c.pinStep && login->pinStep()) pressKey(Qt::Key_Escape);
    resize(c.width);
    EXPECT_EQ(login->layout(), c.layout);
    ASSERT_NE(find(c.shows), nullptr);
    if (c.columns > 0) {
      EXPECT_EQ(find(c.shows)->property("columns").toInt(), c.columns);
    }
    // The header is there in the phone and desktop layouts and missing in the split one, in either
    // step.
    EXPECT_EQ(find("login-header") != nullptr, c.layout != L::split);
  }
}

TEST_F(LoginTest, ACardGrowsUnderThePointerAndShrinksWhenItLeaves) {
  connect();
  answerEmployees({kDilnoza, kBobur});
  showLogin();
  ASSERT_TRUE(test_support::waitUntil([&] { return find("login-user-card") != nullptr; }));
  QWidget* card = find("login-user-card");
  auto* hover = card->findChild<QVariantAnimation*>(QStringLiteral("login-user-card-hover"));
  ASSERT_NE(hover, nullptr);
  const QPoint inside = card->rect().center();
  // Jumps the animation to its end instead of waiting 200 ms of real time. The check for Running
  // comes first, because a pointer move that started nothing would otherwise go unnoticed here.
  const auto endHover = [&] {
    EXPECT_EQ(hover->state(), QAbstractAnimation::Running);
    EXPECT_EQ(hover->duration(), 200);
    hover->setCurrentTime(hover->duration());
  };
  QTest::mouseMove(card, inside);
  endHover();
  EXPECT_DOUBLE_EQ(card->property("growth").toDouble(), 1.05);
  // Moving onto the title, a widget outside the card, is what makes the pointer leave it.
  QTest::mouseMove(find("login-grid-title"), QPoint(1, 1));
  endHover();
  EXPECT_DOUBLE_EQ(card->property("growth").toDouble(), 1.0);
}

// The cross-fade running over the widget that `holds` picks out, if any.
QVariantAnimation* fadeOver(const QWidget& window, const std::function<bool(QWidget*)>& holds) {
  for (auto* fade : window.findChildren<QVariantAnimation*>(QStringLiteral("cross-fade"))) {
    // The animation's parent belongs to the area being faded, so the grandparent is the widget
    // that the predicate is asked about.
    auto* area = qobject_cast<QWidget*>(fade->parent()->parent());
    if (fade->state() == QAbstractAnimation::Running && holds(area)) return fade;
  }
  return nullptr;
}

TEST_F(LoginTest, TheDotsTheStatusAndThePhoneStepsChangeByFades) {
  const auto status = [](QWidget* area) {
    return area->objectName() == QLatin1String("login-status");
  };
  openPinStep();
  // The dots are looked up once and kept, since the same widget must animate from one digit to the
  // next.
  auto* dots = find<PinDots>("pin-dots");
  EXPECT_EQ(dots->changeAnimation().state(), QAbstractAnimation::Stopped) << "none when built";
  answerPin(test_support::PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})").after(2s));
  typeKeys(QStringLiteral("4"));
  EXPECT_EQ(dots->changeAnimation().state(), QAbstractAnimation::Running);
  EXPECT_EQ(dots->changeAnimation().duration(), 160);
  EXPECT_EQ(fadeOver(navigator, status), nullptr) << "the status stays empty";
  // The remaining three digits complete the PIN and start the check, which moves the status from
  // empty to verifying.
  typeKeys(QStringLiteral("821"));
  QVariantAnimation* verifying = fadeOver(navigator, status);
  ASSERT_NE(verifying, nullptr) << "empty to verifying";
  EXPECT_EQ(verifying->duration(), 180);
  // Ends the first fade by hand, so that the running one found after the answer can only be the
  // change to the error.
  verifying->setCurrentTime(verifying->duration());
  ASSERT_TRUE(test_support::waitUntil([&] { return !pinChecks().empty(); }));
  timers->advance(2s);
  settleCheck();
  EXPECT_EQ(login->error(), QStringLiteral("Wrong PIN code"));
  ASSERT_NE(fadeOver(navigator, status), nullptr) << "verifying to error";

  // On a phone the grid and the PIN step fade into one another, both ways.
  const auto phonePin = [](QWidget* area) {
    return area->findChild<QWidget*>(QStringLiteral("login-phone-pin")) != nullptr;
  };
  const auto phoneGrid = [](QWidget* area) {
    return area->objectName() == QLatin1String("login-grid-step");
  };
  // Goes back to the grid while still in the wide window; only then does the resize to 700 switch
  // to the phone layout.
  pressKey(Qt::Key_Escape);
  resize(700, 900);
  EXPECT_EQ(fadeOver(navigator, phoneGrid), nullptr) << "a new layout shows at once";
  // Caught while it runs: a wait for rest could outlast the 300 ms fade on a loaded machine.
  ASSERT_TRUE(test_support::waitUntil([&] { return find("login-user-card") != nullptr; }));
  // A plain click, as selectFirstCard() would settle afterwards and could let the fade end before
  // it is looked at.
  click(find("login-user-card"));
  QVariantAnimation* toPin = nullptr;
  ASSERT_TRUE(
      test_support::waitUntil([&] { return (toPin = fadeOver(navigator, phonePin)) != nullptr; }));
  EXPECT_EQ(toPin->duration(), 300);
  // Back is clicked while the fade to the PIN step may still be running, so the return must be
  // able to start over it.
  click(find("login-phone-back"));
  ASSERT_NE(fadeOver(navigator, phoneGrid), nullptr);
}

TEST_F(LoginTest, AFailingListShowsItsMessageAndRetryFetchesAgain) {
  connect();
  // The failure stays in place until the route is given a new answer, so the list cannot recover
  // by itself before Retry.
  route("GET", "/employees").answer(test_support::PosAnswer::jsonText(500, R"({"detail":"boom"})"));
  showLogin();
  ASSERT_TRUE(test_support::waitUntil([&] { return find("login-list-failed") != nullptr; }));
  EXPECT_FALSE(find<QLabel>("login-list-error")->text().isEmpty());
  answerEmployees({kDilnoza, kBobur});
  click(find("login-list-retry"));
  ASSERT_TRUE(test_support::waitUntil([&] { return findAll("login-user-card").size() == 2; }));
  // One failed request and one from Retry; a count above two would mean that the screen also
  // fetches on its own.
  EXPECT_EQ(server.requests("GET", api("/employees")).size(), 2U);
  EXPECT_EQ(find<QLabel>("login-grid-count")->text(), QStringLiteral("(2 employees)"));
}

TEST_F(LoginTest, SwitchingServerClearsTheConnectionOnlyOnExit) {
  connect();
  answerEmployees({kDilnoza});
  container.read(connectionConfigProvider.notifier()).setState(config());
  showLogin();
  // Opens the question and waits until its route is on top, because the dialog's buttons can be
  // found only from then on.
  const auto ask = [&] {
    click(find("login-disconnect"));
    EXPECT_TRUE(test_support::waitUntil([&] {
      return navigator.top() && navigator.top()->name() == QStringLiteral("switch-server");
    }));
  };
  ask();
  click(find("confirm-dialog-cancel"));
  settle();
  EXPECT_TRUE(container.read(connectionConfigProvider).has_value());
  ask();
  // Popping the route yields no answer, and that must count as staying connected, just like
  // Cancel.
  navigator.pop();  // dismissed without an answer
  settle();
  EXPECT_TRUE(container.read(connectionConfigProvider).has_value());

  ask();
  click(find("confirm-dialog-confirm"));
  // The change is followed through the connection monitor: its unconfigured phase shows that the
  // clearing has gone through, and the configuration and the store are read after it.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return container.read(connectionMonitorProvider).phase == ConnectionPhase::unconfigured;
  }));
  EXPECT_FALSE(container.read(connectionConfigProvider).has_value());
  EXPECT_EQ(store->contents().count("connection_config"), 0U);
}

TEST_F(LoginTest, TheClockTicksEverySecondRepaintingOnlyItself) {
  connect();
  answerEmployees({kDilnoza, kBobur});
  showLogin(QSize(1280, 800));
  ASSERT_TRUE(test_support::waitUntil([&] { return find("login-user-card") != nullptr; }));
  // Lets the paints caused by showing the screen finish, so that the log below holds only those of
  // the tick.
  settle();
  // Time and date come from the fixture's virtual clock, so they are the same on each run.
  EXPECT_EQ(find<QLabel>("login-time")->text(), QStringLiteral("12:00:00"));
  EXPECT_EQ(find<QLabel>("login-date")->text(), QStringLiteral("05.03.2025"));

  // Whatever is painted lies inside the clock's time: the labels over the
  // photo are drawn with what is beneath them, clipped to their own area.
  struct PaintLog : QObject {
    QWidget* window = nullptr;
    QRect painted;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint) {
        auto* widget = static_cast<QWidget*>(watched);
        const QRect area = static_cast<QPaintEvent*>(event)->rect();
        // Each painted area is mapped from its widget to the window and joined into one bounding
        // rectangle, so a paint anywhere else stretches it beyond the clock.
        painted |= QRect(widget->mapTo(window, area.topLeft()), area.size());
      }
      // Returning false lets the event go on to its widget, so logging does not stop the painting.
      return false;
    }
  } log;
  log.window = &navigator;
  for (QWidget* w : navigator.findChildren<QWidget*>()) w->installEventFilter(&log);
  timers->advance(1s);
  settle();
  auto* time = find<QLabel>("login-time");
  EXPECT_EQ(time->text(), QStringLiteral("12:00:01"));
  // Guards the next check: the tick must have painted something for the comparison to mean
  // anything.
  EXPECT_FALSE(log.painted.isEmpty());
  EXPECT_TRUE(QRect(time->mapTo(&navigator, QPoint(0, 0)), time->size()).contains(log.painted));
}

}  // namespace
}  // namespace cashier
