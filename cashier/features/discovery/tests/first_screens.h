// The screens before sign-in, in a themed window on the offscreen platform:
// the real connection monitor and scans (a silent probe, a scripted browse),
// the in-memory secure store, a fake camera, a POS-server double for the
// health checks, and virtual time.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_qr_frame_source.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_service_browser.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

class FirstScreensTest : public test_support::FineLogs {
 protected:
  using Clock = std::chrono::milliseconds;

  void SetUp() override {
    test_support::FineLogs::SetUp();
    ASSERT_TRUE(server.start());
  }

  void TearDown() override {
    navigator.reset();
    container.reset();
    store->resumeStalled();
    timers->advance(std::chrono::seconds(30));  // scans and flows left behind run out
    test_support::waitUntil([] { return false; }, Clock(50));
    test_support::FineLogs::TearDown();
  }

  ProviderContainer& app() {
    if (!container) {
      UdpProbeOptions silent;  // the probe sends nothing and hears nothing
      silent.localAddresses = [] { return std::vector<std::string>{}; };
      silent.targets = std::vector<std::string>{};
      auto* cameras = &this->cameras;
      container = std::make_unique<ProviderContainer>(std::vector<Override>{
          timerFactoryProvider.overrideWithValue(timers),
          secureStorageProvider.overrideWithValue(std::make_shared<SecureStorage>(store)),
          discoveryServiceProvider.overrideWithValue(std::make_shared<DiscoveryService>(
              UdpDiscoveryProbe(timers, silent), browser, timers)),
          qrFrameSourceProvider.overrideWithValue(
              QrFrameSourceFactory([cameras]() -> std::shared_ptr<QrFrameSource> {
                cameras->push_back(std::make_shared<test_support::FakeQrFrameSource>());
                return cameras->back();
              })),
      });
      if (locale) container->read(localeProvider.notifier()).setState(locale);
    }
    return *container;
  }

  /// The monitor as the boot gate has it before any screen: started.
  void startMonitor() {
    (void)app().read(connectionMonitorProvider);
    ASSERT_TRUE(runUntil([&] { return status().phase != ConnectionPhase::checking; }));
  }

  /// A shown, themed window whose first page is `page` (made over `app()`).
  Navigator& show(QWidget* page, QSize size = QSize(1024, 768)) {
    navigator = std::make_unique<Navigator>(timers);
    ui_kit::AppTheme::light().applyTo(navigator.get());
    navigator->setAutoFillBackground(true);
    navigator->resize(size);
    (void)navigator->push(pageRoute(page, QStringLiteral("first")));
    navigator->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
    return *navigator;
  }

  // The exchanges run in real time; between them virtual time moves in small
  // steps, so that scans end and no exchange meets its time-out.
  bool runUntil(const std::function<bool()>& done, Clock budget = std::chrono::seconds(12)) {
    for (auto spent = Clock(0); spent <= budget; spent += Clock(100)) {
      if (test_support::waitUntil(done, Clock(20))) return true;
      timers->advance(Clock(100));
    }
    return done();
  }
  // Lets queued work and the providers' flush run, without moving time.
  static void settle() {
    test_support::waitUntil([] { return false; }, Clock(30));
  }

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
  void click(const char* key) {
    auto* w = find(key);
    ASSERT_NE(w, nullptr) << key;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
  }
  static std::string textOf(const QWidget* w) {
    if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
    return {};
  }
  std::vector<std::string> routeNames() const {
    std::vector<std::string> names;
    for (auto* route : navigator->routes()) names.push_back(route->name().toStdString());
    return names;
  }
  std::string messageBarText() const {
    QWidget* bar = navigator->messageBars().current();
    if (bar == nullptr) return {};
    const auto labels = bar->findChildren<QLabel*>();
    return labels.empty() ? std::string() : labels.front()->text().toStdString();
  }

  // --- The server side ---

  std::string url() const { return server.baseUrl().toString().toStdString(); }
  void answersAs(std::optional<std::string> deviceId, Clock after = Clock(0));
  /// A service the browse finds at the double's port.
  void announce(const std::string& name, const std::string& deviceId,
                std::optional<std::string> branch = std::nullopt) {
    std::map<std::string, std::optional<std::string>> txt{{"deviceId", deviceId}};
    if (branch) txt["branchId"] = *branch;
    browser->show(BrowsedService{name, server.port(), txt,
                                 std::vector<QHostAddress>{QHostAddress(QHostAddress::LocalHost)}});
  }

  // --- The till's state ---

  std::optional<ConnectionConfig> stored() const {
    const auto& values = store->contents();
    const auto it = values.find("connection_config");
    if (it == values.end()) return std::nullopt;
    return ConnectionConfig::decode(it->second);
  }
  std::string tillId() const { return store->contents().at("cashier_device_id"); }
  ConnectionStatus status() { return app().read(connectionMonitorProvider); }
  bool forcePicker() { return app().read(forcePickerProvider); }
  DiscoveryState scan() { return app().read(discoveryStateProvider); }
  void finish(QCoro::Task<> task) {
    auto result = test_support::startTask(std::move(task));
    ASSERT_TRUE(runUntil([&] { return result->done; }));
  }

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
