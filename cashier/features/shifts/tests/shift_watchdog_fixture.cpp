/*
 * Builds the world the watchdog tests run in and tears it down in a fixed order. SetUp prepares
 * the stores and a default employees answer, start saves a connection in a new container and then
 * subscribes to it, and restart and TearDown close those subscriptions before the container goes.
 * The socket helpers advance the virtual timers to let the till connect, then wait until the
 * resulting status can be read through the container.
 */
#include "cashier/features/shifts/tests/shift_watchdog_fixture.h"

#include <utility>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/providers/provider_override.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/shifts/tests/shift_fixture.h"
#include "test_support/fake_secure_store.h"
#include "test_support/quiet_loop.h"

namespace cashier {

// A header is added when its field has a value, so std::nullopt leaves it out while an empty
// string still sends it, empty. The rules treat the two alike, but they are different answers on
// the wire.
PosAnswer snapshotAnswer(const Snapshot& snapshot) {
  PosAnswer answer = PosAnswer::jsonText(200, sessionsText(snapshot.sessions));
  if (snapshot.branchId) {
    answer = answer.withHeader("x-server-branch-id", QByteArray::fromStdString(*snapshot.branchId));
  }
  if (snapshot.resetAt) {
    answer = answer.withHeader("x-data-reset-at", QByteArray::fromStdString(*snapshot.resetAt));
  }
  return answer.after(snapshot.delay);
}

// Offsets count from 06:30 UTC, so resetTime(5) is 06:35 and resetTime(-5) is 06:25.
core::DateTime resetTime(int minutes) {
  return core::DateTime::utc(2025, 5, 1, 6, 30).add(std::chrono::minutes(minutes));
}

std::string resetText(int minutes) {
  return resetTime(minutes).toIso8601();
}

WatchdogTest::WatchdogTest() = default;
WatchdogTest::~WatchdogTest() = default;

void WatchdogTest::SetUp() {
  PosServerTest::SetUp();
  clock.set(core::DateTime::utc(2025, 5, 3, 9, 0));
  secureStore = std::make_shared<FakeSecureStore>();
  // The folder path is captured by value, so the store's callback holds its own copy.
  preferences = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([d = dir.path() / "prefs"] { return d; }));
  server.route("GET", api("/employees")).answer(PosAnswer::jsonText(200, "[]"));
}

void WatchdogTest::TearDown() {
  // The subscriptions came from the container, so they are closed while it still exists. Settling
  // afterwards lets work already under way end before the base class takes its part down.
  boot.close();
  staff.close();
  container.reset();
  settle();
  PosServerTest::TearDown();
}

ConnectionConfig WatchdogTest::serverConnection(std::string branchId) const {
  return {server.baseUrl().toString().toStdString(),
          "srv-1",
          std::move(branchId),
          "till-1",
          std::nullopt,
          false};
}

void WatchdogTest::startUnconnected() {
  container = std::make_unique<ProviderContainer>(std::vector<Override>{
      databaseProvider.overrideWithValue(db),
      preferencesProvider.overrideWithValue(preferences),
      timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
      secureStorageProvider.overrideWithValue(std::make_shared<SecureStorage>(secureStore)),
  });
}

void WatchdogTest::start(std::optional<ConnectionConfig> config, bool wired) {
  startUnconnected();
  // The connection is set before the employees are listened to and the triggers wired, so both
  // start with a server to ask.
  container->read(connectionConfigProvider.notifier())
      .setState(config.value_or(serverConnection()));
  // Read as the sign-in screen reads it, so that an invalidation fetches it again.
  staff = container->listen(employeesProvider, [](const auto&) {});
  if (wired) wire();
}

void WatchdogTest::wire() {
  boot = container->listen(shiftWatchdogBootProvider, [](const auto&) {});
}

void WatchdogTest::restart() {
  boot.close();
  staff.close();
  container.reset();
  settle();
  // Each restart gets its own folder, prefs-1, then prefs-2, so a branch or reset time stored by
  // one case can't decide the next.
  preferences = std::make_shared<Preferences>(std::make_shared<CrashSafePrefsStore>(
      [d = dir.path() / ("prefs-" + std::to_string(++m_restarts))] { return d; }));
  server.clearRequests();
}

ShiftWatchdogNotifier& WatchdogTest::watchdog() {
  return container->read(shiftWatchdogProvider.notifier());
}

Revalidation WatchdogTest::run() {
  return finish(watchdog().check());
}

void WatchdogTest::serve(const Snapshot& snapshot) {
  server.route("GET", api("/sessions/active")).answer(snapshotAnswer(snapshot));
}

void WatchdogTest::connectSocket() {
  // Counted before time moves, so that the wait for one more is met by a new link and not by an
  // earlier one.
  const std::size_t before = server.wsConnections().size();
  timers->advance(std::chrono::milliseconds(0));
  ASSERT_TRUE(server.waitForWsConnections(before + 1));
  server.pushType("pong");
  ASSERT_TRUE(test_support::waitUntil([&] { return wsStatus() == WsConnectionStatus::connected; }));
}

void WatchdogTest::dropSocket() {
  server.closeWs(1001, QStringLiteral("going away"));
  // A missing client reads as std::nullopt, which also differs from connected and so ends this
  // wait.
  ASSERT_TRUE(test_support::waitUntil([&] { return wsStatus() != WsConnectionStatus::connected; }));
}

void WatchdogTest::restoreSocket() {
  const std::size_t before = server.wsConnections().size();
  timers->advance(std::chrono::seconds(2));
  ASSERT_TRUE(server.waitForWsConnections(before + 1));
  server.pushType("pong");
  ASSERT_TRUE(test_support::waitUntil([&] { return wsStatus() == WsConnectionStatus::connected; }));
}

std::optional<WsConnectionStatus> WatchdogTest::wsStatus() {
  const auto client = container->read(wsClientProvider);
  if (!client) return std::nullopt;
  return client->state().status;
}

void WatchdogTest::push(const std::string& type, const std::string& payload) {
  server.pushText(QString::fromStdString(eventText(type, payload)));
}

void WatchdogTest::settle() {
  EXPECT_TRUE(test_support::waitUntilQuiet());
}

bool WatchdogTest::waitForGeneration(int64_t generation) {
  // Compares with >= because further runs may raise the number between two checks.
  return test_support::waitUntil([&] { return watchdog().generation() >= generation; });
}

}  // namespace cashier
