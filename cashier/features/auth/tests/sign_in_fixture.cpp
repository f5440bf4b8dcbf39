/*
 * Runs a sign-in screen in a real navigator against a local server double, with time, storage,
 * prefetch and discovery replaced by fakes. The fakes enter through the container's overrides, and
 * the screens are built from that container, so a test and its screen see the same state. A test
 * first sets the connection and the server's answers, then shows a screen, and then drives it by
 * clicks and keys. Results come back through the recorded logins, the switch count, the keys left
 * to the catcher and the requests the server received.
 */
#include "cashier/features/auth/tests/sign_in_fixture.h"

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QCoreApplication>
#include <QKeyEvent>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/auth/presentation/lock_screen.h"
#include "cashier/features/auth/presentation/login_screen.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/features/shifts/application/session_prefetch.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_service_browser.h"
#include "test_support/fake_session_prefetch.h"
#include "test_support/quiet_loop.h"
#include "ui_kit/app_theme.h"

namespace cashier {

// The base class is not called, so the event stays accepted and ends here instead of climbing to
// the parent.
void KeyCatcher::keyPressEvent(QKeyEvent* event) {
  keys.push_back(event->key());
}

// Members are built in the order of their declaration, not of this list. The clock and timers must
// come before the server, browser and navigator, and everything that overrides() reads must come
// before the container.
SignInTest::SignInTest()
    : timers(std::make_shared<FakeTimerFactory>(clock)),
      server(timers.get()),
      store(std::make_shared<FakeSecureStore>()),
      prefetch(std::make_shared<test_support::FakeSessionPrefetch>()),
      browser(std::make_shared<test_support::FakeServiceBrowser>(clock)),
      container(overrides()),
      navigator(timers) {}

SignInTest::~SignInTest() = default;

void SignInTest::SetUp() {
  FineLogs::SetUp();
  ASSERT_TRUE(server.start());
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
}

void SignInTest::TearDown() {
  // The routes are taken off from the top down while the container and server still exist, and the
  // settling afterwards lets pending work of the removed screens finish.
  navigator.hide();
  while (navigator.routes().size() > 0) navigator.removeRoute(navigator.routes().back());
  settle();
  FineLogs::TearDown();
}

// The address is read from the server at the time of the call, so this is of use only after
// SetUp() has started it.
ConnectionConfig SignInTest::config(bool demo) const {
  return {server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, demo};
}

void SignInTest::connect(bool demo) {
  container.read(connectionConfigProvider.notifier()).setState(config(demo));
  container.flush();
}

void SignInTest::answerUser(const EmployeeRow& user) {
  answerPin(validPinAnswer(user));
}

void SignInTest::answerOnlyPin(bool on) {
  route("GET", "/config")
      .answer(test_support::PosAnswer::jsonText(
          200, on ? R"({"onlyPin":true})" : R"({"onlyPin":false})"));
}

void SignInTest::show(QWidget* screen, QSize size) {
  navigator.resize(size);
  (void)navigator.push(pageRoute(screen, QStringLiteral("screen")));
  // Made after the screen is pushed, and one pixel in size, so that it can receive keys without
  // covering anything a test clicks.
  catcher = new KeyCatcher(&navigator);
  catcher->setGeometry(0, 0, 1, 1);
  navigator.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  settle();
}

LoginScreen* SignInTest::showLogin(QSize size) {
  login = makeConsumerWidget<LoginScreen>(
      container, [this](core::User user) { logins.push_back(std::move(user)); });
  show(login, size);
  return login;
}

LockScreen* SignInTest::showLock(QSize size) {
  lock = makeConsumerWidget<LockScreen>(container, [this] { ++switches; });
  show(lock, size);
  return lock;
}

void SignInTest::settle() {
  test_support::waitUntilQuiet();
}

void SignInTest::click(QWidget* w) {
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Buttons are found by name, so a character such as C works as well as a digit. One without a
// button fails in click().
void SignInTest::tapKeys(const QString& digits) {
  for (const QChar d : digits) {
    click(find<QAbstractButton>(qPrintable(QStringLiteral("numpad-key-") + d)));
  }
}

void SignInTest::typeKeys(const QString& keys) {
  for (const QChar c : keys) QTest::keyClick(catcher, c.toLatin1());
}

void SignInTest::pressKey(Qt::Key key, bool autoRepeat) {
  // The codes of Qt::Key_0 to Qt::Key_9 equal those of the characters, so the key itself gives the
  // text; other keys are sent without any.
  const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, digit ? QString(QChar(key)) : QString(),
                  autoRepeat);
  // Only the press is sent, without a release, so repeated calls look like a key that is held
  // down.
  QCoreApplication::sendEvent(catcher, &press);
}

void SignInTest::selectFirstCard() {
  ASSERT_TRUE(test_support::waitUntil([&] { return find("login-user-card") != nullptr; }));
  click(find("login-user-card"));
  settle();
}

std::vector<Override> SignInTest::overrides() {
  UdpProbeOptions silent;  // the probe sends nothing and hears nothing
  silent.localAddresses = [] { return std::vector<std::string>{}; };
  silent.targets = std::vector<std::string>{};
  // The same timer factory goes to the container, the probe and the discovery service, so one
  // advance moves them all together.
  return std::vector<Override>{
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
      secureStorageProvider.overrideWithValue(std::make_shared<SecureStorage>(store)),
      sessionPrefetchProvider.overrideWithValue(std::shared_ptr<SessionPrefetch>(prefetch)),
      discoveryServiceProvider.overrideWithValue(
          std::make_shared<DiscoveryService>(UdpDiscoveryProbe(timers, silent), browser, timers)),
  };
}

}  // namespace cashier
