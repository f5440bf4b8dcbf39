/*
 * Drives the queue screen the way a cashier would: it saves a server link, pushes the screen or
 * the launcher sheet, taps widgets by object name and reads the stored settings back. The screen's
 * callbacks land in counters and lists that a test can check, and addresses opened from the
 * launcher land in the recording opener. The helpers share one container and navigator, so changes
 * have to settle before a test looks at their result.
 */
#include "cashier/features/queue/tests/queue_screen_fixture.h"

#include <stdexcept>

#include <QtTest/qtestmouse.h>

#include <QCoreApplication>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/queue/presentation/queue_tabs_screen.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {

BoardOpener RecordingOpener::opener() {
  return [this](QString url) { return open(this, std::move(url)); };
}

QCoro::Task<bool> RecordingOpener::open(RecordingOpener* self, QString url) {
  // The address is recorded before the answer is chosen, so a refused or throwing attempt is still
  // counted. As this is a coroutine, the exception reaches the caller at co_await and not at the
  // call.
  self->urls.push_back(url);
  if (self->answer == Answer::throws) throw std::runtime_error("no handler for the address");
  co_return self->answer == Answer::opened;
}

QueueScreenTest::QueueScreenTest() {
  moreOverrides.push_back(
      secureStorageProvider.overrideWithValue(std::make_shared<SecureStorage>(store)));
}

void QueueScreenTest::TearDown() {
  // Running animations have to end while the widgets still exist, so this wait comes before the
  // base class tears its world down.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  QueueBoardViewTest::TearDown();
}

void QueueScreenTest::saveLink(const std::string& baseUrl) {
  ConnectionConfig config;
  config.baseUrl = baseUrl;
  config.serverDeviceId = "srv-1";
  config.branchId = "b1";
  config.cashierDeviceId = "till-1";
  config.demo = baseUrl == "demo://local";
  finish(container->read(connectionConfigProvider.notifier()).setConfig(config));
  container->flush();
  QCoreApplication::processEvents();
}

QueueTabsScreen* QueueScreenTest::openScreen() {
  core::User user;
  user.id = "e1";
  core::Shift shift;
  shift.id = "s1";
  screen = makeConsumerWidget<QueueTabsScreen>(
      *container, user, shift, [this] { ++backs; },
      [this](const core::Order& order) { paymentsOpened.push_back(order.id); });
  (void)navigator->push(pageRoute(screen, QStringLiteral("queue")));
  EXPECT_TRUE(test_support::waitUntil([&] { return screen->isVisible(); }));
  return screen;
}

DisplayLauncherSheet* QueueScreenTest::openLauncher() {
  if (screen == nullptr) openScreen();
  // The task is spawned and not awaited, so the sheet is found by polling the navigator's children
  // until one is visible.
  spawn(showDisplayLauncherSheet(screen, *container, opener.opener()));
  DisplayLauncherSheet* sheet = nullptr;
  EXPECT_TRUE(test_support::waitUntil([&] {
    sheet = navigator->findChild<DisplayLauncherSheet*>();
    return sheet != nullptr && sheet->isVisible();
  }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  return sheet;
}

void QueueScreenTest::tapKey(QWidget* within, const char* key) {
  auto* target = within->findChild<QWidget*>(QString::fromUtf8(key));
  ASSERT_NE(target, nullptr) << key;
  ASSERT_TRUE(test_support::waitUntil([&] { return target->isVisible(); })) << key;
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  settle();
}

PosSettings QueueScreenTest::stored() const {
  return *scope->state().stored();
}

void QueueScreenTest::change(const std::function<void(PosSettings&)>& edit) {
  // The edit works on a copy of the current settings, so fields it does not touch keep their
  // values.
  updateSettings(navigator, [edit](const PosSettings& now) { return now.copyWith(edit); });
  settle();
}

void QueueScreenTest::settle() {
  container->flush();
  test_support::waitUntilQuiet();
}

}  // namespace cashier
