/*
 * Runs the real keychain store with an unreachable session bus and checks that SecureStorage still
 * serves a connection and a stable device id.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include "cashier/core/config/keychain_secure_store.h"
#include "cashier/core/config/secure_storage.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

// Without a session bus QtKeychain fails every call; the run goes on in
// memory after one warning.
TEST(KeychainWithoutSessionBus, KeepsTheConnectionAndTheDeviceIdForTheRun) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The path lies in a fresh empty folder, so no socket can be there.
  const QString missing = QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("no-bus"));
  // Set before the store is made, so its first call already sees the dead address.
  qputenv("DBUS_SESSION_BUS_ADDRESS", missing.toUtf8());
  qunsetenv("DISPLAY");

  core::ScopedLogCapture logs;
  SecureStorage storage(
      std::make_shared<KeychainSecureStore>(QStringLiteral("cashier-test"), SecureStorage::keys()));
  const ConnectionConfig config{"http://127.0.0.1:1", "srv", "b", "till", std::nullopt, false};
  QCoro::waitFor(storage.writeConnectionConfig(config));
  const auto first = QCoro::waitFor(storage.ensureCashierDeviceId());
  // With nothing stored on the platform, an equal id can only come from what this storage object
  // remembers.
  EXPECT_EQ(QCoro::waitFor(storage.ensureCashierDeviceId()), first);
  EXPECT_EQ(QCoro::waitFor(storage.readConnectionConfig()), config);
  // Four operations ran, yet one warning is logged; the next check shows it is the one naming the
  // missing bus.
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.secure_storage"), 1U);
  EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.secure_storage",
                       "secure storage unavailable: no session bus"),
            1U);
}

}  // namespace
}  // namespace cashier
