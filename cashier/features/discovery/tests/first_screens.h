// The screens before sign-in, in a themed window on the offscreen platform:
// the real connection monitor and scans (a silent probe, a scripted browse),
// the in-memory secure store, a fake camera, a POS-server double for the
// health checks, and virtual time.
#pragma once

#include <QLabel>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>
#include <QSize>
#include <QWidget>

#include "cashier/core/config/connection_config.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/discovery/domain/connection_status.h"
#include "cashier/features/discovery/domain/discovery_state.h"
#include "cashier/l10n/app_locale.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_service_browser.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"

namespace test_support {
class FakeQrFrameSource;
}

namespace cashier {

class FirstScreensTest : public test_support::FineLogs {
 protected:
  using Clock = std::chrono::milliseconds;

  // Made and ended in the .cpp, so that each test does not compile the making
  // of every fake and the window.
  FirstScreensTest();
  ~FirstScreensTest() override;

  void SetUp() override;
  void TearDown() override;

  ProviderContainer& app();

  /// The monitor as the boot gate has it before any screen: started.
  void startMonitor();

  /// A shown, themed window whose first page is `page` (made over `app()`).
  Navigator& show(QWidget* page, QSize size = QSize(1024, 768));

  // The exchanges run in real time; between them virtual time moves in small
  // steps, each once the last one's work has come to rest, so that scans end
  // and no exchange meets its time-out however slow the machine.
  bool runUntil(const std::function<bool()>& done, Clock budget = std::chrono::seconds(12));
  // Runs the loop until queued work and the providers' flush have come to
  // rest, without moving time.
  static void settle();

  template <typename W = QWidget>
  W* find(const char* key) const {
    return navigator->findChild<W*>(QString::fromLatin1(key));
  }
  template <typename W = QWidget>
  std::vector<W*> findAll(const char* key) const {
    std::vector<W*> out;
    for (W* w : navigator->findChildren<W*>(QString::fromLatin1(key))) {
      if (w->isVisibleTo(navigator.get())) out.push_back(w);
    }
    return out;
  }
  void click(const char* key);
  // A tap in the middle of `w`, and a key typed on it, made in the .cpp so
  // that a test file need not compile the Qt Test headers.
  static void tap(QWidget* w);
  static void press(QWidget* w, Qt::Key key);
  static std::string textOf(const QWidget* w);
  std::vector<std::string> routeNames() const;
  std::string messageBarText() const;

  // --- The server side ---

  std::string url() const { return server.baseUrl().toString().toStdString(); }
  void answersAs(std::optional<std::string> deviceId, Clock after = Clock(0));
  /// A service the browse finds at the double's port.
  void announce(const std::string& name, const std::string& deviceId,
                std::optional<std::string> branch = std::nullopt);

  // --- The till's state ---

  std::optional<ConnectionConfig> stored() const;
  std::string tillId() const;
  ConnectionStatus status();
  bool forcePicker();
  DiscoveryState scan();
  void finish(QCoro::Task<> task);

  std::optional<AppLocale> locale;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  std::shared_ptr<test_support::FakeServiceBrowser> browser =
      std::make_shared<test_support::FakeServiceBrowser>(clock);
  std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
  /// One for every time the QR page opened.
  std::vector<std::shared_ptr<test_support::FakeQrFrameSource>> cameras;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<Navigator> navigator;
};

}  // namespace cashier
