/*
 * Shows a navigator inside a settings window and opens dialogs over a blank page, finding their
 * parts by object name. The provider overrides read `tables`, `rooms`, `staff` and `staffFailure`
 * from the fixture when they run, so a test changes a member and then invalidates the provider.
 * The staff list also waits on fake timers, so it arrives once the test advances them by
 * kStaffDelay. TearDown removes the routes and lets the event loop settle while the container is
 * still alive.
 */
#include "cashier/features/pos/presentation/tests/reassign_modals_fixture.h"

#include <QtTest/qtestsystem.h>
#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"

namespace cashier::reassign {

Texts keysFrom(const QWidget* parent, const QString& prefix) {
  std::vector<QWidget*> found;
  for (auto* w : parent->findChildren<QWidget*>()) {
    if (w->objectName().startsWith(prefix)) found.push_back(w);
  }
  // findChildren follows the object tree, not the layout, so the matches are sorted by their place
  // in the window: by y, then by x within a row.
  std::sort(found.begin(), found.end(), [](QWidget* a, QWidget* b) {
    const QPoint pa = a->mapTo(a->window(), QPoint());
    const QPoint pb = b->mapTo(b->window(), QPoint());
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  Texts out;
  // Keeps what follows the prefix: "move-target-guest-1" with the prefix "move-target-" gives
  // "guest-1". No match gives an empty list.
  for (auto* w : found) out.push_back(w->objectName().mid(prefix.size()).toStdString());
  return out;
}

// Both are defined here because the header only declares ProviderContainer, and destroying the
// unique_ptr to it needs the full type.
ReassignModalsTest::ReassignModalsTest() = default;
ReassignModalsTest::~ReassignModalsTest() = default;

void ReassignModalsTest::SetUp() {
  preferences = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
  container = std::make_unique<ProviderContainer>(std::vector<Override>{
      preferencesProvider.overrideWithValue(preferences),
      tablesProvider.overrideWith([this](Ref&) { return tables; }),
      roomsProvider.overrideWith([this](Ref&) { return rooms; }),
      employeesProvider.overrideWith([this](Ref&) -> QCoro::Task<std::vector<core::User>> {
        // The list comes when the test lets the time pass.
        co_await sleepFor(*timers, kStaffDelay);
        // Read after the delay, so a failure set or cleared during the wait still decides this
        // fetch.
        if (staffFailure) throw std::runtime_error(*staffFailure);
        std::vector<core::User> copy = staff;
        co_return copy;
      }),
  });
  // The fixture keeps plain pointers to the scope and the navigator and does not delete them
  // itself.
  std::tie(scope, navigator) = settings_test::mountSettingsWindow(window, *container, timers);
  page = new QWidget;
  page->setAutoFillBackground(true);
  (void)navigator->push(pageRoute(page, QStringLiteral("page")));
  resizeWindow(1920, 1080);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

void ReassignModalsTest::TearDown() {
  window.hide();
  while (!navigator->routes().empty()) navigator->removeRoute(navigator->routes().back());
  EXPECT_TRUE(test_support::waitUntilQuiet());
}

void ReassignModalsTest::resizeWindow(int width, int height) {
  window.resize(width, height);
  // The dialogs choose their form by the window's size, so this waits until the scope reports the
  // new one. Otherwise a dialog opened next could still take the old form.
  ASSERT_TRUE(test_support::waitUntil([&] {
    const auto size = scope->windowSize();
    return size && size->width() == width && size->height() == height;
  }));
}

void ReassignModalsTest::setLocale(AppLocale locale) {
  container->read(localeProvider.notifier()).setState(std::move(locale));
}

const AppLocalizations& ReassignModalsTest::l10n() const {
  return *container->read(appLocalizationsProvider);
}

std::shared_ptr<test_support::TaskResult<RouteResult>> ReassignModalsTest::open(
    QWidget* content, DialogOptions options) {
  // The task runs on while the dialog is open; its `done` turns true once the dialog has closed.
  // The wait below lets the opening animation finish.
  auto shown = test_support::startTask(showDialog(page, content, options));
  EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
  return shown;
}

void ReassignModalsTest::tap(const QString& key) {
  auto* button = part<QAbstractButton>(key);
  ASSERT_NE(button, nullptr) << key.toStdString();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void ReassignModalsTest::tapOutside() {
  auto* barrier = part(QStringLiteral("modal-barrier"));
  ASSERT_NE(barrier, nullptr);
  // A point near the barrier's corner, clear of a centred dialog or a sheet at the bottom.
  QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
}

void ReassignModalsTest::shot(const std::string& name) {
  // Pending layout and animations must finish first, or the picture could catch a state in
  // between.
  EXPECT_TRUE(test_support::waitUntilQuiet());
  test_support::saveScreenshot(window, name);
}

}  // namespace cashier::reassign
