// The fullscreen switch, square and floating, over a window mode controller whose window
// records its calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QTest>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/presentation/fullscreen_toggle_button.h"
#include "cashier/features/settings/providers/window_mode_provider.h"
#include "test_support/fake_window_port.h"
#include "test_support/screenshot.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// The tooltip names what a press will do, not the present state: kKiosk goes with the windowed
// look and kBack with the full screen one.
const std::string kKiosk = "Kiosk rejim (F11)";
const std::string kBack = "Oddiy rejimga qaytarish (F11)";

struct Shown {
  ui_kit::Icon icon;
  std::string tooltip;
  bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Shown.
// Any icon other than fullscreenExit prints as the fullscreen icon.
void PrintTo(const Shown& shown, std::ostream* out) {
  *out << (shown.icon == ui_kit::Icon::fullscreenExit ? "exit icon, " : "fullscreen icon, ")
       << shown.tooltip;
}

// Builds one button over a real controller and a fake window. Tests can act from three sides, by
// pressing the button, calling the controller or changing what the window reports, and then
// compare the button's look with the window's state.
class FullscreenToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = std::make_shared<WindowModeController>(port, prefs);
    // The override hands the button the same controller that the tests hold, so a change made
    // directly on it reaches the button.
    container = std::make_unique<ProviderContainer>(
        std::vector<Override>{windowModeProvider.overrideWithValue(controller)});
    button = makeConsumerWidget<FullscreenToggleButton>(*container, 22);
  }
  void TearDown() override {
    // The button goes before the container it was made from, and it has no parent widget that
    // would delete it.
    delete button;
    container.reset();
  }

  Shown shown() const { return {button->shownIcon(), button->toolTip().toStdString()}; }
  // The click returns before the switch is finished, so this waits for the window's call count to
  // rise above the number noted beforehand. Taking that number after the click could miss a call
  // already made.
  void press() {
    const size_t before = port->calls().size();
    QTest::mouseClick(button, Qt::LeftButton);
    // The switch is done once the window has had its calls.
    test_support::waitUntil([&] { return port->calls().size() > before; });
  }

  // Declared ahead of prefs, because members are built in order and destroyed in reverse: the
  // folder exists before the store is given its path and goes after it.
  test_support::TempDir dir;
  std::shared_ptr<Preferences> prefs = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([f = dir.path()] { return f; }));
  std::shared_ptr<test_support::FakeWindowPort> port =
      std::make_shared<test_support::FakeWindowPort>();
  std::shared_ptr<WindowModeController> controller;
  std::unique_ptr<ProviderContainer> container;
  // Owned by the fixture, from SetUp to TearDown.
  FullscreenToggleButton* button = nullptr;
};

TEST_F(FullscreenToggleTest, APressSwitchesTheWindowAndTheButtonShowsTheWayBack) {
  EXPECT_EQ(shown(), (Shown{ui_kit::Icon::fullscreen, kKiosk}));
  press();
  EXPECT_TRUE(port->fullScreen());
  EXPECT_EQ(shown(), (Shown{ui_kit::Icon::fullscreenExit, kBack}));
  press();
  EXPECT_FALSE(port->fullScreen());
  EXPECT_EQ(shown(), (Shown{ui_kit::Icon::fullscreen, kKiosk}));
}

TEST_F(FullscreenToggleTest, OnePressLeavesAFullScreenThatTheControllerDidNotMake) {
  // Only the window's report changes here. The controller isn't told, so the button still offers
  // kiosk mode although the window is already full screen.
  port->setReportedFullScreen(true);
  ASSERT_EQ(shown(), (Shown{ui_kit::Icon::fullscreen, kKiosk}));
  press();
  // Going by the button's look, the press would ask for full screen again. Going by the window, it
  // leaves, and the look then happens to be right without changing.
  EXPECT_FALSE(port->fullScreen()) << "the window's own answer wins";
  EXPECT_EQ(shown(), (Shown{ui_kit::Icon::fullscreen, kKiosk}));
}

TEST_F(FullscreenToggleTest, FollowsAChangeMadeElsewhereAndKeepsItsLookWhenTheWindowFails) {
  QCoro::waitFor(controller->setFullscreen(true));
  EXPECT_EQ(shown(), (Shown{ui_kit::Icon::fullscreenExit, kBack})) << "as after F11";

  // From here the window refuses the switch. The button must keep the exit icon, since showing the
  // windowed look would contradict a window that is still full screen.
  port->failOn("setFullScreen");
  press();
  EXPECT_TRUE(port->fullScreen());
  EXPECT_EQ(shown(), (Shown{ui_kit::Icon::fullscreenExit, kBack}));
}

TEST_F(FullscreenToggleTest, TheFloatingFormSwitchesTooAndIgnoresTheIconSize) {
  // The last argument selects the floating form. Sizes 12 and 40 lie far apart, so equal size
  // hints show that the icon size has no influence there.
  std::unique_ptr<FullscreenToggleButton> small(
      makeConsumerWidget<FullscreenToggleButton>(*container, 12, true));
  std::unique_ptr<FullscreenToggleButton> large(
      makeConsumerWidget<FullscreenToggleButton>(*container, 40, true));
  EXPECT_EQ(small->sizeHint(), large->sizeHint());
  // Keeps the floating button wide enough to hit with a finger.
  EXPECT_GE(small->sizeHint().width(), 44);
  QTest::mouseClick(small.get(), Qt::LeftButton);
  // press() clicks the fixture's own button, so this test clicks and waits by itself.
  ASSERT_TRUE(test_support::waitUntil([&] { return port->fullScreen(); }));
  // Only the small one was clicked; the large one must follow through the shared controller.
  for (auto* floating : {small.get(), large.get()}) {
    EXPECT_EQ((Shown{floating->shownIcon(), floating->toolTip().toStdString()}),
              (Shown{ui_kit::Icon::fullscreenExit, kBack}));
  }
}

// The sizes the screens use, windowed and then in full screen.
TEST_F(FullscreenToggleTest, Screenshots) {
  QWidget row;
  row.setStyleSheet(QStringLiteral("background: #F8FAFC;"));
  auto* layout = new QHBoxLayout(&row);
  // Adding a widget to the row's layout makes the row its parent, so these buttons are deleted
  // with the row at the end of the test, before TearDown resets the container.
  layout->addWidget(makeConsumerWidget<FullscreenToggleButton>(*container, 22));
  layout->addWidget(makeConsumerWidget<FullscreenToggleButton>(*container, 20));
  layout->addWidget(makeConsumerWidget<FullscreenToggleButton>(*container, 22, true));
  row.show();
  // The picture is taken only once the window is really on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
  EXPECT_FALSE(test_support::saveScreenshot(row, "fullscreen_toggle_windowed").empty());
  QCoro::waitFor(controller->setFullscreen(true));
  EXPECT_FALSE(test_support::saveScreenshot(row, "fullscreen_toggle_fullscreen").empty());
}

}  // namespace
}  // namespace cashier
