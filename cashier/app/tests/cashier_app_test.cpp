// The root application in a window of its own, over preferences and a
// database in a fresh folder, the in-memory secure store and virtual time,
// with the POS-server double on loopback where a server answers.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QFuture>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "cashier/app/cashier_app.h"
#include "cashier/app/tests/root_app_fixture.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/navigator_key.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/models/user.h"
#include "core/utils/logger.h"
#include "test_support/fake_scale_driver.h"
#include "test_support/pos_server_double.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;
using test_support::PosAnswer;
using test_support::PosServerDouble;

namespace cashier {
namespace {

// The walk goes from the navigator up through its parents and inserts at the front, so the list
// reads from the outermost layer inwards. Widgets without an object name are skipped: a plain
// container between two layers changes nothing here, while a new named layer, a lost one or two
// swapped ones fail the comparison.
TEST_F(RootApp, TheStackRunsFromTheWindowDownToTheNavigatorInItsOrder) {
  start();
  std::vector<std::string> chain;
  for (QWidget* w = app->navigator(); w != app; w = w->parentWidget()) {
    if (!w->objectName().isEmpty()) chain.insert(chain.begin(), w->objectName().toStdString());
  }
  const std::vector<std::string> expected{
      "app-version-overlay",        "app-colors-scope",     "pos-settings-scope",
      "keyboard-focus-listener",    "activity-listener",    "alert-service-scope",
      "kitchen-ready-notice-scope", "offline-banner-scope", "top-banners",
      "fiscal-block-overlay",       "fullscreen-hotkey",    "cashier-root-navigator"};
  EXPECT_EQ(chain, expected);
  // Code that reaches the navigator through the global key must get the same one that the widget
  // tree holds.
  EXPECT_EQ(cashierNavigatorKey().currentNavigator(), app->navigator());
}

// Both cases run a whole start of the till inside one test body, so each has to clear away its own
// application before the next begins.
TEST_F(RootApp, TheBootGateFollowsTheSavedServer) {
  struct Case {
    const char* name;
    bool saved;
    bool answering;
    QString first;
  };
  for (const Case& c :
       {Case{"nothing saved", false, false, QStringLiteral("setup-screen")},
        Case{"an answering server", true, true, QStringLiteral("cash-warning-listener")}}) {
    SCOPED_TRACE(c.name);
    PosServerDouble server;
    ASSERT_TRUE(server.start());
    if (c.answering) answers(server);
    if (c.saved) save(server);
    // The answers and the saved connection are in place before the start, because the boot gate
    // chooses its first screen from them.
    start();
    EXPECT_TRUE(shows(c.first)) << screenKey().toStdString();
    if (!c.saved) test_support::saveScreenshot(*window, "root_app_first_start");
    if (c.saved) {
      EXPECT_NE(app->bootGate()->findChild<QWidget*>(QStringLiteral("app-shell")), nullptr);
    }
    // Called by hand between the cases. The test framework calls it once more after the body, so
    // the fixture's clean-up has to bear a second run.
    TearDown();
    // A new store keeps whatever one case put there out of the next.
    secureStore = std::make_shared<FakeSecureStore>();
  }
}

// The server is reachable but answers its health check with 503, so the saved connection exists
// and yet does not lead to the shell. The screens have to come in this order: the splash,
// reconnecting, then setup once the user asks for another server.
TEST_F(RootApp, ASilentServerShowsTheSplashThenReconnectingAndAnotherServerLeadsToSetup) {
  PosServerDouble server;
  ASSERT_TRUE(server.start());
  server.route("GET", u"/health").answer(test_support::PosAnswer::jsonText(503, "null"));
  save(server);
  start();
  // Read straight after the start, with no waiting: the splash has to be there while the first
  // attempt is still open.
  EXPECT_EQ(screenKey(), QStringLiteral("connecting-splash"));
  test_support::saveScreenshot(*window, "root_app_splash");
  ASSERT_TRUE(shows(QStringLiteral("reconnecting-screen"))) << screenKey().toStdString();
  auto* screen = app->bootGate()->screen();
  const auto* offer = screen->findChild<QWidget*>(QStringLiteral("reconnecting-adopt-card"));
  // The card may be absent or merely hidden. Visibility is asked relative to the screen, so the
  // answer does not depend on whether the window itself is showing.
  EXPECT_TRUE(offer == nullptr || !offer->isVisibleTo(screen))
      << "no adopt action without an adoptable server";
  auto* pickAnother = screen->findChild<QWidget*>(QStringLiteral("reconnecting-pick-another"));
  ASSERT_NE(pickAnother, nullptr);
  QTest::mouseClick(pickAnother, Qt::LeftButton);
  EXPECT_TRUE(shows(QStringLiteral("setup-screen")));
  EXPECT_TRUE(connectionSaved()) << "the connection stays saved";
}

TEST_F(RootApp, TheFrameIsEnglishFromTheFirstFrameAndASavedLanguageTakesOver) {
  // A separate preferences object writes the language into the test's folder before the
  // application exists, as an earlier run of the till would have done.
  preferences = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
  auto saved = preferences->setString(std::string(LocaleNotifier::kPreferenceKey), "ru");
  saved.waitForFinished();
  // A save that failed here would otherwise show up only as a language that does not change at the
  // end of the test.
  ASSERT_TRUE(saved.result());
  // The writer is dropped once its save has ended, so the language has to come from the folder and
  // not from an object that still holds it in memory.
  preferences.reset();
  start();
  // No waiting before this check: the frame is English while the saved language is still being
  // read, and the wait below then gives the Russian one time to arrive.
  EXPECT_EQ(app->locale().language(), QLocale::English);
  EXPECT_TRUE(
      test_support::waitUntil([&] { return app->locale().language() == QLocale::Russian; }, 5s));
}

TEST_F(RootApp, TheDatabaseIsWarmedUpOrItsFailureLogged) {
  for (const bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "a folder that cannot be made" : "a fresh folder");
    if (broken) {
      // A file where the database folder should be.
      dbFolder = "taken";
      // The stream is a temporary that closes at the end of the statement, so the file is in place
      // before the start tries to make a folder of the same name.
      std::ofstream(dir.path() / dbFolder) << "x";
    }
    // Opened before the start, since the warm-up belongs to the boot and its line could come
    // before a later capture. Each pass has its own capture, so a count of one cannot include the
    // pass before.
    core::ScopedLogCapture logs;
    start();
    const auto* line = broken ? "cashier.db warm-up failed: " : "cashier.db warm-up OK";
    const auto level = broken ? core::LogLevel::severe : core::LogLevel::info;
    EXPECT_TRUE(
        test_support::waitUntil([&] { return logs.count(level, "cashier.boot", line) == 1; }, 5s));
    TearDown();
  }
}

// The hotkey has to work while a dialog's text field holds the focus, and it must not take
// ordinary keys away from that field.
TEST_F(RootApp, F11SwitchesFullScreenFromADialogWhileTheFieldGetsEveryOtherKey) {
  start();
  auto* field = new QLineEdit;
  (void)app->navigator()->push(dialogRoute(field));
  ASSERT_TRUE(test_support::waitUntil([&] { return field->isVisible(); }, 2s));
  field->setFocus();
  // Keys go on only after the field really has the focus; the dialog opens over several turns of
  // the event loop.
  ASSERT_TRUE(test_support::waitUntil([&] { return field->hasFocus(); }, 2s));
  QTest::keyClicks(field, QStringLiteral("ab"));
  QTest::keyClick(field, Qt::Key_F11);
  EXPECT_TRUE(test_support::waitUntil([&] { return windowMode->isFullscreen(); }, 2s));
  // Typed while in full screen, this letter shows that the field still takes keys after the
  // switch. The field got "ab", then F11, then "c", so the text "abc" also shows that F11 left
  // nothing in it.
  QTest::keyClick(field, Qt::Key_C);
  EXPECT_EQ(field->text(), QStringLiteral("abc"));
  QTest::keyClick(field, Qt::Key_F11);
  EXPECT_TRUE(test_support::waitUntil([&] { return !windowMode->isFullscreen(); }, 2s));
}

// The idle lock notes activity by reading the clock, so a rising count of clock reads stands for a
// postponed lock. No time has to pass for this test.
TEST_F(RootApp, EveryKindOfInputPostponesTheIdleLock) {
  start();
  auto* field = new QLineEdit(app->bootGate()->screen());
  // A child added to a parent that is already visible stays hidden until it is shown.
  field->show();
  const QPoint at = field->rect().center();
  const std::vector<std::pair<const char*, std::function<void()>>> inputs{
      {"a key", [&] { QTest::keyClick(field, Qt::Key_A); }},
      {"a click", [&] { QTest::mouseClick(field, Qt::LeftButton, {}, at); }},
      {"a drag",
       [&] {
         // Built by hand to set the two button arguments apart: no button caused the move, but the
         // left one is held during it. The held button is what makes this a drag and not a hover.
         QMouseEvent move(QEvent::MouseMove, at + QPoint(5, 0), field->mapToGlobal(at),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
         QApplication::sendEvent(field, &move);
       }},
      {"a wheel turn",
       [&] {
         // An angle of 120 is one notch of an ordinary wheel in Qt's units.
         QWheelEvent wheel(at, field->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(field, &wheel);
       }},
  };
  startIdleLock();
  for (const auto& [name, input] : inputs) {
    SCOPED_TRACE(name);
    const int before = clockReads;
    input();
    // More than before, not exactly one more: a click is a press and a release, and each may read
    // the clock.
    EXPECT_GT(clockReads, before);
  }
  // A move without a pressed button is no activity.
  const int before = clockReads;
  QMouseEvent hover(QEvent::MouseMove, at, field->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(field, &hover);
  EXPECT_EQ(clockReads, before);
}

// The lifecycle states are sent one after another to the same running till. The first four have to
// leave the socket and the scale alone, and the last one closes both.
TEST_F(RootApp, OnlyDetachingDisposesTheWebSocketClientAndStopsTheScale) {
  PosServerDouble server;
  ASSERT_TRUE(server.start());
  answers(server);
  save(server);
  // Set before the start, because the scale is connected from the stored configuration as the till
  // comes up.
  storedScaleConfig = R"({"enabled":true,"portName":"COM3"})";
  start();
  ASSERT_TRUE(shows(QStringLiteral("cash-warning-listener")));
  ASSERT_NE(wsClient(), nullptr);
  ASSERT_TRUE(runUntil([&] { return scaleConnected(); })) << "the scale starts with the till";
  ASSERT_EQ(scaleDrivers->drivers().size(), 1u);
  // This reference is still read after the container is gone, so the driver has to be kept alive
  // by the factory and not by the till.
  const FakeScaleDriver& scale = scaleDrivers->last();
  // Under load the link may have reconnected on virtual time: follow the
  // connection that is open now. Nothing below moves virtual time.
  const auto openIndex = [&]() -> std::optional<size_t> {
    const auto& all = server.wsConnections();
    for (size_t i = 0; i < all.size(); ++i) {
      if (all[i].open) return i;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(runUntil([&] { return openIndex().has_value(); }));
  const size_t link = *openIndex();
  core::ScopedLogCapture logs;
  const auto logged = [&](AppLifecycleState state) {
    return logs.count(core::LogLevel::info, "cashier.boot",
                      std::string("lifecycle: ") + lifecycleName(state));
  };
  // Detached has to stay last: after it the driver is closed, and the checks for the other states
  // could not hold.
  for (const auto state :
       {AppLifecycleState::inactive, AppLifecycleState::hidden, AppLifecycleState::paused,
        AppLifecycleState::resumed, AppLifecycleState::detached}) {
    SCOPED_TRACE(lifecycleName(state));
    // Compared with the count before the call, so each change of state must write exactly one line
    // of its own.
    const size_t before = logged(state);
    const bool detached = state == AppLifecycleState::detached;
    app->didChangeAppLifecycleState(state);
    EXPECT_EQ(logged(state), before + 1);
    EXPECT_EQ(scale.disposes(), detached ? 1 : 0) << "the scale's driver is closed on detach";
    EXPECT_EQ(scale.isConnected(), !detached);
    if (!detached) {
      EXPECT_TRUE(server.wsConnections().at(link).open);
    }
  }
  EXPECT_FALSE(scaleConnected());
  // The close travels over loopback and is therefore awaited, with a wait that leaves virtual time
  // alone. Code 1000 is the WebSocket standard's normal closure, which tells a deliberate goodbye
  // from a dropped link.
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return server.wsConnections().at(link).closeCode == 1000; }, 5s));

  // Stopped, not disposed: the end of the till finds nothing of the scale
  // left to close.
  window.reset();
  container.reset();
  EXPECT_EQ(scale.disposes(), 1);
  // Still one driver: neither the states nor the end of the till opened the scale a second time.
  EXPECT_EQ(scaleDrivers->drivers().size(), 1u);
}

TEST_F(RootApp, DemoModeFromTheFirstSetupScreenLeadsToTheShellUnderTheDemoBanner) {
  start();
  ASSERT_TRUE(shows(QStringLiteral("setup-screen")));
  // The search is repeated on each pass because the dialog's button does not exist until the click
  // before it has taken effect. A widget that is not found is recorded as a failure and not
  // clicked, so the test goes on without a null target.
  const auto click = [&](const char* key) {
    QWidget* target = nullptr;
    EXPECT_TRUE(runUntil(
        [&] {
          target = window->findChild<QWidget*>(QString::fromUtf8(key));
          return target != nullptr && target->isVisible();
        },
        3s))
        << key;
    if (target != nullptr) QTest::mouseClick(target, Qt::LeftButton);
  };
  click("setup-demo-mode");
  click("confirm-dialog-confirm");
  ASSERT_TRUE(shows(QStringLiteral("cash-warning-listener"))) << screenKey().toStdString();
  auto* banner = window->findChild<QWidget*>(QStringLiteral("demo-banner"));
  ASSERT_NE(banner, nullptr);
  // Height is checked because the banner can exist before the layout has given it any room.
  EXPECT_TRUE(runUntil([&] { return banner->height() > 0; }, 3s));
  // The sign-in cards come a few frames after the banner; on a loaded machine
  // the picture otherwise catches the shell half laid out.
  EXPECT_TRUE(runUntil(
      [&] {
        auto* card = window->findChild<QWidget*>(QStringLiteral("login-user-card"));
        return card != nullptr && card->isVisible() && card->width() > 0;
      },
      3s));
  test_support::saveScreenshot(*window, "root_app_demo_shell");
}

TEST_F(RootApp, ASignedInCashierSeesAnOrderReadyOnceInGreenAndTheDesktopHasNoAlertService) {
  PosServerDouble server;
  ASSERT_TRUE(server.start());
  answers(server);
  save(server);
  // Opened before the start, so that a warning written during the boot is counted at the end too.
  core::ScopedLogCapture logs;
  start();
  ASSERT_TRUE(shows(QStringLiteral("cash-warning-listener")));
  // A message pushed with no open connection would reach nobody, so the link has to be up first.
  ASSERT_TRUE(runUntil([&] {
    const auto& all = server.wsConnections();
    return std::any_of(all.begin(), all.end(), [](const auto& c) { return c.open; });
  }));
  core::User cashier;
  cashier.id = "c-1";
  cashier.role = core::UserRole::cashier;
  setUser(cashier);
  // The argument replaces %1 without quotes and so arrives as a JSON boolean: "false" gives
  // "allFiredReady":false.
  const auto itemsReady = [](const char* all) {
    return QStringLiteral(R"({"type":"order.itemStatusChanged","payload":{"orderId":"o-1",)"
                          R"("itemId":"i-1","itemStatus":"READY","itemName":"Lagman",)"
                          R"("tableNumber":5,"allFiredReady":%1}})")
        .arg(QLatin1String(all));
  };
  const QString ready = itemsReady("true");
  // An empty text stands for no bar on screen, which lets one helper serve both the waits for a
  // bar and the check that it is gone.
  const auto shownText = [&]() -> QString {
    const QWidget* bar = app->navigator()->messageBars().current();
    const auto* text = bar ? bar->findChild<QLabel*>(QStringLiteral("message-bar-text")) : nullptr;
    return text ? text->text() : QString();
  };
  server.pushText(ready);
  ASSERT_TRUE(runUntil([&] { return !shownText().isEmpty(); }, 5s));
  EXPECT_EQ(shownText(), QStringLiteral("Order is ready · Table 5"));
  test_support::saveScreenshot(*window, "root_app_order_ready");
  app->navigator()->messageBars().hideCurrent();
  ASSERT_TRUE(shownText().isEmpty());
  // Once per time the order becomes ready as a whole: the repeat shows
  // nothing, the one after a not-all-ready event shows again.
  const QString notAll = itemsReady("false");
  // The first of the three repeats what was already told and shows nothing, the second marks the
  // order as not ready, and the third is a new readiness. Had the repeat shown as well, a second
  // bar would be waiting behind the current one.
  for (const auto* message : {&ready, &notAll, &ready}) server.pushText(*message);
  ASSERT_TRUE(runUntil([&] { return !shownText().isEmpty(); }, 5s));
  EXPECT_EQ(app->navigator()->messageBars().waiting(), 0u) << "one bar for the three";
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.kitchen.service"), 0u)
      << "a desktop has no such service, which is no fault";
}

// A full or read-only data folder: the cashier hears of it once per time the
// saves start failing, in the interface's language; the log keeps saying it.
TEST_F(RootApp, SavesTheDataFolderRefusesAreToldOnScreenOnceAndInTheLogUntilOneWorks) {
  // Both the warnings and the later recovery line are counted from this one capture, so the counts
  // below cover the whole test.
  core::ScopedLogCapture logs;
  start();
  ASSERT_TRUE(shows(QStringLiteral("setup-screen")));
  const auto shownText = [&]() -> QString {
    const QWidget* bar = app->navigator()->messageBars().current();
    const auto* text = bar ? bar->findChild<QLabel*>(QStringLiteral("message-bar-text")) : nullptr;
    return text ? text->text() : QString();
  };
  // Counts the log's side of the story, which keeps growing while the screen stays quiet.
  const auto warnings = [&] {
    return logs.count(core::LogLevel::warning, "cashier.storage",
                      "the data folder takes no saves: the till cannot save, orders are not "
                      "being kept");
  };
  // A folder in the place of the temporary file fails every save, even for root.
  const auto blocker = dir.path() / "shared_preferences.json.tmp";
  // Starts one run of failing saves. The result of the save is dropped, since the refusal is
  // observed through the bar and the log.
  const auto refuse = [&](const char* value) {
    // Once the saves made so far have ended, none runs until the loop does.
    preferences->saveAgain().waitForFinished();
    std::filesystem::create_directories(blocker);
    (void)preferences->setString("probe", value);
  };

  refuse("1");
  ASSERT_TRUE(runUntil([&] { return !shownText().isEmpty(); }));
  EXPECT_EQ(shownText(),
            QStringLiteral("The till cannot save its data: orders are not being kept"));
  test_support::saveScreenshot(*window, "root_app_cannot_save");
  app->navigator()->messageBars().hideCurrent();
  (void)preferences->setString("probe", "2");
  // At least two, since the till may also retry by itself: the first warning belongs to the first
  // refused value, and a later one shows that the failure is still being logged.
  ASSERT_TRUE(runUntil([&] { return warnings() >= 2; }));
  // The bar was hidden by hand above, so a text here would mean a second telling within the same
  // run of failures.
  EXPECT_TRUE(shownText().isEmpty()) << "told once";
  EXPECT_EQ(app->navigator()->messageBars().waiting(), 0u);

  std::filesystem::remove(blocker);
  // Nothing is saved by the test at this point. The till has to retry by itself once the folder is
  // free, which is why the limit is longer than elsewhere.
  ASSERT_TRUE(runUntil(
      [&] {
        return logs.count(core::LogLevel::info, "cashier.storage",
                          "the data folder takes the till's saves again") == 1;
      },
      30s))
      << "saved again on its own";
  // Changed after the recovery, so that the next refusal starts a new run of failures and its
  // message has to be in the new language.
  const auto russian = test_support::startTask(
      container->read(localeProvider.notifier()).setLocale(AppLocale{"ru", std::nullopt}));
  ASSERT_TRUE(runUntil([&] { return russian->done; }));
  refuse("3");
  ASSERT_TRUE(runUntil([&] { return !shownText().isEmpty(); })) << "told again";
  EXPECT_EQ(shownText(),
            QString::fromUtf8("Касса не может сохранить данные: заказы не сохраняются"));
  test_support::saveScreenshot(*window, "root_app_cannot_save_ru");
  std::filesystem::remove(blocker);
}

}  // namespace
}  // namespace cashier
