#pragma once

// The app shell in a shown navigator on virtual time, over the POS-server
// double on loopback (or demo mode), signed in through its sign-in screen.

#include <QSize>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/navigator.h"
#include "core/models/restaurant_table.h"
#include "core/models/shift.h"
#include "core/models/user.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"

class QAbstractButton;
class QWidget;

namespace cashier {

class AppShell;
class CashierTerminal;
class DesktopChrome;
class FloorPlanScreen;
class MobileShell;
class StandInScreen;

core::User employee(std::string id, core::UserRole role, std::vector<std::string> permissions = {});

/// The text of the label `name` inside `widget`.
QString labelText(QWidget* widget, const char* name);

/// The working screen inside the chrome, or the shell's content elsewhere.
QWidget* shownScreen(const AppShell& shell);

core::Shift openShift(std::string id, std::string userId, std::string deviceId = "till-1");

/// The server's answers, built here so that the test files need not compile
/// the JSON library. `users` as GET "/employees" answers them.
test_support::PosAnswer staffAnswer(const std::vector<core::User>& users);
/// `shifts` as GET "/sessions/active" answers them.
test_support::PosAnswer sessionsAnswer(const std::vector<core::Shift>& shifts);
/// `shift` under "session", as opening a shift answers.
test_support::PosAnswer sessionAnswer(const core::Shift& shift);
/// `shift`, closed, as closing a session answers.
test_support::PosAnswer closedSessionAnswer(core::Shift shift);
/// A PIN check that names `user`.
test_support::PosAnswer pinAnswer(const core::User& user);
/// The PIN check of an approval: names `approver` for their PIN and refuses
/// any other.
test_support::PosRoute::Handler pinCheckOf(const core::User& approver);

struct ShellTillOptions {
  QSize window{1280, 800};
  std::string serviceMode = "restaurant";
  bool multiTill = true;
  /// Further keys of the served branch settings, as a JSON object's text.
  std::string branchSettings = "{}";
  /// The tables of the branch; none: not loaded.
  std::optional<std::vector<core::RestaurantTable>> tables = std::nullopt;
  bool demo = false;
  /// Kept under "cfd_device_id" in the secure store.
  std::optional<std::string> cfdDeviceId = std::nullopt;
  /// Beside the till's own: fakes of a test.
  std::vector<Override> overrides = {};
  /// The shell under a settings holder, as the application mounts it; its
  /// preferences are the default provider's unless `overrides` give them.
  bool settingsHolder = false;
};

/// The till's own overrides after the test's: the secure store, the timers,
/// the branch settings as last served and the tables.
std::vector<Override> shellTillOverrides(const ShellTillOptions& options,
                                         std::shared_ptr<FakeSecureStore> secureStore,
                                         std::shared_ptr<FakeTimerFactory> timers);

/// The till's providers over the POS-server double on loopback (or demo
/// mode), on virtual time, and the navigator its screens are shown in.
struct TillWorld {
  explicit TillWorld(const ShellTillOptions& options);

  test_support::PosRoute& route(const char* method, const char* path);

  test_support::FakeClock clock{core::DateTime::local(2025, 5, 3, 12, 0, 0)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server;
  std::shared_ptr<FakeSecureStore> secureStore = std::make_shared<FakeSecureStore>();
  std::unique_ptr<ProviderContainer> container;
  Navigator navigator{timers};
};

struct ShellTill : TillWorld {
  using Options = ShellTillOptions;

  explicit ShellTill(Options options = {});
  ~ShellTill();

  /// A new shell in place of the first route's content, as after a reconnect.
  void startShell();

  /// The branch's open sessions as GET "/sessions/active" answers them.
  void serveSessions(const std::vector<core::Shift>& shifts);

  /// Signs `user` in through the sign-in screen's keypad.
  void signIn(const core::User& user);
  /// The shown control `name` of the sign-in screen, if any.
  QAbstractButton* loginControl(const char* name) const;
  /// The "1" of the sign-in screen's keypad, once it shows.
  QAbstractButton* keypad() const;
  /// Types "1111"; where the screen shows its staff first (the demo server's
  /// device), on the first card's keypad.
  void enterPin();
  /// Types `approver`'s PIN on the keypad of the approval dialog on top; the
  /// double names `approver` for that PIN and refuses any other.
  void approveAs(const core::User& approver);
  /// Signs `user` in with `shift` as their own open shift.
  void enterWith(const core::User& user, const core::Shift& shift);

  bool onLoginScreen() const;
  bool resolving() const;

  QWidget* shown() const;
  QString shownName() const;
  StandInScreen* screen() const;
  CashierTerminal* terminal() const;
  FloorPlanScreen* floorPlan() const;
  DesktopChrome* chrome() const;
  MobileShell* mobileShell() const;
  /// Taps the tab `name` of the phone's tab bar, then lets the shell build.
  void tapTab(const char* name);

  /// Taps the control `key` of the working screen as staff would, then lets
  /// the shell build.
  void tap(const char* key);
  /// Whether the working screen shows the control `key`.
  [[nodiscard]] bool has(const char* key) const;
  /// Calls `action` of the working screen, then lets the shell build.
  void trigger(const char* action, const QVariantList& args = {});
  /// Runs the loop until what was set going has come to rest.
  static void settle();

  /// The dialog on top of the navigator, if any.
  QWidget* topDialog() const;
  QString topDialogName() const;
  bool waitForDialog(const char* name);
  /// Presses the button `name` of the dialog on top.
  void press(const char* name);

  std::optional<core::User> readUser() const;
  std::optional<core::Shift> readShift() const;
  bool locked() const;

  AppShell* shell = nullptr;

 private:
  Options m_options;
  QCoro::Task<RouteResult> m_first;
};

}  // namespace cashier
