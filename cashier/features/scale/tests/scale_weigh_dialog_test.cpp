// The weighed-item dialog that the terminal opens follows the scale of the
// real controller, fed by a fake driver.
#include "core/models/product.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QLabel>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/presentation/terminal_dialog_host.h"
#include "cashier/features/scale/providers/scale_providers.h"
#include "test_support/fake_scale_driver.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using namespace std::chrono_literals;

// Fills both `price` and `pricePerKg` with 12000 and marks the product weighted, so the dialog has
// a per-kilogram price to work with. `updatedAt` copies the fixed `createdAt`, which keeps the
// product the same in each run.
core::Product weighedProduct() {
  core::Product p;
  p.id = "p-apples";
  p.name = "Olma";
  p.price = 12000;
  p.pricePerKg = 12000;
  p.productType = core::ProductType::weighted;
  p.isAvailable = true;
  p.createdAt = core::DateTime::utc(2025, 3, 1);
  p.updatedAt = p.createdAt;
  return p;
}

// Drives the whole path with one fake clock: stored configuration, controller, fake driver, dialog
// label, confirmed result. The steps build on each other, as the confirmed weight is the last
// reading published after the reconnection.
TEST(ScaleWeighDialog, FollowsTheReadingsOfTheMountedScaleAndTakesItsWeight) {
  test_support::TempDir dir;
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  FakeScaleDriverFactory drivers;
  // The configuration is stored before the container exists, so the controller finds an enabled
  // COM3 when it is first read. The store writes into the temporary directory.
  auto preferences = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
  (void)preferences->setString(std::string(ScaleConfigStore::kKey),
                               R"({"enabled":true,"portName":"COM3"})");
  ProviderContainer container({
      timerFactoryProvider.overrideWithValue(timers),
      preferencesProvider.overrideWithValue(preferences),
      scaleDriverFactoryProvider.overrideWithValue(drivers.factory()),
  });
  (void)container.read(scaleControllerProvider);  // as the root application does
  ASSERT_TRUE(
      test_support::waitUntil([&] { return container.read(scaleControllerProvider).connected; }));

  // Shares `timers` with the controller, so `advance()` moves the navigator's timers and the
  // scale's together.
  Navigator navigator(timers);
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.resize(1024, 700);
  (void)navigator.push(pageRoute(new QWidget, QStringLiteral("terminal")));
  navigator.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));

  TerminalDialogHost host(container, navigator.top()->content(), {}, {}, {});
  // The task stays pending while the dialog is open. It is held here so that the test can act on
  // the dialog and collect the result after the confirm.
  auto weighing = test_support::startTask(host.weigh(weighedProduct(), false));
  QWidget* modal = nullptr;
  ASSERT_TRUE(test_support::waitUntil([&] {
    modal = navigator.findChild<QWidget*>(QStringLiteral("weighted-modal"));
    return modal != nullptr;
  }));
  // Looks the label up again at each call, so no pointer to a label is kept between readings.
  const auto shown = [&] {
    return modal->findChild<QLabel*>(QStringLiteral("weighted-value"))->text();
  };
  EXPECT_EQ(shown(), QStringLiteral("0.0")) << "no weight yet";

  // Readings are in grams and the label shows kilograms with three decimals: 1250 g becomes
  // "1.250".
  drivers.last().publishReading(1250, clock.now());
  EXPECT_EQ(shown(), QStringLiteral("1.250"));
  // A lost scale leaves the weight it read; the one read after the
  // reconnection replaces it.
  drivers.last().publishError("Portni o'qib bo'lmadi (COM3)");
  EXPECT_EQ(shown(), QStringLiteral("1.250"));
  // Two virtual seconds let the controller's reconnection run. It asks the factory for a second
  // driver, so `drivers.last()` below is the new one and no longer the driver that failed.
  timers->advance(2s);
  ASSERT_EQ(drivers.drivers().size(), 2u) << "reconnected";
  drivers.last().publishReading(1480, clock.now());
  EXPECT_EQ(shown(), QStringLiteral("1.480"));
  test_support::saveScreenshot(navigator, "scale_weighed_item");

  QTest::mouseClick(modal->findChild<QWidget*>(QStringLiteral("weighted-confirm")), Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] { return weighing->done; }));
  // Two levels are checked: the task produced a value, and the optional inside that value holds a
  // weighing. Both must hold before the dereferences below.
  ASSERT_TRUE(weighing->value && weighing->value->has_value());
  // 1480 g / 1000 = 1.48 kg, the reading from the second driver. `enteredAmount` stays empty
  // because the quantity came from the scale and no amount was typed.
  EXPECT_DOUBLE_EQ((*weighing->value)->weightKg, 1.48);
  EXPECT_EQ((*weighing->value)->enteredAmount, std::nullopt);
}

}  // namespace
}  // namespace cashier
