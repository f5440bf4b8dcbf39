/*
 * Checks that the connection notifier keeps its published value and the secure store in step, on a
 * fake store without a platform keyring. The fixture puts the fake under a real SecureStorage,
 * hands that to a provider container and records what a listener receives. Each test then drives
 * the notifier to completion and compares the recorded values with the store's contents.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "core/utils/logger.h"
#include "test_support/fake_secure_store.h"

namespace cashier {
namespace {

const ConnectionConfig kConfig{"http://10.0.0.5:8080", "srv-1", "b-1", "till-1",
                               std::nullopt,           false};

class ConnectionConfigNotifierTest : public ::testing::Test {
 protected:
  ConnectionConfigNotifier& notifier() {
    return container.read(connectionConfigProvider.notifier());
  }

  // Declared before the container, whose override is built from it.
  std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
  ProviderContainer container{
      {secureStorageProvider.overrideWithValue(std::make_shared<SecureStorage>(store))}};
  // Declared before the subscription, so the list exists for as long as the callback can write to
  // it.
  std::vector<std::optional<ConnectionConfig>> published;
  ProviderSubscription subscription = container.listen(
      connectionConfigProvider,
      [this](const std::optional<ConnectionConfig>& c) { published.push_back(c); });
};

TEST_F(ConnectionConfigNotifierTest, StartsEmptyAndLoadsTheSavedConnection) {
  EXPECT_EQ(container.read(connectionConfigProvider), std::nullopt);
  // The value is still none here, since saving to the store publishes nothing; only
  // loadFromStorage brings it in.
  store->put(std::string(SecureStorage::kConnectionConfigKey), kConfig.encode());
  QCoro::waitFor(notifier().loadFromStorage());
  EXPECT_EQ(container.read(connectionConfigProvider), kConfig);
}

TEST_F(ConnectionConfigNotifierTest, PublishesEverySetAlsoAnEqualOneAndAFailedWrite) {
  QCoro::waitFor(notifier().setConfig(kConfig));
  // The second call passes an equal value and must still be published, hence kConfig twice in the
  // expected list.
  QCoro::waitFor(notifier().setConfig(kConfig));
  store->failOn(FakeSecureStore::Op::write, std::string(SecureStorage::kConnectionConfigKey),
                SecureStoreError("AccessDenied", "locked"));
  const auto moved = kConfig.copyWith("b-2");
  core::ScopedLogCapture logs;
  QCoro::waitFor(notifier().setConfig(moved));
  EXPECT_EQ(published, (std::vector<std::optional<ConnectionConfig>>{kConfig, kConfig, moved}));
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.secure_storage", "secure write failed: "),
            1U);
  // The refused write leaves the old text in the store, while listeners already have the moved
  // connection.
  EXPECT_EQ(store->contents().at(std::string(SecureStorage::kConnectionConfigKey)),
            kConfig.encode());
}

TEST_F(ConnectionConfigNotifierTest, ClearDeletesOnlyTheConnectionAndPublishesNone) {
  // A neighbouring key, there to show that clear removes one key and does not wipe the store.
  store->put(std::string(SecureStorage::kCashierDeviceIdKey), "dev-1");
  QCoro::waitFor(notifier().setConfig(kConfig));
  QCoro::waitFor(notifier().clear());
  EXPECT_EQ(published.back(), std::nullopt);
  EXPECT_FALSE(store->contents().contains(std::string(SecureStorage::kConnectionConfigKey)));
  EXPECT_EQ(store->contents().at(std::string(SecureStorage::kCashierDeviceIdKey)), "dev-1");
}

}  // namespace
}  // namespace cashier
