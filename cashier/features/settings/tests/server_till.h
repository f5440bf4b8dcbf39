#pragma once

// A till over preferences in a fresh folder, on virtual time, talking to the
// POS-server double on loopback through the real API client.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {

struct ServerTill {
  enum class Link { server, none };

  explicit ServerTill(Link link = Link::server) : m_link(link) {
    EXPECT_TRUE(server.start());
    startProcess();
  }

  /// A new process over the same folder and server: new preferences, a new
  /// container, a new API client.
  void startProcess() {
    container.reset();
    preferences.reset();
    if (store) store->waitForSaves();
    store = std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; });
    preferences = std::make_shared<Preferences>(store);
    std::shared_ptr<ApiClient> api;
    if (m_link == Link::server) {
      api = std::make_shared<ApiClient>(
          ConnectionConfig{server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1",
                           std::nullopt, false},
          timers);
    }
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        preferencesProvider.overrideWithValue(preferences),
        timerFactoryProvider.overrideWithValue(timers),
        apiClientProvider.overrideWithValue(api),
    });
  }

  test_support::PosRoute& route(const char* path) {
    return server.route("GET", QStringLiteral("/api/v1/pos") + QLatin1String(path));
  }
  std::size_t requestsTo(const char* path) const {
    return server.requests("GET", QStringLiteral("/api/v1/pos") + QLatin1String(path)).size();
  }
  /// Runs the loop for a while, for answers that must not come.
  static void settle() {
    test_support::waitUntil([] { return false; }, std::chrono::milliseconds(200));
  }

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server;
  std::shared_ptr<CrashSafePrefsStore> store;
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;

 private:
  Link m_link;
};

}  // namespace cashier
