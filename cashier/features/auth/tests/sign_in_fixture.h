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

#include <QAbstractButton>
#include <QLabel>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/auth/tests/staff_fixture.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"

namespace test_support {
class FakeServiceBrowser;
class FakeSessionPrefetch;
}  // namespace test_support

namespace cashier {

class FakeSecureStore;
class LockScreen;
class LoginScreen;

/// A control of the window that keeps every key that reaches it.
class KeyCatcher : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class SignInTest : public test_support::FineLogs {
 protected:
  SignInTest();
  ~SignInTest() override;
  void SetUp() override;
  void TearDown() override;

  ConnectionConfig config(bool demo = false) const;
  void connect(bool demo = false);
  test_support::PosRoute& route(const char* method, const char* path) {
    return server.route(method, api(path));
  }
  void answerEmployees(const std::vector<EmployeeRow>& rows) {
    route("GET", "/employees").answer(employeesAnswer(rows));
  }
  void answerPin(const test_support::PosAnswer& answer) {
    route("POST", "/employees/verify-pin").answer(answer);
  }
  void answerUser(const EmployeeRow& user);
  void answerOnlyPin(bool on);
  std::vector<test_support::PosRequest> pinChecks() const {
    return server.requests("POST", api("/employees/verify-pin"));
  }

  void show(QWidget* screen, QSize size);
  LoginScreen* showLogin(QSize size = QSize(1280, 800));
  LockScreen* showLock(QSize size = QSize(1280, 800));
  void resize(int width, int height = 800) {
    navigator.resize(width, height);
    settle();
  }
  // Runs the loop until queued work, the providers' flush and the answers
  // in flight have come to rest.
  static void settle();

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
  void click(QWidget* w);
  void tapKeys(const QString& digits);
  /// Keys of a hardware keyboard, as the focused control receives them.
  void typeKeys(const QString& keys);
  void pressKey(Qt::Key key, bool autoRepeat = false);
  void selectFirstCard();

  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers;
  test_support::PosServerDouble server;
  std::shared_ptr<FakeSecureStore> store;
  std::shared_ptr<test_support::FakeSessionPrefetch> prefetch;
  std::shared_ptr<test_support::FakeServiceBrowser> browser;
  ProviderContainer container;
  Navigator navigator;
  KeyCatcher* catcher = nullptr;
  LoginScreen* login = nullptr;
  LockScreen* lock = nullptr;
  int switches = 0;
  std::vector<core::User> logins;

 private:
  std::vector<Override> overrides();
};

}  // namespace cashier
