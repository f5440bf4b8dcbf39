// Runs on a private session bus with gnome-keyring (see run_with_keyring.sh).
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/core/config/keychain_secure_store.h"
#include "cashier/core/config/secure_storage.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

// Works on the store itself, without SecureStorage above it, so a platform error would surface as
// an exception and fail the test.
TEST(Keyring, StoresReadsAndDeletesTheTillsKeys) {
  KeychainSecureStore store(QStringLiteral("cashier-keyring-test"), SecureStorage::keys());
  // An assertion that stops the test: without a keyring the later checks would say nothing about
  // the store.
  ASSERT_EQ(QCoro::waitFor(store.unavailableReason()), std::nullopt);
  EXPECT_EQ(QCoro::waitFor(store.read("cfd_device_id")), std::nullopt);

  QCoro::waitFor(store.write("cfd_device_id", "cfd-7"));
  QCoro::waitFor(store.write("cashier_device_id", "till-7"));
  EXPECT_EQ(QCoro::waitFor(store.read("cfd_device_id")), "cfd-7");

  QCoro::waitFor(store.remove("cfd_device_id"));
  QCoro::waitFor(store.remove("cfd_device_id"));  // absent: not an error
  EXPECT_EQ(QCoro::waitFor(store.read("cfd_device_id")), std::nullopt);
  // Only cashier_device_id is left by now, so the read below shows that removeAll reached a key
  // not named to it.
  QCoro::waitFor(store.removeAll());
  EXPECT_EQ(QCoro::waitFor(store.read("cashier_device_id")), std::nullopt);
}

TEST(Keyring, KeepsTheSavedConnectionAndDeviceIdWithoutAWarning) {
  core::ScopedLogCapture logs;
  SecureStorage storage(std::make_shared<KeychainSecureStore>(
      QStringLiteral("cashier-keyring-test"), SecureStorage::keys()));
  // The mixed-case host and the set demo flag must both survive the round trip through the
  // keyring.
  const ConnectionConfig config{"https://Pos.Local:8443", "srv", "b", "till", std::nullopt, true};
  QCoro::waitFor(storage.writeConnectionConfig(config));
  const auto id = QCoro::waitFor(storage.ensureCashierDeviceId());

  // A second storage with its own store remembers nothing from the first, so equal results prove
  // that the values came from the keyring.
  SecureStorage again(std::make_shared<KeychainSecureStore>(QStringLiteral("cashier-keyring-test"),
                                                            SecureStorage::keys()));
  EXPECT_EQ(QCoro::waitFor(again.readConnectionConfig()), config);
  EXPECT_EQ(QCoro::waitFor(again.ensureCashierDeviceId()), id);
  // A fallback to memory would have logged a warning, so none may appear.
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.secure_storage"), 0U);
}

}  // namespace
}  // namespace cashier
