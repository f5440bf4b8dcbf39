/*
 * Sets up a till for tests of the settings cards, with fake timers, a test server, preferences in
 * a folder of its own and an updater the test moves by hand. start() must come first, as it makes
 * the container, the window and the navigator; show() then pushes the page, and lookups and taps
 * search under that navigator. Checks run on one fake port and installs on another.
 */
#include "cashier/features/settings/presentation/page/tests/maintenance_till.h"

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>

#include "cashier/core/network/network_transport.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "cashier/features/updates/providers/updater_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "updater/release_api.h"

namespace cashier {

MaintenanceTill::MaintenanceTill()
    : timers(std::make_shared<FakeTimerFactory>(clock)),
      server(timers.get()),
      port(std::make_shared<test_support::FakeVelopackPort>()),
      check(std::make_shared<test_support::FakeVelopackPort>()) {
  // Checks stay unanswered until the test finishes them, so it can look at the phases in between.
  check->holdChecks = true;
  scheduler = std::make_shared<updater::UpdaterScheduler>(
      [this](updater::UpdaterScheduler::ProgressCallback onProgress, std::optional<QString>, bool) {
        // Each check replaces the callback, so progress reported by the test reaches the latest
        // one.
        progress = std::move(onProgress);
        const updater::UpdateChannelOptions defaults;
        return check->checkAndDownload(defaults);
      },
      timers);
}

MaintenanceTill::~MaintenanceTill() = default;

void MaintenanceTill::SetUp() {
  // A fatal failure here keeps the test body from running; start() needs the server's address.
  ASSERT_TRUE(server.start());
}

void MaintenanceTill::TearDown() {
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // The window goes before the container, because its widgets were made with that container.
  window.reset();
  container.reset();
}

void MaintenanceTill::start(std::vector<Override> extra, std::optional<AppLocale> locale) {
  window.reset();
  container.reset();
  std::vector<Override> overrides{
      timerFactoryProvider.overrideWithValue(timers),
      preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
          std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }))),
      releaseApiProvider.overrideWithValue(std::make_shared<updater::ReleaseApi>(
          server.baseUrl(), std::make_shared<NetworkTransport>(timers))),
      updaterPortProvider.overrideWithValue(std::static_pointer_cast<updater::VelopackPort>(port)),
      updaterSchedulerProvider.overrideWithValue(scheduler),
  };
  for (auto& o : extra) overrides.push_back(std::move(o));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  // Set before anything is mounted, so the first build already has the language.
  container->read(localeProvider.notifier()).setState(std::move(locale));
  window = std::make_unique<QWidget>();
  window->resize(900, 1000);
  navigator = settings_test::mountSettingsWindow(*window, *container, timers).second;
}

void MaintenanceTill::show(QWidget* content) {
  (void)navigator->push(pageRoute(content, QStringLiteral("page")));
  window->show();
  // Clicks and screenshots need a window that is really on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
}

QWidget* MaintenanceTill::top() const {
  return navigator->top() ? navigator->top()->content() : nullptr;
}

QWidget* MaintenanceTill::find(const char* name) const {
  return navigator->findChild<QWidget*>(QString::fromUtf8(name));
}

QAbstractButton* MaintenanceTill::button(const char* name) const {
  return navigator->findChild<QAbstractButton*>(QString::fromUtf8(name));
}

QString MaintenanceTill::label(const char* name) const {
  auto* found = navigator->findChild<QLabel*>(QString::fromUtf8(name));
  // A missing label and an empty one both read as an empty string.
  return found ? found->text() : QString();
}

QString MaintenanceTill::messageBar() const {
  const QWidget* bar = navigator->messageBars().current();
  const auto* text = bar ? bar->findChild<QLabel*>(QStringLiteral("message-bar-text")) : nullptr;
  return text ? text->text() : QString();
}

void MaintenanceTill::tap(QWidget* target) {
  // Stops before a click on null, but leaves only this function; the calling test goes on.
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton);
}

}  // namespace cashier

#include "moc_maintenance_till.cpp"
