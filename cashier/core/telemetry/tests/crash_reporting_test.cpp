/*
 * Drives the telemetry providers through a real container, with a fake store behind the settings
 * and a configurator that records what it is handed. One test pins the start-up path with
 * reporting off, the other the exact sequence of hand-overs as the user and the connection change.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/telemetry/crash_reporting.h"
#include "core/utils/logger.h"
#include "test_support/fake_secure_store.h"

namespace cashier {
namespace {

TEST(CrashReporting, IsOffSoTheStartOnlySaysSoAndRunsTheBootstrapOnce) {
  core::ScopedLogCapture logs;
  int bootstraps = 0;
  QCoro::waitFor(runWithSentry([&]() -> QCoro::Task<> {
    ++bootstraps;
    co_return;
  }));
  EXPECT_EQ(bootstraps, 1);
  // The total is checked as well as the text, so an extra log line from the start-up fails the
  // test.
  EXPECT_EQ(logs.records().size(), 1u);
  EXPECT_EQ(logs.count(core::LogLevel::info, "cashier.telemetry",
                       "Sentry disabled (DSN empty or user opt-out)"),
            1u);
  EXPECT_FALSE(QCoro::waitFor(shouldEnableSentry()));
}

TEST(CrashReporting, TheContextFollowsSignInSignOutAndTheServerOnlyWhileOneIsSaved) {
  std::vector<SentryUser> handed;
  ProviderContainer container({
      secureStorageProvider.overrideWithValue(
          std::make_shared<SecureStorage>(std::make_shared<FakeSecureStore>())),
      sentryUserConfiguratorProvider.overrideWithValue([&](SentryUser user) -> QCoro::Task<> {
        handed.push_back(std::move(user));
        co_return;
      }),
  });
  auto& user = container.read(currentUserProvider.notifier());
  auto& connection = container.read(connectionConfigProvider.notifier());
  core::User cashier;
  cashier.id = "emp-1";
  cashier.name = "Dilnoza";
  const ConnectionConfig first{"http://127.0.0.1:9", "srv-1", "b-1", "till-7", std::nullopt, false};
  // Differs from `first` only in the port; the device id stays till-7.
  const ConnectionConfig moved{"http://127.0.0.1:10", "srv-1", "b-1", "till-7",
                               std::nullopt,          false};

  (void)container.read(sentryContextProvider);
  user.setUser(cashier);
  EXPECT_TRUE(handed.empty()) << "no connection saved";

  QCoro::waitFor(connection.setConfig(first));
  user.logout();
  user.setUser(cashier);
  QCoro::waitFor(connection.setConfig(moved));
  // The role was never set on `cashier`, so this is the name of the default role.
  const SentryUser signedIn{"till-7", "emp-1", "Dilnoza", "cashier"};
  const SentryUser nobody{"till-7", std::nullopt, std::nullopt, std::nullopt};
  // In order: first connection saved, logout, sign-in, moved server. The last two are equal, which
  // shows that hand-overs are not dropped for repeating the one before.
  EXPECT_EQ(handed, (std::vector<SentryUser>{signedIn, nobody, signedIn, signedIn}));

  handed.clear();
  // With the connection gone neither the clearing itself nor the logout after it may hand anything
  // over.
  QCoro::waitFor(connection.clear());
  user.logout();
  EXPECT_TRUE(handed.empty());
}

}  // namespace
}  // namespace cashier
