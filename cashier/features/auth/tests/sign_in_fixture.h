#pragma once

// The sign-in and lock screens in a themed window over the POS-server double,
// with the real API client, the in-memory secure store, a silent discovery, a
// recording session prefetch and virtual time.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/auth/data/staff_record.h"
#include "cashier/features/auth/presentation/lock_screen.h"
#include "cashier/features/auth/presentation/login_screen.h"
#include "cashier/features/auth/tests/staff_fixture.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/features/shifts/application/session_prefetch.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_service_browser.h"
#include "test_support/fake_session_prefetch.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

/// A control of the window that keeps every key that reaches it.
class KeyCatcher : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

class SignInTest : public test_support::FineLogs {
 protected:
  void SetUp() override {
    FineLogs::SetUp();
    ASSERT_TRUE(server.start());
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.setAutoFillBackground(true);
  }
  void TearDown() override {
    navigator.hide();
    while (navigator.routes().size() > 0) navigator.removeRoute(navigator.routes().back());
    settle();
    FineLogs::TearDown();
  }

  ConnectionConfig config(bool demo = false) const {
    return {
        server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, demo};
  }
  void connect(bool demo = false) {
    container.read(connectionConfigProvider.notifier()).setState(config(demo));
    container.flush();
  }
  test_support::PosRoute& route(const char* method, const char* path) {
    return server.route(method, api(path));
  }
  void answerEmployees(const Json& list) {
    route("GET", "/employees").answer(test_support::PosAnswer::json(200, list));
  }
  void answerPin(const test_support::PosAnswer& answer) {
    route("POST", "/employees/verify-pin").answer(answer);
  }
  void answerUser(const Json& user);
  void answerOnlyPin(bool on);
  std::vector<test_support::PosRequest> pinChecks() const {
    return server.requests("POST", api("/employees/verify-pin"));
  }

  void show(QWidget* screen, QSize size) {
    navigator.resize(size);
    (void)navigator.push(pageRoute(screen, QStringLiteral("screen")));
    catcher = new KeyCatcher(&navigator);
    catcher->setGeometry(0, 0, 1, 1);
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    settle();
  }
  LoginScreen* showLogin(QSize size = QSize(1280, 800)) {
    login = makeConsumerWidget<LoginScreen>(
        container, [this](core::User user) { logins.push_back(std::move(user)); });
    show(login, size);
    return login;
  }
  LockScreen* showLock(QSize size = QSize(1280, 800)) {
    lock = makeConsumerWidget<LockScreen>(container, [this] { ++switches; });
    show(lock, size);
    return lock;
  }
  void resize(int width, int height = 800) {
    navigator.resize(width, height);
    settle();
  }
  // Lets queued work, the providers' flush and the answers in flight run.
  static void settle() {
    test_support::waitUntil([] { return false; }, std::chrono::milliseconds(40));
  }

  template <typename W = QWidget>
  W* find(const char* key) const {
    for (W* w : navigator.findChildren<W*>(QString::fromLatin1(key))) {
      if (w->isVisibleTo(&navigator)) return w;
    }
    return nullptr;
  }
  template <typename W = QWidget>
  std::vector<W*> findAll(const char* key) const {
    std::vector<W*> out;
    for (W* w : navigator.findChildren<W*>(QString::fromLatin1(key))) {
      if (w->isVisibleTo(&navigator)) out.push_back(w);
    }
    return out;
  }
  void click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  }
  void tapKeys(const QString& digits) {
    for (const QChar d : digits) {
      click(find<QAbstractButton>(qPrintable(QStringLiteral("numpad-key-") + d)));
    }
  }
  /// Keys of a hardware keyboard, as the focused control receives them.
  void typeKeys(const QString& keys) {
    for (const QChar c : keys) QTest::keyClick(catcher, c.toLatin1());
  }
  void pressKey(Qt::Key key, bool autoRepeat = false) {
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, digit ? QString(QChar(key)) : QString(),
                    autoRepeat);
    QCoreApplication::sendEvent(catcher, &press);
  }
  void selectFirstCard() {
    ASSERT_TRUE(test_support::waitUntil([&] { return find("login-user-card") != nullptr; }));
    click(find("login-user-card"));
    settle();
  }

  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
  std::shared_ptr<test_support::FakeSessionPrefetch> prefetch =
      std::make_shared<test_support::FakeSessionPrefetch>();
  std::shared_ptr<test_support::FakeServiceBrowser> browser =
      std::make_shared<test_support::FakeServiceBrowser>(clock);
  ProviderContainer container{[this] {
    UdpProbeOptions silent;  // the probe sends nothing and hears nothing
    silent.localAddresses = [] { return std::vector<std::string>{}; };
    silent.targets = std::vector<std::string>{};
    return std::vector<Override>{
        timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
        secureStorageProvider.overrideWithValue(std::make_shared<SecureStorage>(store)),
        sessionPrefetchProvider.overrideWithValue(std::shared_ptr<SessionPrefetch>(prefetch)),
        discoveryServiceProvider.overrideWithValue(
            std::make_shared<DiscoveryService>(UdpDiscoveryProbe(timers, silent), browser, timers)),
    };
  }()};
  Navigator navigator{timers};
  KeyCatcher* catcher = nullptr;
  LoginScreen* login = nullptr;
  LockScreen* lock = nullptr;
  int switches = 0;
  std::vector<core::User> logins;
};

}  // namespace cashier
