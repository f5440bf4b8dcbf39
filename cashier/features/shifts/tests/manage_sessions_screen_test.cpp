// The open-sessions page and its force-close dialog in the shell's till,
// driven by taps against the server double.
#include "core/models/shift.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>

#include "cashier/app/tests/shell_till.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/shifts/presentation/force_close_session_dialog.h"
#include "cashier/features/shifts/presentation/manage_sessions_screen.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/features/shifts/tests/shift_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/constants/app_constants.h"
#include "core/utils/money.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_request_reads.h"
#include "test_support/pos_server_double.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using test_support::PosAnswer;
using test_support::PosRequest;

// The ending is the manager's name that open() hands to the screen, so the two must change
// together. The text is compared whole, dash and brackets included.
constexpr const char* kNotes = "Force-close (orphan) — manager: Zarina";

// A null root, a missing label and an empty label all give an empty string. A check against a
// non-empty text therefore fails cleanly when the widget is absent, but an empty result does not
// prove that the label exists.
QString textOf(QWidget* root, const char* key) {
  auto* label = root != nullptr ? root->findChild<QLabel*>(QString::fromUtf8(key)) : nullptr;
  return label != nullptr ? label->text() : QString();
}

// Looks in two steps: the part named by the key, then the label called "value" inside it. That
// lets several parts of one row share the inner name. A missing part reaches textOf() as null and
// reads as empty, but root itself must not be null.
QString valueOf(QWidget* root, const char* key) {
  return textOf(root->findChild<QWidget*>(QString::fromUtf8(key)), "value");
}

// Goes through the core formatter, so the expectations follow its grouping and currency text
// instead of repeating them.
QString money(double amount) {
  return QString::fromStdString(core::NumExt::currency(amount));
}

// The amount box's text for an amount.
QString counted(double amount) {
  // Number, one blank, currency code: the box is compared with this form, while the rows and the
  // expected sum use money().
  return QString::fromStdString(core::formatMoneyNumber(amount) + " " +
                                core::AppConstants::currencyCode());
}

// The ASSERT macros return from this helper only, so the calling test goes on after a failed tap,
// with the failure recorded. Checking for an enabled button matters because a click on a disabled
// one does nothing and would surface later as an unexplained timeout.
void tap(QWidget* root, const char* key) {
  auto* button = root->findChild<QAbstractButton*>(QString::fromUtf8(key));
  ASSERT_NE(button, nullptr) << key;
  ASSERT_TRUE(button->isEnabled()) << key;
  QTest::mouseClick(button, Qt::LeftButton);
}

core::Shift sessionOf(std::string id, std::string name, std::string device, double revenue,
                      std::optional<double> expected) {
  // The user id is built from the name here, before the next line moves the name away. Swapping
  // the two lines would build the id from a moved-from string.
  core::Shift shift = session(std::move(id), "u-" + name, std::move(device));
  shift.userName = std::move(name);
  shift.netRevenue = revenue;
  shift.expectedCash = expected;
  return shift;
}

// Revenue and expected cash differ on purpose of the checks: a row that showed 120000 in place of
// 80000 would fail.
core::Shift bobur() {
  return sessionOf("s2", "Bobur", "till-2", 120000, 80000);
}
// The expected cash is absent, not zero. The row and the dialog must both show it as 0.
core::Shift dilnoza() {
  return sessionOf("s3", "Dilnoza", "till-3", 45000, std::nullopt);
}

// The admin has the open shift s1, while the list serves s2 and s3. Tests steer the server by
// assigning listing and listStatus: the route reads both at each request, so an assignment counts
// from the next load on.
class OpenSessions : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_kit::AppTheme::light().applyTo(&till.navigator);
    till.enterWith(employee("a1", core::UserRole::admin), openShift("s1", "a1"));
    // Answered from what the test sets now, however often the till asks.
    till.route("GET", "/sessions/active").handle([this](const PosRequest&) {
      return PosAnswer::jsonText(listStatus, listing);
    });
  }
  // Runs before the fixture's members are destroyed, so running animations and pending work end
  // while the till still exists.
  void TearDown() override { test_support::waitUntilQuiet(test_support::Animations::awaited); }

  // Each call builds a new screen with a load count of its own, so a test that opens the page
  // twice must go on with the newer pointer. It returns without waiting for the list; shows() does
  // that.
  ManageSessionsScreen* open() {
    auto* screen =
        makeConsumerWidget<ManageSessionsScreen>(*till.container, QStringLiteral("Zarina"));
    (void)till.navigator.push(pageRoute(screen, QStringLiteral("manageSessions")));
    return screen;
  }
  // Looks the page up anew at each poll, as it may not exist yet, and asks for visibility, as a
  // page can exist while another one is shown. Gives false when the wait runs out.
  bool shows(ManageSessionsScreen* screen, const char* page) {
    return test_support::waitUntil([&] {
      auto* found = screen->findChild<QWidget*>(QString::fromUtf8(page));
      return found != nullptr && found->isVisible();
    });
  }
  // The row is the zero-based place in the list, not a session id: with the default listing 0 is
  // s2 and 1 is s3. Gives null when the dialog does not come up, so callers assert on the result
  // before using it.
  ForceCloseSessionDialog* openDialog(ManageSessionsScreen* screen, int row) {
    tap(screen, ("force_close_btn_" + std::to_string(row)).c_str());
    if (!test_support::waitUntil(
            [&] { return till.topDialogName() == QStringLiteral("forceCloseBox"); })) {
      return nullptr;
    }
    // The dialog is on top before its opening animation ends. Positions and clicks are only
    // dependable once it has settled.
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    // The top dialog is the box around the content, so the content widget is searched for inside
    // it.
    return till.topDialog()->findChild<ForceCloseSessionDialog*>();
  }
  // Matches the method and the full path of one session, so a close sent for another session is
  // not counted here.
  std::vector<PosRequest> closes(const char* id) const {
    return till.server.requests(
        "POST", QString::fromUtf8(std::string("/api/v1/pos/sessions/") + id + "/close"));
  }

  ShellTill till;
  std::string listing = sessionsText({bobur(), dilnoza()});
  int listStatus = 200;
};

TEST_F(OpenSessions, ListsTheSessionsInTheServersOrderOnceShown) {
  ManageSessionsScreen* screen = open();
  ASSERT_TRUE(shows(screen, "sessions_list"));
  // Opening the page asks for the list exactly once.
  EXPECT_EQ(screen->loads(), 1);
  EXPECT_EQ(textOf(screen, "sessions_title"), QStringLiteral("Open sessions"));
  auto* boburRow = screen->findChild<QWidget*>(QStringLiteral("session_row_s2"));
  auto* dilnozaRow = screen->findChild<QWidget*>(QStringLiteral("session_row_s3"));
  ASSERT_NE(boburRow, nullptr);
  ASSERT_NE(dilnozaRow, nullptr);
  // The order is read from the positions on screen: the upper row has the smaller y.
  EXPECT_LT(boburRow->y(), dilnozaRow->y());
  EXPECT_EQ(valueOf(boburRow, "cashier"), QStringLiteral("Bobur"));
  EXPECT_EQ(valueOf(boburRow, "terminal"), QStringLiteral("till-2"));
  EXPECT_EQ(valueOf(boburRow, "revenue"), money(120000));
  EXPECT_EQ(valueOf(boburRow, "expected"), money(80000));
  EXPECT_EQ(valueOf(dilnozaRow, "expected"), money(0)) << "absent is 0";
  // Rows are named by session id and buttons by place. Searching inside the row proves that button
  // 0 belongs to s2 and button 1 to s3.
  EXPECT_NE(boburRow->findChild<QAbstractButton*>(QStringLiteral("force_close_btn_0")), nullptr);
  EXPECT_NE(dilnozaRow->findChild<QAbstractButton*>(QStringLiteral("force_close_btn_1")), nullptr);
  test_support::saveScreenshot(till.navigator, "open_sessions_list");

  // The server's order is kept when it changes, and the keys follow the rows.
  listing = sessionsText({dilnoza(), bobur()});
  // Popping and opening again gives a new screen, whose first load gets the swapped listing.
  till.navigator.pop();
  screen = open();
  ASSERT_TRUE(test_support::waitUntil([&] {
    // In the first listing s3 held button 1. Now that it comes first it must hold button 0, so the
    // index follows the place and not the session.
    auto* first = screen->findChild<QWidget*>(QStringLiteral("session_row_s3"));
    return first != nullptr &&
           first->findChild<QAbstractButton*>(QStringLiteral("force_close_btn_0")) != nullptr;
  }));
}

TEST_F(OpenSessions, AFailedLoadOffersRetryWhichShowsTheProgressAgain) {
  // Set before the page opens, because the answer is made when the request arrives.
  listStatus = 503;
  listing = R"({"detail":"down"})";
  ManageSessionsScreen* screen = open();
  ASSERT_TRUE(shows(screen, "sessions_error"));
  EXPECT_EQ(textOf(screen, "sessions_error_text"), QStringLiteral("Could not load sessions"));
  test_support::saveScreenshot(till.navigator, "open_sessions_failed");

  // Both fields change before the tap, so the retry gets an empty list and ends on the empty page
  // instead of the list.
  listStatus = 200;
  listing = "[]";
  tap(screen, "sessions_retry");
  // Checked with no wait after the tap: the retry has to switch to the progress page during the
  // click, before the answer replaces it.
  EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("sessions_loading"))->isVisible());
  ASSERT_TRUE(shows(screen, "sessions_empty"));
  // The failed load counts as well as the retry.
  EXPECT_EQ(screen->loads(), 2);
}

TEST_F(OpenSessions, ForceClosingWithoutTypingSendsNoCountCarriesTheOrdersAndReloads) {
  ManageSessionsScreen* screen = open();
  ASSERT_TRUE(shows(screen, "sessions_list"));
  ForceCloseSessionDialog* dialog = openDialog(screen, 0);
  ASSERT_NE(dialog, nullptr);
  // The sizes pass through s() for the navigator and are rounded, so the check follows its scale
  // and not fixed pixels.
  EXPECT_EQ(till.topDialog()->width(), qRound(s(&till.navigator, 400)));
  EXPECT_EQ(dialog->geometry().topLeft(),
            QPoint(qRound(s(&till.navigator, 24)), qRound(s(&till.navigator, 24))));
  EXPECT_EQ(valueOf(dialog, "force_close_cashier"), QStringLiteral("Bobur"));
  EXPECT_EQ(valueOf(dialog, "force_close_terminal"), QStringLiteral("till-2"));
  EXPECT_EQ(valueOf(dialog, "force_close_expected"), money(80000));
  // The amount starts at 0 and is not filled in from the expected 80000.
  EXPECT_EQ(textOf(dialog, "force_close_amount"), counted(0));
  test_support::saveScreenshot(till.navigator, "force_close_dialog");

  till.route("POST", "/sessions/s2/close")
      .answer(PosAnswer::jsonText(200, sessionText(closedSession(bobur()))));
  // Changed before the tap, since the close makes the page load again. With the old listing the
  // row of s2 would come back and the last wait would fail.
  listing = sessionsText({dilnoza()});
  tap(dialog, "forceClose");
  ASSERT_TRUE(test_support::waitUntil([&] { return closes("s2").size() == 1; }));
  const PosRequest sent = closes("s2").front();
  // An untouched amount is sent as 0, whatever sum was expected.
  EXPECT_EQ(test_support::decimalIn(sent, "actualCash"), 0.0);
  EXPECT_TRUE(test_support::flagIn(sent, "carryUnclosedOrders", false));
  EXPECT_EQ(test_support::textIn(sent, "notes", ""), kNotes);
  // The key must be missing altogether; sending it with a zero would fail.
  EXPECT_FALSE(test_support::keyIn(sent, "leftInDrawer"));
  ASSERT_TRUE(test_support::waitUntil([&] { return till.topDialog() == nullptr; }));
  // Both conditions share one wait: the second load must have happened and its rows must be in
  // place.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return screen->loads() == 2 &&
           screen->findChild<QWidget*>(QStringLiteral("session_row_s2")) == nullptr;
  }));
}

TEST_F(OpenSessions, TheKeypadKeepsAnAmountThroughAFailureAndItsCloseButtonReloadsNothing) {
  ManageSessionsScreen* screen = open();
  ASSERT_TRUE(shows(screen, "sessions_list"));
  ForceCloseSessionDialog* dialog = openDialog(screen, 1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(valueOf(dialog, "force_close_expected"), money(0)) << "absent is 0";
  // The box takes whole sums, so the keypad is built without a point but with the double zero.
  EXPECT_EQ(dialog->findChild<QAbstractButton*>(QStringLiteral("numpad-key-.")), nullptr)
      << "whole sums take no point";
  ASSERT_NE(dialog->findChild<QAbstractButton*>(QStringLiteral("numpad-key-00")), nullptr);

  tap(dialog, "numpad-key-7");
  EXPECT_EQ(textOf(dialog, "force_close_amount"), counted(7));
  tap(dialog, "numpad-key-backspace");
  EXPECT_EQ(dialog->amountText(), QStringLiteral("0")) << "never empty";
  tap(dialog, "numpad-key-backspace");
  EXPECT_EQ(dialog->amountText(), QStringLiteral("0"));
  // The first digit replaces the standing 0, then the others are appended: "1", "12", "1200",
  // "12005".
  for (const char* key : {"numpad-key-1", "numpad-key-2", "numpad-key-00", "numpad-key-5"}) {
    tap(dialog, key);
  }
  EXPECT_EQ(textOf(dialog, "force_close_amount"), counted(12005));

  // The delay keeps the request open long enough for the checks after the tap to see the dialog
  // busy.
  till.route("POST", "/sessions/s3/close")
      .answer(PosAnswer::jsonText(409, R"({"detail":"Session is already closed"})")
                  .after(std::chrono::milliseconds(200)));
  tap(dialog, "forceClose");
  // Looked up directly because tap() insists on an enabled button, and this one must be disabled
  // now.
  auto* submit = dialog->findChild<QAbstractButton*>(QStringLiteral("forceClose"));
  EXPECT_TRUE(dialog->busy());
  EXPECT_FALSE(submit->isEnabled());
  EXPECT_FALSE(
      dialog->findChild<QAbstractButton*>(QStringLiteral("force_close_dismiss"))->isEnabled());
  // tap() also asserts that the key is enabled, so the digit really is pressed. The dialog itself
  // has to ignore it while the request runs.
  tap(dialog, "numpad-key-9");
  EXPECT_EQ(dialog->amountText(), QStringLiteral("12005")) << "the keypad waits while busy";
  ASSERT_TRUE(test_support::waitUntil([&] { return !dialog->busy(); }));
  EXPECT_EQ(textOf(dialog, "force_close_error"), QStringLiteral("Session is already closed"));
  EXPECT_EQ(textOf(dialog, "force_close_amount"), counted(12005));
  EXPECT_EQ(test_support::decimalIn(closes("s3").front(), "actualCash"), 12005.0);
  // After a refusal the same dialog can send again, with the typed amount still in place.
  EXPECT_TRUE(submit->isEnabled());
  EXPECT_EQ(till.topDialogName(), QStringLiteral("forceCloseBox"));
  test_support::saveScreenshot(till.navigator, "force_close_dialog_refused");

  tap(dialog, "force_close_dismiss");
  ASSERT_TRUE(test_support::waitUntil([&] { return till.topDialog() == nullptr; }));
  // Settling first gives a late reload the chance to show up in the count below.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  EXPECT_EQ(screen->loads(), 1) << "closed by its button: no reload";
}

// Builds its own container and navigator in place of the shell's till. A null repository stands
// for the absent connection.
TEST(OpenSessionsOffline, WithoutAConnectionTheListFailsAndTheDialogSendsNothing) {
  // Declared before the factory, the container and the navigator, so it is destroyed after them.
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  ProviderContainer container{{
      timerFactoryProvider.overrideWithValue(timers),
      shiftRepositoryProvider.overrideWithValue(std::shared_ptr<ShiftRepository>()),
  }};
  // The error text checked below is the English one, so the locale is fixed here.
  container.read(localeProvider.notifier()).setState(AppLocale{"en", std::nullopt});
  Navigator navigator(timers);
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.resize(1024, 768);
  auto* screen = makeConsumerWidget<ManageSessionsScreen>(container, QStringLiteral("Zarina"));
  (void)navigator.push(pageRoute(screen, QStringLiteral("manageSessions")));
  navigator.show();
  // A widget counts as visible only when its window is shown, so the visibility checks below need
  // this first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  ASSERT_TRUE(test_support::waitUntil(
      [&] { return screen->findChild<QWidget*>(QStringLiteral("sessions_error"))->isVisible(); }));
  // Without a repository the page fails before anything is asked, so no load is counted.
  EXPECT_EQ(screen->loads(), 0);

  (void)showForceCloseSessionDialog(screen, container, bobur(), QStringLiteral("Zarina"), true);
  // Filled in by the wait below, which ends only when the dialog is both found and visible.
  ForceCloseSessionDialog* dialog = nullptr;
  ASSERT_TRUE(test_support::waitUntil([&] {
    dialog = navigator.findChild<ForceCloseSessionDialog*>();
    return dialog != nullptr && dialog->isVisible();
  }));
  tap(dialog, "forceClose");
  // Read right after the tap: the refusal is made locally, with no answer to wait for, and leaves
  // the dialog usable.
  EXPECT_EQ(textOf(dialog, "force_close_error"),
            QStringLiteral("Server connection is not ready yet"));
  EXPECT_FALSE(dialog->busy());
  navigator.pop();
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

}  // namespace
}  // namespace cashier
