// What a new user met on the way from the first start to the sign-in, each
// mended: one row per defect, each through the root application as a user
// reaches it, on virtual time and the offscreen platform.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QScrollArea>

#include <QCoro/QCoroTask>

#include "cashier/app/cashier_app.h"
#include "cashier/app/tests/root_app_fixture.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/data/qt_window_port.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/logger.h"
#include "test_support/screenshot.h"
#include "ui_kit/ravelt_brand.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Declared ahead because a row points at a member of this class, whose base needs the row type in
// turn.
class WalkBeforeSignIn;

// One test case: `name` ends the test's name, so it must be unique among the rows and hold only
// letters, digits and underscores.
struct WalkRow {
  const char* name;
  void (WalkBeforeSignIn::*check)();
};

class WalkBeforeSignIn : public RootApp, public ::testing::WithParamInterface<WalkRow> {
 public:
  void theWindowTitleIsTheWindowModesInEveryLanguage();
  void aDesktopWithoutTheForegroundServiceSaysSoOnceAtFine();
  void theManualUrlDialogOpensWithTheFocusInItsUrlField();
  void oneSignInCardTakesOneColumnOfTheGrid();
  void thePinPanelKeepsClearOfTheFloatingControlsWithItsKeysInReach();

 protected:
  // A fresh till at `size`, on its setup screen.
  void startFresh(QSize size) {
    start();
    window->resize(size);
    app->resize(size);
    ASSERT_TRUE(shows(QStringLiteral("setup-screen"))) << screenKey().toStdString();
  }

  // The condition never holds, so the time limit alone ends the wait.
  void pause(std::chrono::milliseconds time) {
    runUntil([] { return false; }, time);
  }

  // The shown widget `key`, once it is shown.
  template <typename W = QWidget>
  W* shown(const char* key) {
    W* found = nullptr;
    runUntil(
        [&] {
          // Reset on every poll, so a widget hidden or deleted since the last one is not returned.
          // Of several matches the last wins; null means none showed up within 3 s.
          found = nullptr;
          for (W* w : window->findChildren<W*>(QString::fromUtf8(key))) {
            if (w->isVisible() && w->width() > 0) found = w;
          }
          return found != nullptr;
        },
        3s);
    return found;
  }

  void click(const char* key) {
    QWidget* target = shown(key);
    // A fatal assertion leaves this helper only; the calling check carries on with its next line.
    ASSERT_NE(target, nullptr) << key;
    QTest::mouseClick(target, Qt::LeftButton);
  }

  // Demo mode from the setup screen, up to the sign-in grid.
  void enterDemo() {
    click("setup-demo-mode");
    click("confirm-dialog-confirm");
    ASSERT_NE(shown("login-user-card"), nullptr) << "no sign-in card";
  }

  // Where `w` stands in the window.
  QRect inWindow(const QWidget* w) const {
    // Window coordinates let widgets with different parents be compared; `w` must be a descendant
    // of the window.
    return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
  }

  // Starts the till from nothing again, for the next size.
  void restart() {
    // Called by hand here and once more by the framework after the check, so it must bear a till
    // already torn down. The new store keeps the next start from reading what the last one stored.
    TearDown();
    secureStore = std::make_shared<FakeSecureStore>();
  }
};

void WalkBeforeSignIn::theWindowTitleIsTheWindowModesInEveryLanguage() {
  startFresh({1366, 768});
  WindowModeController mode(std::make_shared<QtWindowPort>(window.get()), preferences);
  QCoro::waitFor(mode.init());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Ravelt Cashier"));
  container->read(localeProvider.notifier()).setState(AppLocale{"ru", std::nullopt});
  // The title is read again only once the app reports Russian; read earlier, it could still be the
  // previous language's.
  ASSERT_TRUE(runUntil([&] { return app->locale().language() == QLocale::Russian; }));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Ravelt Cashier"));
}

void WalkBeforeSignIn::aDesktopWithoutTheForegroundServiceSaysSoOnceAtFine() {
  // The level outlives the test, so it is put back at the end. A failed assertion in startFresh
  // returns from that helper alone, so the restoring line is still reached.
  const core::LogLevel level = core::rootLogLevel();
  core::setRootLogLevel(core::LogLevel::all);
  {
    // Opened before the start so that start-up lines are counted too. The pause below leaves time
    // for a repeated line, which would make the count 2.
    core::ScopedLogCapture logs;
    startFresh({1366, 768});
    pause(500ms);
    EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.kitchen.service"), 0u);
    EXPECT_EQ(logs.count(core::LogLevel::fine, "cashier.kitchen.service",
                         "fon xizmati to'xtamadi: the foreground service is not available"),
              1u);
  }
  core::setRootLogLevel(level);
}

void WalkBeforeSignIn::theManualUrlDialogOpensWithTheFocusInItsUrlField() {
  startFresh({1366, 768});
  // Keyboard focus belongs to the active window; without one focusWidget() would answer null.
  QApplication::setActiveWindow(window.get());
  // It waits for the first scan to end.
  ASSERT_TRUE(runUntil(
      [&] {
        // Looked up anew on each poll, as the button may not exist yet. It must also be enabled,
        // or the click would do nothing.
        auto* manual = window->findChild<QWidget*>(QStringLiteral("setup-manual-url"));
        return manual != nullptr && manual->isVisible() && manual->isEnabled();
      },
      30s));
  click("setup-manual-url");
  auto* field = shown<QLineEdit>("manual-url-field");
  ASSERT_NE(field, nullptr);
  pause(200ms);
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_NE(shown(KeyboardFocusListener::kEntryName), nullptr) << "the on-screen keyboard is up";
  test_support::saveScreenshot(*window, "walk_manual_url");
}

void WalkBeforeSignIn::oneSignInCardTakesOneColumnOfTheGrid() {
  struct Size {
    QSize window;
    int columns;
  };
  for (const Size& size : {Size{{800, 600}, 3}, Size{{1366, 768}, 5}, Size{{1920, 1080}, 5}}) {
    SCOPED_TRACE(size.window.width());
    startFresh(size.window);
    enterDemo();
    pause(300ms);  // laid out at the window's size
    auto* card = shown("login-user-card");
    auto* grid = shown("login-grid");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(grid, nullptr);
    const int spacing = qobject_cast<QGridLayout*>(grid->layout())->spacing();
    EXPECT_EQ(grid->property("columns").toInt(), size.columns);
    // As many cards as columns fill the row, within less than half a card.
    const int row = card->width() * size.columns + spacing * (size.columns - 1);
    EXPECT_LE(row, grid->width());
    EXPECT_GT(row, grid->width() - card->width() / 2);
    test_support::saveScreenshot(*window,
                                 "walk_sign_in_grid_" + std::to_string(size.window.width()));
    restart();
  }
}

void WalkBeforeSignIn::thePinPanelKeepsClearOfTheFloatingControlsWithItsKeysInReach() {
  for (const QSize size : {QSize(1366, 768), QSize(1280, 720)}) {
    SCOPED_TRACE(size.width());
    startFresh(size);
    enterDemo();
    click("login-user-card");
    auto* split = shown("pin-split-layout");
    ASSERT_NE(split, nullptr);
    pause(300ms);
    auto* side = split->findChild<QScrollArea*>(QStringLiteral("pin-split-side"));
    ASSERT_NE(side, nullptr);
    // The viewport, not the scrolled content, is what the user sees: a key scrolled away lies
    // outside this rectangle.
    const QRect view = inWindow(side->viewport());
    std::vector<QRect> floating;
    for (const char* key : {"pin-floating-chip", "fullscreen-toggle", "login-disconnect"}) {
      auto* control = shown(key);
      ASSERT_NE(control, nullptr) << key;
      floating.push_back(inWindow(control));
    }
    auto* mark = split->findChild<ui_kit::RaveltWordmark*>();
    ASSERT_NE(mark, nullptr);
    std::vector<std::pair<std::string, QWidget*>> parts{{"wordmark", mark}};
    for (QWidget* key : split->findChildren<QWidget*>()) {
      if (key->objectName().startsWith(QStringLiteral("numpad-key-"))) {
        parts.emplace_back(key->objectName().toStdString(), key);
      }
    }
    // One wordmark and twelve keys. The exact count keeps the loop below from passing on a pad
    // that lacks keys.
    ASSERT_EQ(parts.size(), 13u);
    for (const auto& [name, part] : parts) {
      const QRect at = inWindow(part);
      // The whole rectangle must fit, so a part cut off at an edge fails too.
      EXPECT_TRUE(view.contains(at)) << name << " is out of sight";
      for (const QRect& control : floating) {
        EXPECT_FALSE(at.intersects(control)) << name << " is under a floating control";
      }
    }
    test_support::saveScreenshot(*window, "walk_pin_split_" + std::to_string(size.width()));
    restart();
  }
}

// Each row gets a fixture of its own and calls its check through the member pointer, so a failing
// row leaves the others to run.
TEST_P(WalkBeforeSignIn, IsMended) {
  (this->*GetParam().check)();
}

// The full name reads, for example, DefectsOfTheWalk/WalkBeforeSignIn.IsMended/WindowTitle.
INSTANTIATE_TEST_SUITE_P(
    DefectsOfTheWalk, WalkBeforeSignIn,
    ::testing::Values(
        WalkRow{"WindowTitle", &WalkBeforeSignIn::theWindowTitleIsTheWindowModesInEveryLanguage},
        WalkRow{"ForegroundServiceLine",
                &WalkBeforeSignIn::aDesktopWithoutTheForegroundServiceSaysSoOnceAtFine},
        WalkRow{"ManualUrlFocus",
                &WalkBeforeSignIn::theManualUrlDialogOpensWithTheFocusInItsUrlField},
        WalkRow{"SignInCardWidth", &WalkBeforeSignIn::oneSignInCardTakesOneColumnOfTheGrid},
        WalkRow{"PinSplitClear",
                &WalkBeforeSignIn::thePinPanelKeepsClearOfTheFloatingControlsWithItsKeysInReach}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cashier
