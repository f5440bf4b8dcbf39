/*
 * Builds the settings page from the disk up: the settings file comes first, then the store,
 * preferences and container over it, and last the scope, navigator and screen in a real window.
 * The constructor waits for the settings to load, the window to show and the animations to end, so
 * a test can tap at once. tap() clicks through the window, stored() reads the settings the scope
 * holds, and storedPreference() reads the preferences after their saves.
 */
#include "cashier/features/settings/tests/settings_page_till.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/features/scale/data/scale_config_store.h"
#include "cashier/features/settings/application/window_mode_controller.h"
#include "cashier/features/settings/data/pos_settings_storage.h"
#include "cashier/features/settings/presentation/page/settings_screen.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/settings_prefs_file.h"
#include "test_support/fake_scale_driver.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fake_window_port.h"
#include "test_support/quiet_loop.h"
#include "test_support/recording_raw_spooler.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

SettingsPageTill::SettingsPageTill(SettingsPageOptions options)
    : timers(std::make_shared<FakeTimerFactory>(clock)),
      windowPort(std::make_shared<test_support::FakeWindowPort>()),
      m_drivers(std::make_unique<FakeScaleDriverFactory>()),
      drivers(*m_drivers),
      spooler(std::make_shared<test_support::RecordingRawSpooler>()) {
  settings_test::writeSettingsFile(dir, options.stored);
  store = std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; });
  preferences = std::make_shared<Preferences>(store);
  // The scale text goes in before the container exists, so no provider can read the preferences
  // without it.
  if (options.scale)
    (void)preferences->setString(std::string(ScaleConfigStore::kKey), *options.scale);
  windowMode = std::make_shared<WindowModeController>(windowPort, preferences);
  startContainer(options);
  ui_kit::AppTheme::light().applyTo(&window);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  scope = makeConsumerWidget<PosSettingsScope>(*container, &window);
  layout->addWidget(scope);
  navigator = new Navigator(timers);
  scope->setChild(navigator);
  screen = makeConsumerWidget<SettingsScreen>(*container, [this] { ++backs; });
  (void)navigator->push(pageRoute(screen, QStringLiteral("settings")));
  // The loaded settings are compared as JSON text with what the written file should read back as.
  // Showing the window comes after this wait, so the page is first seen with the stored values.
  const std::string expected = settings_test::readBackText(options.stored);
  EXPECT_TRUE(
      test_support::waitUntil([&] { return scope->state().stored()->toJsonText() == expected; }));
  window.resize(options.width, options.height);
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return window.findChild<QWidget*>(QStringLiteral("ScaleSection")) != nullptr; }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

SettingsPageTill::~SettingsPageTill() {
  // Members are destroyed after this body in reverse order: the window, then the container, then
  // the preferences and the store. Letting the loop come to rest first gives pending work its end
  // while they all still exist.
  test_support::waitUntilQuiet();
}

void SettingsPageTill::tap(const QString& key) {
  auto* target = find(key);
  ASSERT_NE(target, nullptr) << key.toStdString();
  // A control in a dialog is not inside the scroll area, so it is clicked where it stands. One in
  // the column may be out of view and is scrolled to first.
  if (auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("settings-scroll"));
      scroll != nullptr && scroll->isAncestorOf(target)) {
    scroll->ensureWidgetVisible(target);
  }
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
}

const PosSettings& SettingsPageTill::stored() const {
  return *scope->state().stored();
}

std::string SettingsPageTill::storedPreference(const std::string& key) {
  store->waitForSaves();
  // A missing key reads as an empty string, the same as a stored empty text.
  return preferences->getString(key).value_or("");
}

void SettingsPageTill::finish(QCoro::Task<> task) {
  // The task may need the event loop to go on, so it is started and the loop is run until its
  // result says done.
  auto result = test_support::startTask(std::move(task));
  EXPECT_TRUE(test_support::waitUntil([&] { return result->done; }));
}

}  // namespace cashier
