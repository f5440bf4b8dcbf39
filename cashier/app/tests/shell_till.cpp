#include "cashier/app/tests/shell_till.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>
#include <functional>
#include <string_view>
#include <utility>

#include "cashier/app/app_shell.h"
#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/shell/mobile_shell.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "core/enums/wire_enum.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"

namespace cashier {

core::User employee(std::string id, core::UserRole role, std::vector<std::string> permissions) {
  core::User user;
  user.id = std::move(id);
  user.deviceId = "till-1";
  user.name = "Employee " + user.id;
  user.role = role;
  user.pin = "1234";
  user.permissions = std::move(permissions);
  return user;
}

QString labelText(QWidget* widget, const char* name) {
  auto* label = widget ? widget->findChild<QLabel*>(QString::fromUtf8(name)) : nullptr;
  return label ? label->text() : QStringLiteral("<none>");
}

QWidget* shownScreen(const AppShell& shell) {
  QWidget* content = shell.content();
  if (auto* mobile = qobject_cast<MobileShell*>(content)) {
    auto* chrome = qobject_cast<DesktopChrome*>(mobile->chrome());
    return chrome ? chrome->body() : nullptr;
  }
  return content;
}

core::Shift openShift(std::string id, std::string userId, std::string deviceId) {
  core::Shift shift;
  shift.id = std::move(id);
  shift.shiftNumber = "S-" + shift.id;
  shift.userId = std::move(userId);
  shift.userName = "Employee " + shift.userId;
  shift.deviceId = std::move(deviceId);
  shift.startTime = core::DateTime::utc(2025, 5, 3, 8, 30, 0);
  shift.status = core::ShiftStatus::open;
  return shift;
}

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

test_support::PosRoute& TillWorld::route(const char* method, const char* path) {
  return server.route(method, QStringLiteral("/api/v1/pos") + QLatin1String(path));
}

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

void ShellTill::signIn(const core::User& user) {
  route("POST", "/employees/verify-pin").answer(pinAnswer(user));
  enterPin();
}

QAbstractButton* ShellTill::loginControl(const char* name) const {
  QWidget* login = shell ? shell->findChild<QWidget*>(QStringLiteral("LoginScreen")) : nullptr;
  if (login == nullptr) return nullptr;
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
  for (int i = 0; i < 4; ++i) QTest::mouseClick(keypad(), Qt::LeftButton);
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

QWidget* ShellTill::shown() const {
  return shownScreen(*shell);
}

QString ShellTill::shownName() const {
  return shown() ? shown()->objectName() : QString();
}

StandInScreen* ShellTill::screen() const {
  return qobject_cast<StandInScreen*>(shown());
}

FloorPlanScreen* ShellTill::floorPlan() const {
  return qobject_cast<FloorPlanScreen*>(shown());
}

CashierTerminal* ShellTill::terminal() const {
  return qobject_cast<CashierTerminal*>(shown());
}

DesktopChrome* ShellTill::chrome() const {
  auto* mobile = mobileShell();
  return mobile ? qobject_cast<DesktopChrome*>(mobile->chrome()) : nullptr;
}

MobileShell* ShellTill::mobileShell() const {
  return qobject_cast<MobileShell*>(shell->content());
}

void ShellTill::tapTab(const char* name) {
  auto* tab = shell->findChild<QWidget*>(QStringLiteral("mobile-tab-") + QString::fromUtf8(name));
  ASSERT_NE(tab, nullptr) << name;
  QTest::mouseClick(tab, Qt::LeftButton);
  settle();
}

void ShellTill::tap(const char* key) {
  QWidget* screenShown = shown();
  ASSERT_NE(screenShown, nullptr) << key;
  auto* target = screenShown->findChild<QWidget*>(QString::fromUtf8(key));
  ASSERT_NE(target, nullptr) << key << " on " << shownName().toStdString();
  QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  settle();
}

bool ShellTill::has(const char* key) const {
  QWidget* screenShown = shown();
  return screenShown != nullptr &&
         screenShown->findChild<QWidget*>(QString::fromUtf8(key)) != nullptr;
}

void ShellTill::trigger(const char* action, const QVariantList& args) {
  if (auto* shownTerminal = terminal()) {
    const auto& inputs = shownTerminal->inputs();
    const std::string_view name(action);
    const std::function<void()> run = name == "onBack"         ? inputs.onBack
                                      : name == "onCloseShift" ? inputs.onCloseShift
                                      : name == "onSwitchUser" ? inputs.onSwitchUser
                                      : name == "onHome"       ? inputs.onChangeOrderType
                                                               : std::function<void()>();
    ASSERT_TRUE(run) << action << " on the terminal";
    run();
    settle();
    return;
  }
  if (auto* hall = floorPlan()) {
    // The hall's callbacks, as its table cards and buttons call them.
    const auto& inputs = hall->inputs();
    const std::string_view name(action);
    if (name == "onTableSelected") {
      ASSERT_GE(args.size(), 3);
      inputs.onTableSelected(args[0].toString().toStdString(), args[1].toLongLong(),
                             args[2].toLongLong(), std::nullopt);
    } else if (name == "onOrderType") {
      ASSERT_FALSE(args.isEmpty());
      const auto type = core::enumFromWire<core::OrderType>(args[0].toString().toStdString());
      ASSERT_TRUE(type.has_value()) << args[0].toString().toStdString();
      inputs.onOrderType(*type);
    } else {
      const std::function<void()> run = name == "onBack"        ? inputs.onBack
                                        : name == "onSkipTable" ? inputs.onSkipTable
                                                                : std::function<void()>();
      ASSERT_TRUE(run) << action << " on the floor plan";
      run();
    }
    settle();
    return;
  }
  ASSERT_NE(screen(), nullptr);
  ASSERT_TRUE(screen()->trigger(QString::fromUtf8(action), args))
      << action << " on " << shownName().toStdString();
  settle();
}

void ShellTill::settle() {
  test_support::waitUntilQuiet();
}

QWidget* ShellTill::topDialog() const {
  Route* top = navigator.top();
  return top && !top->isPage() ? top->content() : nullptr;
}

QString ShellTill::topDialogName() const {
  return topDialog() ? topDialog()->objectName() : QString();
}

bool ShellTill::waitForDialog(const char* name) {
  return test_support::waitUntil([&] { return topDialogName() == QString::fromUtf8(name); });
}

void ShellTill::press(const char* name) {
  QWidget* dialog = topDialog();
  ASSERT_NE(dialog, nullptr);
  auto* button = dialog->findChild<QAbstractButton*>(QString::fromUtf8(name));
  ASSERT_NE(button, nullptr) << name << " on " << topDialogName().toStdString();
  QTest::mouseClick(button, Qt::LeftButton);
  settle();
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
