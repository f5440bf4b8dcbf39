#pragma once

// The root application in a window of its own, over preferences and a
// database in a fresh folder, the in-memory secure store and virtual time.
// Made in root_app_fixture.cpp and root_app_reads.cpp, so that the test files
// need not compile the providers' overrides and reads of the till's services.

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/outbox/outbox_entry.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/temp_dir.h"

namespace test_support {
class FakeServiceBrowser;
class FakeWindowPort;
class PosServerDouble;
}  // namespace test_support

namespace core {
struct User;
}  // namespace core

namespace cashier {

class CashierApp;
class FakeScaleDriverFactory;
class OrdersRepository;
class Override;
class Preferences;
class ProviderContainer;
class WindowModeController;
class WsClient;

class RootApp : public ::testing::Test {
 protected:
  RootApp();
  ~RootApp() override;

  void TearDown() override;

  void save(const test_support::PosServerDouble& server);
  static void answers(test_support::PosServerDouble& server);

  CashierApp& start();

  // The exchanges run in real time; virtual time moves in small steps
  // between them, each once the last one's work has come to rest.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds budget = std::chrono::seconds(10));
  QString screenKey() const;
  bool shows(const QString& key);

  /// Whether the connection monitor holds a saved server.
  bool connectionSaved() const;
  /// Makes the idle lock, which starts watching the input.
  void startIdleLock();
  /// The till's socket client, if any.
  WsClient* wsClient() const;
  void setUser(const core::User& user);
  /// The current user's id; empty when nobody is signed in.
  std::string currentUserId() const;
  OrdersRepository* ordersRepository() const;
  /// Starts patching the notes of the order `orderId`; gives whether the
  /// call has ended.
  std::function<bool()> startPatchingNotes(const std::string& orderId, int64_t version,
                                           const std::string& notes);
  /// Stores `storedScaleConfig` and gives the till the fake scale drivers.
  Override fakeScale();
  /// Whether the scale the till holds now says it is connected.
  bool scaleConnected() const;
  /// The outbox's queued entries.
  std::vector<OutboxEntry> queued() const;
  /// The ids of the active orders as the till lists them; none while they load.
  std::optional<std::vector<std::string>> activeOrderIds() const;
  /// The id of the till's current shift; empty without one.
  std::string currentShiftId() const;
  /// What the server holds as paid for the order; none when it cannot say.
  QCoro::Task<std::optional<double>> paymentsOf(std::string orderId) const;

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<FakeSecureStore> secureStore = std::make_shared<FakeSecureStore>();
  std::shared_ptr<test_support::FakeServiceBrowser> browser;
  std::shared_ptr<test_support::FakeWindowPort> windowPort;
  /// Every scale driver the till makes (at its start); none opens a real port.
  std::shared_ptr<FakeScaleDriverFactory> scaleDrivers;
  /// The scale's configuration stored before the start, as its JSON text.
  std::string storedScaleConfig;
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<WindowModeController> windowMode;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  CashierApp* app = nullptr;
  int clockReads = 0;
  std::string dbFolder = "db";
};

}  // namespace cashier
