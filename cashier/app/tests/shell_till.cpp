/*
 * Brings up a whole till for a test and signs staff in on it. The server double, the provider
 * container and the navigator are made first, then the shell is mounted and the constructor waits
 * until the sign-in screen can be used. Tests set the double's answers through route(), and the
 * sign-in helpers then click the real keys, so the user and shift reach the providers through the
 * shell's own code. An ASSERT that fails in a helper leaves that helper alone, and the test that
 * called it goes on.
 */
#include "cashier/app/tests/shell_till.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <utility>

#include "cashier/app/app_shell.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {

core::User employee(std::string id, core::UserRole role, std::vector<std::string> permissions) {
  core::User user;
  user.id = std::move(id);
  user.deviceId = "till-1";
  user.name = "Employee " + user.id;
  user.role = role;
  // approveAs() types this PIN digit by digit, while enterPin() types "1111" whoever signs in.
  user.pin = "1234";
  user.permissions = std::move(permissions);
  return user;
}

core::Shift openShift(std::string id, std::string userId, std::string deviceId) {
  core::Shift shift;
  shift.id = std::move(id);
  // The id has been moved from by now, so it is read from the shift: "s1" gives "S-s1". The user's
  // name below is made the same way and matches the one employee() gives for the same id.
  shift.shiftNumber = "S-" + shift.id;
  shift.userId = std::move(userId);
  shift.userName = "Employee " + shift.userId;
  shift.deviceId = std::move(deviceId);
  shift.startTime = core::DateTime::utc(2025, 5, 3, 8, 30, 0);
  shift.status = core::ShiftStatus::open;
  return shift;
}

// The server has to be listening before its address is read for the connection, and the device id
// is stored before there is a container whose providers could look for it. EXPECT is used since
// ASSERT cannot return from a constructor.
TillWorld::TillWorld(const ShellTillOptions& options) {
  EXPECT_TRUE(server.start());
  if (options.cfdDeviceId) secureStore->put("cfd_device_id", *options.cfdDeviceId);
  container = std::make_unique<ProviderContainer>(shellTillOverrides(options, secureStore, timers));
  container->read(connectionConfigProvider.notifier())
      .setState(options.demo ? ConnectionConfig::demoConnection("till-1")
                             : ConnectionConfig{server.baseUrl().toString().toStdString(), "srv-1",
                                                "b-1", "till-1", std::nullopt, false});
  navigator.resize(options.window);
}

// Adds the common prefix, so callers pass "/config" for "/api/v1/pos/config".
test_support::PosRoute& TillWorld::route(const char* method, const char* path) {
  return server.route(method, QStringLiteral("/api/v1/pos") + QLatin1String(path));
}

// The base is built from `options` before the member takes them by move, so both see the full set.
ShellTill::ShellTill(Options options) : TillWorld(options), m_options(std::move(options)) {
  // The device signs in by PIN alone, so that any employee's PIN is typed
  // straight away, without a card to pick.
  route("GET", "/config").answer(test_support::PosAnswer::jsonText(200, R"({"onlyPin":true})"));
  startShell();
  navigator.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  EXPECT_TRUE(test_support::waitUntil([&] { return keypad() || loginControl("login-user-card"); }));
}

ShellTill::~ShellTill() {
  // A sign-in screen shown last asks for the device's flags; the answer
  // comes back before the timers of its exchange go.
  settle();
  // The shell works on the container, so it goes before the container is reset. The navigator is a
  // member of the base and would otherwise outlive both.
  delete shell;
  container.reset();
  // A request still in flight (the staff list the shell fetches as it
  // starts) goes with its network manager on a later turn: before the clock
  // and timers it runs on.
  settle();
}

void ShellTill::startShell() {
  shell = makeConsumerWidget<AppShell>(*container);
  QWidget* page = shell;
  // With a holder, the holder becomes the route's page, but `shell` still points at the shell, so
  // the other helpers work the same either way.
  if (m_options.settingsHolder) {
    auto* holder = makeConsumerWidget<PosSettingsScope>(*container);
    holder->setChild(shell);
    page = holder;
  }
  m_first = navigator.push(pageRoute(page, QStringLiteral("shell")));
}

void ShellTill::serveSessions(const std::vector<core::Shift>& shifts) {
  route("GET", "/sessions/active").answer(sessionsAnswer(shifts));
}

// The answer names `user` whatever PIN is sent, which is why enterPin() need not know the user's
// own.
void ShellTill::signIn(const core::User& user) {
  route("POST", "/employees/verify-pin").answer(pinAnswer(user));
  enterPin();
}

QAbstractButton* ShellTill::loginControl(const char* name) const {
  QWidget* login = shell ? shell->findChild<QWidget*>(QStringLiteral("LoginScreen")) : nullptr;
  if (login == nullptr) return nullptr;
  // Several controls may share the name, hidden ones included, so the first visible one is taken.
  // Null covers no shell, no sign-in screen and no visible match.
  for (auto* key : login->findChildren<QAbstractButton*>(QString::fromUtf8(name))) {
    if (key->isVisible()) return key;
  }
  return nullptr;
}

QAbstractButton* ShellTill::keypad() const {
  return loginControl("numpad-key-1");
}

void ShellTill::enterPin() {
  ASSERT_TRUE(test_support::waitUntil([&] { return keypad() || loginControl("login-user-card"); }))
      << "not on the sign-in screen";
  if (!keypad()) QTest::mouseClick(loginControl("login-user-card"), Qt::LeftButton);
  ASSERT_TRUE(test_support::waitUntil([&] { return keypad() != nullptr; }));
  // The key is looked up anew for each click, so a keypad rebuilt between two digits leaves no
  // stale pointer.
  for (int i = 0; i < 4; ++i) QTest::mouseClick(keypad(), Qt::LeftButton);
  // Both checks are needed: the connecting splash is not the sign-in screen either, so leaving
  // that screen does not yet mean that the shell has resolved.
  EXPECT_TRUE(test_support::waitUntil([&] { return !resolving() && !onLoginScreen(); }));
}

void ShellTill::approveAs(const core::User& approver) {
  route("POST", "/employees/verify-pin").handle(pinCheckOf(approver));
  QWidget* dialog = topDialog();
  ASSERT_NE(dialog, nullptr) << "no approval dialog";
  for (const char digit : approver.pin) {
    auto* key = dialog->findChild<QAbstractButton*>(QStringLiteral("numpad-key-") +
                                                    QChar::fromLatin1(digit));
    ASSERT_NE(key, nullptr) << digit << " on " << topDialogName().toStdString();
    QTest::mouseClick(key, Qt::LeftButton);
  }
  settle();
}

// The sessions are served before the sign-in, so the shell finds the shift when it asks. The wait
// at the end is for the shift itself, which enterPin() does not check.
void ShellTill::enterWith(const core::User& user, const core::Shift& shift) {
  serveSessions({shift});
  signIn(user);
  ASSERT_TRUE(test_support::waitUntil([&] { return readShift().has_value(); }));
}

bool ShellTill::onLoginScreen() const {
  return shownName() == QStringLiteral("LoginScreen");
}

bool ShellTill::resolving() const {
  return shell->content() && shell->content()->objectName() == QStringLiteral("ConnectingSplash");
}

void ShellTill::settle() {
  test_support::waitUntilQuiet();
}

std::optional<core::User> ShellTill::readUser() const {
  return container->read(currentUserProvider);
}

std::optional<core::Shift> ShellTill::readShift() const {
  return container->read(currentShiftProvider);
}

bool ShellTill::locked() const {
  return container->read(idleLockProvider);
}

}  // namespace cashier
