#pragma once

// The dialogs that reassign an order or a line, each over the settings
// holder and a navigator in a shown window, with the floor plan and the staff
// list as values the test changes while a dialog is open. The fixture's
// bodies live in reassign_modals_fixture.cpp, so that its suites need not
// parse the providers and the settings window it mounts.

// First: the records before any Qt header.
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/models/user.h"

#include <gtest/gtest.h>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/l10n/app_locale.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
class AppLocalizations;
class Preferences;
class PosSettingsScope;
class ProviderContainer;
}  // namespace cashier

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

using Texts = std::vector<std::string>;

// The keyed children of `parent` whose key starts with `prefix`, top to bottom.
Texts keysFrom(const QWidget* parent, const QString& prefix);

class ReassignModalsTest : public ::testing::Test {
 protected:
  static constexpr std::chrono::seconds kStaffDelay{1};

  ReassignModalsTest();
  ~ReassignModalsTest() override;

  void SetUp() override;
  void TearDown() override;

  void resizeWindow(int width, int height);

  void setLocale(AppLocale locale);
  [[nodiscard]] const AppLocalizations& l10n() const;

  /// `content` as a dialog over the page, once it has slid in.
  std::shared_ptr<test_support::TaskResult<RouteResult>> open(QWidget* content,
                                                              DialogOptions options = {});

  template <typename W = QWidget>
  W* part(const QString& key) const {
    return navigator->findChild<W*>(key);
  }
  void tap(const QString& key);
  void tapOutside();
  /// The window once what was just made has been shown and painted.
  void shot(const std::string& name);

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
