#pragma once

// The dialogs that reassign an order or a line, each over the settings
// holder and a navigator in a shown window, with the floor plan and the staff
// list as values the test changes while a dialog is open.

// First: the records before any Qt header.
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/models/user.h"

#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QVBoxLayout>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier::reassign {

inline core::RestaurantTable table(const char* id, int64_t number, core::TableStatus status,
                                   std::optional<std::string> roomId = "r1",
                                   std::string section = {}) {
  core::RestaurantTable t;
  t.id = id;
  t.number = number;
  t.status = status;
  t.roomId = std::move(roomId);
  t.section = std::move(section);
  t.capacity = 4;
  return t;
}

inline core::Room room(const char* id, const char* name) {
  core::Room r;
  r.id = id;
  r.name = name;
  return r;
}

inline core::User person(const char* id, const char* name, core::UserRole role) {
  core::User u;
  u.id = id;
  u.name = name;
  u.role = role;
  return u;
}

class ReassignModalsTest : public ::testing::Test {
 protected:
  static constexpr std::chrono::seconds kStaffDelay{1};

  void SetUp() override {
    preferences = std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        preferencesProvider.overrideWithValue(preferences),
        tablesProvider.overrideWith([this](Ref&) { return tables; }),
        roomsProvider.overrideWith([this](Ref&) { return rooms; }),
        employeesProvider.overrideWith([this](Ref&) -> QCoro::Task<std::vector<core::User>> {
          // The list comes when the test lets the time pass.
          co_await sleepFor(*timers, kStaffDelay);
          if (staffFailure) throw std::runtime_error(*staffFailure);
          std::vector<core::User> copy = staff;
          co_return copy;
        }),
    });
    std::tie(scope, navigator) = settings_test::mountSettingsWindow(window, *container, timers);
    page = new QWidget;
    page->setAutoFillBackground(true);
    (void)navigator->push(pageRoute(page, QStringLiteral("page")));
    resizeWindow(1920, 1080);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  void TearDown() override {
    window.hide();
    while (!navigator->routes().empty()) navigator->removeRoute(navigator->routes().back());
    EXPECT_TRUE(test_support::waitUntilQuiet());
  }

  void resizeWindow(int width, int height) {
    window.resize(width, height);
    ASSERT_TRUE(test_support::waitUntil([&] {
      const auto size = scope->windowSize();
      return size && size->width() == width && size->height() == height;
    }));
  }

  void setLocale(AppLocale locale) {
    container->read(localeProvider.notifier()).setState(std::move(locale));
  }
  [[nodiscard]] const AppLocalizations& l10n() const {
    return *container->read(appLocalizationsProvider);
  }

  /// `content` as a dialog over the page, once it has slid in.
  std::shared_ptr<test_support::TaskResult<RouteResult>> open(QWidget* content,
                                                              DialogOptions options = {}) {
    auto shown = test_support::startTask(showDialog(page, content, options));
    EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
    return shown;
  }

  template <typename W = QWidget>
  W* part(const QString& key) const {
    return navigator->findChild<W*>(key);
  }
  void tap(const QString& key) {
    auto* button = part<QAbstractButton>(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  void tapOutside() {
    auto* barrier = part(QStringLiteral("modal-barrier"));
    ASSERT_NE(barrier, nullptr);
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
  }
  /// The window once what was just made has been shown and painted.
  void shot(const std::string& name) {
    EXPECT_TRUE(test_support::waitUntilQuiet());
    test_support::saveScreenshot(window, name);
  }

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<Preferences> preferences;
  std::optional<std::vector<core::RestaurantTable>> tables;
  std::optional<std::vector<core::Room>> rooms;
  std::vector<core::User> staff;
  std::optional<std::string> staffFailure;
  std::unique_ptr<ProviderContainer> container;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  QWidget* page = nullptr;
};

}  // namespace cashier::reassign
