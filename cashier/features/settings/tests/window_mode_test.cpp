// The window mode against a window that records its calls, and once against
// the real top-level window of the offscreen platform.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QWidget>

#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/data/qt_window_port.h"
#include "core/utils/logger.h"
#include "test_support/fake_window_port.h"
#include "test_support/temp_dir.h"

namespace cashier {
namespace {

using Calls = std::vector<std::string>;
using Controller = WindowModeController;
constexpr std::string_view kLogger = "cashier.window_mode";

// The fake port's record of a single call, compared as exact text: another start size, minimum
// size or title fails the start tests.
const std::string kReady =
    R"(waitUntilReadyToShow 1280x800 centred min 800x600 listed "Ravelt Cashier")";
// The two starts differ only in the third call, maximize or full screen; both show the window
// after it and focus it last.
const Calls kWindowedStart{"ensureInitialized", kReady, "maximize", "show", "focus"};
const Calls kFullScreenStart{"ensureInitialized", kReady, "setFullScreen true", "show", "focus"};
// Entering shrinks the size from getSize by two pixels each way and then sets it back, so 1280x800
// goes through 1278x798 and ends unchanged.
const Calls kEnter{"setFullScreen true", "getSize", "setSize 1278x798", "setSize 1280x800"};
const Calls kLeave{"setFullScreen false", "setSize 1280x800", "center", "show"};

Calls joined(Calls first, const Calls& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// A window mode controller over a recording window and real preferences in a folder of its own.
// The members are destroyed in reverse order, so the controller and the store are gone before the
// folder is.
struct Till {
  Till() { reopen(); }

  // A new process over the same preference file.
  void reopen() {
    // The controller shares the preferences, so it goes first; otherwise resetting `prefs` would
    // not end the old store, and two stores would work on one file.
    controller.reset();
    prefs.reset();  // its store finishes the saves in flight
    prefs = std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([f = dir.path()] { return f; }));
    // A new port as well: the calls and the window state of the earlier start do not carry over.
    port = std::make_shared<test_support::FakeWindowPort>();
    controller = std::make_unique<Controller>(port, prefs);
  }
  void save(std::string_view key, bool value) {
    // Waits for the save to finish, so that a following step can rely on it.
    prefs->setBool(std::string(key), value).waitForFinished();
  }
  void started() {
    QCoro::waitFor(controller->init());
    // The calls of the start are dropped, so a test compares only those of its own switch.
    port->clearCalls();
  }

  test_support::TempDir dir;
  std::shared_ptr<Preferences> prefs;
  std::shared_ptr<test_support::FakeWindowPort> port;
  std::unique_ptr<Controller> controller;
};

// A mode is restored only when the migrated mark stands beside it: a saved `true` alone starts
// windowed, while `true` with the mark starts in full screen.
TEST(WindowMode, EachStartRestoresOnlyAModeThatThisControllerSaved) {
  struct Case {
    const char* name;
    std::optional<bool> saved;
    std::optional<bool> migrated;
    Calls calls;
    bool fullscreen;
  };
  const std::vector<Case> cases{
      {"fresh till", std::nullopt, std::nullopt, kWindowedStart, false},
      {"full screen saved by an older version", true, std::nullopt, kWindowedStart, false},
      {"full screen saved by this controller", true, true, kFullScreenStart, true},
      {"windowed saved by this controller", false, true, kWindowedStart, false},
      {"flag without a saved mode", std::nullopt, true, kWindowedStart, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Till till;
    // An unset case leaves its key out of the file, which is not the same as saving false.
    if (c.saved) till.save(Controller::kFullscreenKey, *c.saved);
    if (c.migrated) till.save(Controller::kMigratedKey, *c.migrated);
    till.reopen();
    // Attached after the reopening, which replaces the controller; a spy on the earlier one would
    // count nothing.
    QSignalSpy changed(till.controller.get(), &Controller::changed);

    QCoro::waitFor(till.controller->init());
    EXPECT_EQ(till.port->calls(), c.calls);
    EXPECT_EQ(till.controller->isFullscreen(), c.fullscreen);
    // A windowed start tells its listeners too, and it does so once.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(till.port->maximized(), !c.fullscreen);
    EXPECT_TRUE(till.port->visible());

    till.reopen();  // what the next start reads from the file
    // The start itself writes both keys: a fresh till reads back false for the mode and true for
    // the mark.
    EXPECT_EQ(till.prefs->getBool(Controller::kFullscreenKey), c.fullscreen);
    EXPECT_EQ(till.prefs->getBool(Controller::kMigratedKey), true);
  }
}

TEST(WindowMode, SwitchesRunTheirSequenceTellListenersLogAndSave) {
  Till till;
  till.started();
  QSignalSpy changed(till.controller.get(), &Controller::changed);
  core::ScopedLogCapture logs;

  QCoro::waitFor(till.controller->toggle());
  // toggle() asks the window for its mode before it switches; setFullscreen() below makes no such
  // query.
  EXPECT_EQ(till.port->calls(), joined({"isFullScreen"}, kEnter));
  EXPECT_TRUE(till.controller->isFullscreen());
  EXPECT_EQ(till.prefs->getBool(Controller::kFullscreenKey), true);
  EXPECT_EQ(till.port->size(), QSize(1280, 800)) << "entering keeps the windowed size";

  till.port->clearCalls();
  QCoro::waitFor(till.controller->setFullscreen(false));
  EXPECT_EQ(till.port->calls(), kLeave);
  EXPECT_FALSE(till.controller->isFullscreen());
  EXPECT_EQ(till.prefs->getBool(Controller::kFullscreenKey), false);
  EXPECT_FALSE(till.port->maximized()) << "a window maximised at start comes back sized";
  EXPECT_TRUE(till.port->centered());

  // One for each switch; the start's own signal came before the spy was attached.
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(logs.count(core::LogLevel::info, kLogger, "window fullscreen=true"), 1u);
  EXPECT_EQ(logs.count(core::LogLevel::info, kLogger, "window fullscreen=false"), 1u);
}

TEST(WindowMode, ToggleFollowsTheWindowAndASwitchToTheSameModeDoesNothing) {
  Till till;
  till.started();
  till.port->setReportedFullScreen(true);  // left windowed by other means, as the window says
  // The controller holds windowed after its start while the window reports full screen. The
  // window's answer wins, so the toggle leaves full screen instead of entering it.
  QCoro::waitFor(till.controller->toggle());
  EXPECT_EQ(till.port->calls(), joined({"isFullScreen"}, kLeave));
  EXPECT_FALSE(till.controller->isFullscreen());

  QCoro::waitFor(till.controller->setFullscreen(true));
  till.port->clearCalls();
  // The stored value is moved aside: a write would put it back to true.
  till.save(Controller::kFullscreenKey, false);
  QSignalSpy changed(till.controller.get(), &Controller::changed);
  core::ScopedLogCapture logs;
  QCoro::waitFor(till.controller->setFullscreen(true));
  EXPECT_TRUE(till.port->calls().empty());
  EXPECT_TRUE(logs.records().empty());
  EXPECT_EQ(changed.count(), 0);
  // Still the value put there by hand, which shows that the repeated switch saved nothing.
  EXPECT_EQ(till.prefs->getBool(Controller::kFullscreenKey), false);
}

// Each case makes one window call fail, either during init() or during a switch to full screen.
// The task still finishes normally, with a single warning and the mode left as it was.
TEST(WindowMode, AFailingWindowIsLoggedAndChangesNothing) {
  struct Case {
    const char* failing;
    bool atStart;  // else while switching to full screen
    std::string warning;
  };
  const std::vector<Case> cases{
      {"waitUntilReadyToShow", true, "window mode init xato: waitUntilReadyToShow failed"},
      {"maximize", true, "window mode init xato: maximize failed"},
      {"setFullScreen", false, "setFullScreen xato: setFullScreen failed"},
      {"setSize", false, "setFullScreen xato: setSize failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    Till till;
    // The start cases skip this, because init() is what they test; the others need a start that
    // succeeds before the failure is armed.
    if (!c.atStart) till.started();
    till.port->failOn(c.failing);
    QSignalSpy changed(till.controller.get(), &Controller::changed);
    core::ScopedLogCapture logs;

    QCoro::waitFor(c.atStart ? till.controller->init() : till.controller->setFullscreen(true));
    const auto records = logs.records();
    // An assertion that stops the test, since records[0] is read next.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, core::LogLevel::warning);
    EXPECT_EQ(records[0].loggerName, kLogger);
    EXPECT_EQ(records[0].message, c.warning);
    EXPECT_FALSE(records[0].error.empty());
    // This holds for the setSize case as well, where the window had already accepted setFullScreen
    // before the failure.
    EXPECT_FALSE(till.controller->isFullscreen());
    EXPECT_EQ(changed.count(), 0);
    if (!c.atStart) {
      // The start saved false, so a failed switch that still saved its mode would show here as
      // true.
      EXPECT_EQ(till.prefs->getBool(Controller::kFullscreenKey), false);
    }
  }
}

TEST(WindowMode, OnlyAPressOfF11TogglesSoAHeldKeyTogglesOnce) {
  Till till;
  till.started();
  struct Key {
    QEvent::Type type;
    Qt::Key key;
    bool autoRepeat;
  };
  // A held F11 as it arrives: one press, two auto-repeats and the release, followed by a press of
  // another key. Only the first event counts.
  const std::vector<Key> held{
      {QEvent::KeyPress, Qt::Key_F11, false}, {QEvent::KeyPress, Qt::Key_F11, true},
      {QEvent::KeyPress, Qt::Key_F11, true},  {QEvent::KeyRelease, Qt::Key_F11, false},
      {QEvent::KeyPress, Qt::Key_F10, false},
  };
  int toggles = 0;
  for (const Key& k : held) {
    const QKeyEvent event(k.type, k.key, Qt::NoModifier, QString(), k.autoRepeat);
    if (!isFullscreenToggleKey(event)) continue;
    ++toggles;
    QCoro::waitFor(till.controller->toggle());
  }
  EXPECT_EQ(toggles, 1);
  // An even number of toggles would end windowed again, so the mode confirms the count.
  EXPECT_TRUE(till.controller->isFullscreen());
}

TEST(WindowMode, DrivesARealTopLevelWindow) {
  test_support::TempDir dir;
  auto prefs = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([f = dir.path()] { return f; }));
  QWidget window;
  // The window is declared before the controller, so it outlives the port that points to it.
  Controller controller(std::make_shared<QtWindowPort>(&window), prefs);
  core::ScopedLogCapture logs;

  QCoro::waitFor(controller.init());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.isMaximized());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Ravelt Cashier"));
  EXPECT_EQ(window.minimumSize(), QSize(800, 600));

  QCoro::waitFor(controller.toggle());
  EXPECT_TRUE(window.isFullScreen());
  EXPECT_TRUE(controller.isFullscreen());

  QCoro::waitFor(controller.toggle());
  EXPECT_FALSE(window.isFullScreen());
  // The window was maximised by init(), yet leaving full screen brings it back at 1280x800 and not
  // maximised.
  EXPECT_FALSE(window.isMaximized());
  EXPECT_EQ(window.size(), QSize(1280, 800));
  EXPECT_TRUE(window.isVisible());
  // The controller logs a failing window call instead of passing it on, so only the log would show
  // one here.
  EXPECT_EQ(logs.count(core::LogLevel::warning, kLogger), 0u);
}

}  // namespace
}  // namespace cashier
