#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/async/shared_future.h"
#include "cashier/core/config/connection_config.h"
#include "cashier/core/config/secure_store.h"
#include "cashier/core/providers/provider.h"

namespace cashier {

/// The one access layer to the secure store: the saved connection, this
/// till's device id and the paired customer display's id. No error of the
/// store reaches a caller: reads give none, failed writes and deletes are
/// logged and dropped. A store that reports damage is wiped and tried once
/// more. Where the store cannot serve the run at all (no keyring service),
/// one WARNING says so and the run goes on with an in-memory store.
class SecureStorage {
 public:
  static constexpr std::string_view kConnectionConfigKey = "connection_config";
  static constexpr std::string_view kCashierDeviceIdKey = "cashier_device_id";
  static constexpr std::string_view kCfdDeviceIdKey = "cfd_device_id";
  /// Every key the till keeps.
  static std::vector<std::string> keys();

  explicit SecureStorage(std::shared_ptr<SecureStore> store);

  /// None when nothing is saved; an unreadable record is deleted and reads
  /// as none.
  QCoro::Task<std::optional<ConnectionConfig>> readConnectionConfig();
  QCoro::Task<> writeConnectionConfig(ConnectionConfig config);
  /// Deletes the saved connection only; the device id stays.
  QCoro::Task<> deleteConnectionConfig();

  /// The stored device id, or a new UUID v4 that is stored and returned. When
  /// it cannot be stored, the same id is returned for the rest of the run
  /// (until the store is wiped), so the till keeps one identity.
  QCoro::Task<std::string> ensureCashierDeviceId();
  QCoro::Task<std::optional<std::string>> readCfdDeviceId();

 private:
  QCoro::Task<std::shared_ptr<SecureStore>> store();
  QCoro::Task<std::optional<std::string>> _safeRead(std::string key);
  /// True when the value was stored.
  QCoro::Task<bool> _safeWrite(std::string key, std::string value);
  QCoro::Task<> _safeDelete();
  QCoro::Task<> _resetStorage();
  static bool _isCorruptionError(const SecureStoreError& error);

  SharedFuture<std::shared_ptr<SecureStore>> m_store;
  std::optional<std::string> m_unsavedDeviceId;
};

/// The one SecureStorage of the process, over the operating system's keyring.
/// Tests override it with one over an in-memory store.
extern const Provider<std::shared_ptr<SecureStorage>> secureStorageProvider;

}  // namespace cashier
