/*
 * Runs the screens before sign-in over a provider container whose timers, secure storage, service
 * browser and camera are doubles. The container is built at the first app() call, so the locale
 * and what the store holds at the start must be set before it. show() puts a page into a window,
 * and runUntil() then alternates between letting the event loop come to rest and moving virtual
 * time. Tests find widgets by object name, send them real mouse and key events, and read the
 * outcome from the providers or the store.
 */
#include "cashier/features/discovery/tests/first_screens.h"

#include <map>

#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QHostAddress>
#include <QLabel>

#include "cashier/core/config/secure_storage.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/fake_qr_frame_source.h"
#include "test_support/quiet_loop.h"
#include "test_support/task_result.h"
#include "ui_kit/app_theme.h"

namespace cashier {

FirstScreensTest::FirstScreensTest() = default;
FirstScreensTest::~FirstScreensTest() = default;

void FirstScreensTest::SetUp() {
  test_support::FineLogs::SetUp();
  // When this fails, GoogleTest skips the test body but still calls TearDown().
  ASSERT_TRUE(server.start());
}

void FirstScreensTest::TearDown() {
  // The window goes first, because its pages were made over the container. The log level is
  // restored last, so that what the leftover work logs is still captured.
  navigator.reset();
  container.reset();
  store->resumeStalled();
  timers->advance(std::chrono::seconds(30));  // scans and flows left behind run out
  test_support::waitUntilQuiet();
  test_support::FineLogs::TearDown();
}

ProviderContainer& FirstScreensTest::app() {
  if (!container) {
    UdpProbeOptions silent;  // the probe sends nothing and hears nothing
    silent.localAddresses = [] { return std::vector<std::string>{}; };
    silent.targets = std::vector<std::string>{};
    // The factory keeps a pointer to the member, which is declared before the container and so
    // outlives it.
    auto* cameras = &this->cameras;
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        timerFactoryProvider.overrideWithValue(timers),
        secureStorageProvider.overrideWithValue(std::make_shared<SecureStorage>(store)),
        discoveryServiceProvider.overrideWithValue(
            std::make_shared<DiscoveryService>(UdpDiscoveryProbe(timers, silent), browser, timers)),
        qrFrameSourceProvider.overrideWithValue(
            QrFrameSourceFactory([cameras]() -> std::shared_ptr<QrFrameSource> {
              // The fake is kept as well as handed out, so that a test can feed pictures to the
              // page that asked for it.
              cameras->push_back(std::make_shared<test_support::FakeQrFrameSource>());
              return cameras->back();
            })),
    });
    // Applied just once, when the container is made. A test that changes `locale` later has to
    // reset the container first.
    if (locale) container->read(localeProvider.notifier()).setState(locale);
  }
  return *container;
}

void FirstScreensTest::startMonitor() {
  (void)app().read(connectionMonitorProvider);
  ASSERT_TRUE(runUntil([&] { return status().phase != ConnectionPhase::checking; }));
}

Navigator& FirstScreensTest::show(QWidget* page, QSize size) {
  navigator = std::make_unique<Navigator>(timers);
  ui_kit::AppTheme::light().applyTo(navigator.get());
  navigator->setAutoFillBackground(true);
  navigator->resize(size);
  (void)navigator->push(pageRoute(page, QStringLiteral("first")));
  navigator->show();
  // EXPECT, since an ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator.get()));
  return *navigator;
}

// The condition is tested before time moves, so one that already holds costs no virtual time. With
// the default 12 s the loop makes 121 steps (0 to 12000 ms), and a last test follows the final
// step.
bool FirstScreensTest::runUntil(const std::function<bool()>& done, Clock budget) {
  for (auto spent = Clock(0); spent <= budget; spent += Clock(100)) {
    test_support::waitUntilQuiet(test_support::Animations::awaited);
    if (done()) return true;
    timers->advance(Clock(100));
  }
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  return done();
}

void FirstScreensTest::settle() {
  test_support::waitUntilQuiet();
}

void FirstScreensTest::click(const char* key) {
  auto* w = find(key);
  // A failed ASSERT leaves this helper but not the test that called it.
  ASSERT_NE(w, nullptr) << key;
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void FirstScreensTest::tap(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void FirstScreensTest::press(QWidget* w, Qt::Key key) {
  QTest::keyClick(w, key);
}

// Gives an empty string for null and for a widget that is no QLabel.
std::string FirstScreensTest::textOf(const QWidget* w) {
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
  return {};
}

std::vector<std::string> FirstScreensTest::routeNames() const {
  std::vector<std::string> names;
  for (auto* route : navigator->routes()) names.push_back(route->name().toStdString());
  return names;
}

std::string FirstScreensTest::messageBarText() const {
  QWidget* bar = navigator->messageBars().current();
  if (bar == nullptr) return {};
  const auto labels = bar->findChildren<QLabel*>();
  return labels.empty() ? std::string() : labels.front()->text().toStdString();
}

void FirstScreensTest::announce(const std::string& name, const std::string& deviceId,
                                std::optional<std::string> branch) {
  std::map<std::string, std::optional<std::string>> txt{{"deviceId", deviceId}};
  if (branch) txt["branchId"] = *branch;
  // The double's own port on the loopback address, so a health check sent to the found service
  // reaches it. Without a branch the TXT has no "branchId" key at all.
  browser->show(BrowsedService{name, server.port(), txt,
                               std::vector<QHostAddress>{QHostAddress(QHostAddress::LocalHost)}});
}

// Decoded afresh from the store at each call, so it shows what was saved and not what a provider
// holds. No entry means no saved connection.
std::optional<ConnectionConfig> FirstScreensTest::stored() const {
  const auto& values = store->contents();
  const auto it = values.find("connection_config");
  if (it == values.end()) return std::nullopt;
  return ConnectionConfig::decode(it->second);
}

std::string FirstScreensTest::tillId() const {
  // at() throws while no id has been saved, so call this once the app has made one.
  return store->contents().at("cashier_device_id");
}

ConnectionStatus FirstScreensTest::status() {
  return app().read(connectionMonitorProvider);
}

bool FirstScreensTest::forcePicker() {
  return app().read(forcePickerProvider);
}

DiscoveryState FirstScreensTest::scan() {
  return app().read(discoveryStateProvider);
}

void FirstScreensTest::finish(QCoro::Task<> task) {
  // The task may wait for the event loop or for a timer; runUntil() serves both.
  auto result = test_support::startTask(std::move(task));
  ASSERT_TRUE(runUntil([&] { return result->done; }));
}

}  // namespace cashier
