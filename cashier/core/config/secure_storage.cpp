/*
 * Stands between the till and its secure store, so that store errors end here as none, false or a
 * log line. The constructor starts choosing the store, and reads, writes and deletes first await
 * that one shared choice. Reads and writes go through `_safeRead` and `_safeWrite`, which on an
 * error that looks like damage wipe the store and try once more. The device id is also held in
 * memory when it could not be saved.
 */
#include "cashier/core/config/secure_storage.h"

#include <array>

#include <QString>

#include "cashier/core/config/keychain_secure_store.h"
#include "cashier/core/config/memory_secure_store.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"
#include "core/utils/uuid.h"

namespace cashier {
namespace {

const core::Logger& log() {
  static const core::Logger& logger = core::Logger::get("cashier.secure_storage");
  return logger;
}

// The store to use for the run: the given one, or memory when it cannot serve.
QCoro::Task<std::shared_ptr<SecureStore>> usableStore(std::shared_ptr<SecureStore> store) {
  std::optional<std::string> reason;
  try {
    reason = co_await store->unavailableReason();
  } catch (const std::exception& e) {
    // A check that throws counts as unavailable too, so the shared choice still ends with a store.
    reason = e.what();
  }
  if (!reason) co_return store;
  log().warning("secure storage unavailable: " + *reason, *reason);
  co_return std::make_shared<MemorySecureStore>();
}

}  // namespace

std::vector<std::string> SecureStorage::keys() {
  return {std::string(kConnectionConfigKey), std::string(kCashierDeviceIdKey),
          std::string(kCfdDeviceIdKey)};
}

SecureStorage::SecureStorage(std::shared_ptr<SecureStore> store)
    : m_store(usableStore(std::move(store))) {}

QCoro::Task<std::shared_ptr<SecureStore>> SecureStorage::store() {
  return m_store.get();
}

QCoro::Task<std::optional<ConnectionConfig>> SecureStorage::readConnectionConfig() {
  const auto text = co_await _safeRead(std::string(kConnectionConfigKey));
  if (!text || text->empty()) co_return std::nullopt;
  std::optional<ConnectionConfig> config;
  try {
    // Malformed JSON and a missing field both throw here and leave `config` empty. The delete
    // waits until after the handler because co_await is not allowed inside a catch block.
    config = ConnectionConfig::decode(*text);
  } catch (const std::exception&) {
  }
  if (!config) co_await _safeDelete();
  co_return config;
}

QCoro::Task<> SecureStorage::writeConnectionConfig(ConnectionConfig config) {
  co_await _safeWrite(std::string(kConnectionConfigKey), config.encode());
}

QCoro::Task<> SecureStorage::deleteConnectionConfig() {
  return _safeDelete();
}

QCoro::Task<std::string> SecureStorage::ensureCashierDeviceId() {
  const std::string key(kCashierDeviceIdKey);
  const auto stored = co_await _safeRead(key);
  if (stored && !stored->empty()) co_return *stored;
  // Asked only after the store, so a stored id wins over the one in memory.
  if (m_unsavedDeviceId) co_return std::string(*m_unsavedDeviceId);
  std::string id = core::newUuidV4();
  // Set after the write, since a reset inside `_safeWrite` clears it.
  if (!co_await _safeWrite(key, id)) m_unsavedDeviceId = id;
  co_return id;
}

QCoro::Task<std::optional<std::string>> SecureStorage::readCfdDeviceId() {
  auto id = co_await _safeRead(std::string(kCfdDeviceIdKey));
  if (id && id->empty()) id.reset();
  co_return id;
}

QCoro::Task<std::optional<std::string>> SecureStorage::_safeRead(std::string key) {
  const auto target = co_await store();
  std::optional<SecureStoreError> failure;
  try {
    co_return co_await target->read(key);
  } catch (const SecureStoreError& e) {
    // Copied out because the handling below has to await.
    failure = e;
  }
  if (!_isCorruptionError(*failure)) {
    log().warning(std::string("secure read failed: ") + failure->what(), failure->what());
    co_return std::nullopt;
  }
  log().warning("secure storage corrupted (" + key + ") → deleteAll + retry: " + failure->what());
  // This goes over all the keys, not just the damaged one, so the saved connection and both device
  // ids go together.
  co_await _resetStorage();
  try {
    // After a full wipe this finds nothing; it gives a value only if that entry survived the
    // removal or was written meanwhile.
    co_return co_await target->read(key);
  } catch (const SecureStoreError& e) {
    log().warning(std::string("secure read failed after reset: ") + e.what());
  }
  co_return std::nullopt;
}

QCoro::Task<bool> SecureStorage::_safeWrite(std::string key, std::string value) {
  const auto target = co_await store();
  std::optional<SecureStoreError> failure;
  try {
    // Both are passed by value, so they remain whole for the second try below.
    co_await target->write(key, value);
    co_return true;
  } catch (const SecureStoreError& e) {
    failure = e;
  }
  if (!_isCorruptionError(*failure)) {
    log().warning(std::string("secure write failed: ") + failure->what());
    co_return false;
  }
  log().warning(std::string("secure write decrypt error → deleteAll + retry: ") + failure->what());
  co_await _resetStorage();
  try {
    co_await target->write(key, value);
    co_return true;
  } catch (const SecureStoreError& e) {
    log().warning(std::string("secure write failed after reset: ") + e.what());
  }
  co_return false;
}

QCoro::Task<> SecureStorage::_safeDelete() {
  const auto target = co_await store();
  try {
    co_await target->remove(std::string(kConnectionConfigKey));
  } catch (const SecureStoreError& e) {
    log().fine(std::string("secure delete ignored: ") + e.what());
  }
}

QCoro::Task<> SecureStorage::_resetStorage() {
  // A wiped store holds no device id, so the next one asked for is new.
  m_unsavedDeviceId.reset();
  const auto target = co_await store();
  try {
    co_await target->removeAll();
  } catch (const SecureStoreError& e) {
    log().warning(std::string("secure deleteAll failed: ") + e.what());
  }
}

bool SecureStorage::_isCorruptionError(const SecureStoreError& error) {
  // Code, message and details are searched as one lower-case text, so the markers must be
  // lower-case too: a message "Could not Decrypt data" matches "decrypt".
  const std::string text = core::toAsciiLower(error.code() + " " + error.message().value_or("") +
                                              " " + error.details().value_or(""));
  static constexpr std::array<std::string_view, 6> kMarkers = {
      "badpadding", "illegalblocksize", "aead_bad_tag", "decrypt", "mac check", "unable to decode"};
  for (const auto marker : kMarkers) {
    if (text.find(marker) != std::string::npos) return true;
  }
  // The code is compared in its own case, and "cipher" counts only together with it.
  return error.code() == "Exception" && text.find("cipher") != std::string::npos;
}

// The key list given here is what `removeAll` deletes; a key missing from `SecureStorage::keys()`
// would outlive a reset.
const Provider<std::shared_ptr<SecureStorage>> secureStorageProvider(
    "secureStorageProvider", [](Ref&) -> std::shared_ptr<SecureStorage> {
      return std::make_shared<SecureStorage>(std::make_shared<KeychainSecureStore>(
          QStringLiteral("ravelt-cashier"), SecureStorage::keys()));
    });

}  // namespace cashier
