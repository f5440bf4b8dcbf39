/*
 * Tests how SecureStorage answers when the store beneath it is healthy, damaged, refusing or
 * unavailable. A fake store holds the contents, fails chosen operations and counts calls, while a
 * log capture shows which recovery path was taken. Damage leads to a wipe of the whole store and
 * one more try; other errors give none or leave the value unstored. Device ids get extra care,
 * since an id must stay the same through a run even when it cannot be saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QCoro/QCoroTask>

#include "cashier/core/config/secure_storage.h"
#include "core/utils/logger.h"
#include "test_support/fake_secure_store.h"
#include "test_support/uuid_text.h"

namespace cashier {
namespace {

using Op = FakeSecureStore::Op;
constexpr const char* kLogger = "cashier.secure_storage";
const std::string kConfigKey(SecureStorage::kConnectionConfigKey);
const std::string kDeviceKey(SecureStorage::kCashierDeviceIdKey);
const std::string kCfdKey(SecureStorage::kCfdDeviceIdKey);

const ConnectionConfig kConfig{"http://10.0.0.5:8080", "srv-1", "b-1", "till-1",
                               std::nullopt,           false};

class SecureStorageTest : public ::testing::Test {
 protected:
  // Both ids are present from the start, so a test can tell a wipe, which takes them too, from the
  // removal of a single key.
  void SetUp() override {
    store->put(kDeviceKey, "dev-1");
    store->put(kCfdKey, "cfd-1");
  }

  std::optional<ConnectionConfig> readConfig() {
    return QCoro::waitFor(storage.readConnectionConfig());
  }
  std::string deviceId() { return QCoro::waitFor(storage.ensureCashierDeviceId()); }
  // Counts the warnings of the storage logger that match the given text.
  [[nodiscard]] size_t warnings(std::string_view part) const {
    return logs.count(core::LogLevel::warning, kLogger, part);
  }

  core::ScopedLogCapture logs;
  // Shared with the storage under test, so tests can change contents and plan failures behind its
  // back.
  std::shared_ptr<FakeSecureStore> store = std::make_shared<FakeSecureStore>();
  SecureStorage storage{store};
};

TEST_F(SecureStorageTest, WritesAndReadsTheSavedConnection) {
  EXPECT_EQ(readConfig(), std::nullopt);
  QCoro::waitFor(storage.writeConnectionConfig(kConfig));
  EXPECT_EQ(store->contents().at(kConfigKey), kConfig.encode());
  EXPECT_EQ(readConfig(), kConfig);
}

TEST_F(SecureStorageTest, DeletesAnUnreadableConnectionAndReadsNone) {
  // Each text is refused by the decoder for its own reason: no JSON, a missing cashierDeviceId, a
  // demo flag that is text, and a time that does not parse.
  for (
      const std::string stored :
      {"not json", R"({"baseUrl":"http://h","serverDeviceId":"s","branchId":""})",
       R"({"baseUrl":"http://h","serverDeviceId":"s","branchId":"","cashierDeviceId":"c","demo":"yes"})",
       R"({"baseUrl":"http://h","serverDeviceId":"s","branchId":"","cashierDeviceId":"c","lastSeenAt":"yesterday"})"}) {
    SCOPED_TRACE(stored);
    store->put(kConfigKey, stored);
    EXPECT_EQ(readConfig(), std::nullopt);
    EXPECT_FALSE(store->contents().contains(kConfigKey));
    // A bad record costs only its own key; the device id stays, unlike after platform damage.
    EXPECT_EQ(store->contents().at(kDeviceKey), "dev-1");
  }
  // Empty text also reads as none.
  store->put(kConfigKey, "");
  EXPECT_EQ(readConfig(), std::nullopt);
}

// A read that fails with a sign of damage wipes the whole store and reads
// once more; any other platform error only gives none.
TEST_F(SecureStorageTest, TellsDamageFromOtherPlatformErrors) {
  // The markers are looked for in code, message and details alike, and "Decrypt" shows that letter
  // case does not matter. The word "Cipher" is weaker: it counts as damage only under the code
  // "Exception".
  const struct {
    const char* name;
    SecureStoreError error;
    bool corrupt;
  } cases[] = {
      {"marker in the code", SecureStoreError("BadPaddingException"), true},
      {"marker in the message", SecureStoreError("Error", "javax.crypto.IllegalBlockSizeException"),
       true},
      {"marker in the details", SecureStoreError("Error", "failed", "AEAD_BAD_TAG"), true},
      {"decrypt", SecureStoreError("Error", "could not Decrypt the value"), true},
      {"mac check", SecureStoreError("Error", std::nullopt, "mac check in GCM failed"), true},
      {"unable to decode", SecureStoreError("Error", "Unable to decode entry"), true},
      {"cipher under Exception", SecureStoreError("Exception", "Cipher not initialised"), true},
      {"cipher under another code", SecureStoreError("OtherError", "Cipher not initialised"),
       false},
      {"plain failure", SecureStoreError("OtherError", "Could not connect"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture for each case keeps the counts below from adding up over the loop.
    core::ScopedLogCapture caseLogs;
    // Both keys are put back each time, since a corrupt case before this one has emptied the
    // store.
    store->put(kConfigKey, kConfig.encode());
    store->put(kDeviceKey, "dev-1");
    // Fails one read only. A retry without the wipe would find the connection again, so none in a
    // corrupt case shows that the wipe came first.
    store->failOn(Op::read, kConfigKey, c.error, 1);
    EXPECT_EQ(readConfig(), std::nullopt);
    // After a plain failure the contents stay, so a later read can still find the connection.
    EXPECT_EQ(store->contents().empty(), c.corrupt);
    EXPECT_EQ(caseLogs.count(core::LogLevel::warning, kLogger,
                             "secure storage corrupted (connection_config) → deleteAll + retry: "),
              c.corrupt ? 1U : 0U);
    EXPECT_EQ(caseLogs.count(core::LogLevel::warning, kLogger, "secure read failed: "),
              c.corrupt ? 0U : 1U);
  }
}

TEST_F(SecureStorageTest, AWipedStoreReadsNoneAndGivesANewDeviceId) {
  store->put(kConfigKey, kConfig.encode());
  store->failOn(Op::read, kConfigKey, SecureStoreError("Exception", "BadPaddingException"), 1);
  EXPECT_EQ(readConfig(), std::nullopt);
  EXPECT_EQ(store->calls(Op::removeAll), 1);
  // The failed read and the one retry after the wipe.
  EXPECT_EQ(store->calls(Op::read), 2);
  EXPECT_TRUE(store->contents().empty());
  const auto id = deviceId();
  // The wipe took "dev-1" as well, so the till gets a fresh id, which is stored at once.
  EXPECT_NE(id, "dev-1");
  EXPECT_TRUE(test_support::isUuidV4(id)) << id;
  EXPECT_EQ(store->contents().at(kDeviceKey), id);
}

TEST_F(SecureStorageTest, GivesNoneWhenTheReadAfterTheWipeFailsToo) {
  // Two failures cover both the first read and its retry.
  store->failOn(Op::read, kCfdKey, SecureStoreError("Error", "decrypt failed"), 2);
  // The wipe fails too. That is logged and does not stop the second read, so the caller gets none
  // instead of an exception.
  store->failOn(Op::removeAll, "", SecureStoreError("Error", "locked"), 1);
  EXPECT_EQ(QCoro::waitFor(storage.readCfdDeviceId()), std::nullopt);
  EXPECT_EQ(warnings("secure deleteAll failed: SecureStoreError(Error, locked, null)"), 1U);
  EXPECT_EQ(warnings("secure read failed after reset: "), 1U);
}

// With one failure the write after the wipe succeeds; with two it fails as well and the value is
// given up. The refused case also plans a single failure, so a retry would have stored the value:
// its absence shows that errors without a sign of damage are not retried.
TEST_F(SecureStorageTest, RetriesADamagedWriteOnceAfterTheWipe) {
  const struct {
    const char* name;
    SecureStoreError error;
    int failures;
    bool stored;
    const char* logged;
  } cases[] = {
      {"damaged once", SecureStoreError("Error", "decrypt"), 1, true,
       "secure write decrypt error → deleteAll + retry: SecureStoreError(Error, decrypt, null)"},
      {"damaged twice", SecureStoreError("Error", "decrypt"), 2, false,
       "secure write failed after reset: "},
      {"refused", SecureStoreError("AccessDenied", "no"), 1, false, "secure write failed: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::ScopedLogCapture caseLogs;
    // A new store and storage for each case, so no planned failure or remembered state carries
    // over.
    auto fresh = std::make_shared<FakeSecureStore>();
    SecureStorage local(fresh);
    fresh->failOn(Op::write, kConfigKey, c.error, c.failures);
    QCoro::waitFor(local.writeConnectionConfig(kConfig));
    EXPECT_EQ(fresh->contents().contains(kConfigKey), c.stored);
    EXPECT_EQ(caseLogs.count(core::LogLevel::warning, kLogger, c.logged), 1U);
  }
}

TEST_F(SecureStorageTest, KeepsTheDeviceIdItStoredAndMakesOneWhenNoneIsThere) {
  EXPECT_EQ(deviceId(), "dev-1");
  // An empty id counts as missing, so a new one is made and written over it.
  store->put(kDeviceKey, "");
  const auto made = deviceId();
  EXPECT_TRUE(test_support::isUuidV4(made)) << made;
  EXPECT_EQ(store->contents().at(kDeviceKey), made);
  EXPECT_EQ(deviceId(), made);
}

// The till must show one identity to the server even when the id cannot be
// stored: a new id at every call would make it a new device each time.
TEST_F(SecureStorageTest, KeepsAnUnstoredDeviceIdForTheRunUntilTheStoreIsWiped) {
  store->put(kDeviceKey, "");
  // The write is refused without a sign of damage, so the new id exists only in memory.
  store->failOn(Op::write, kDeviceKey, SecureStoreError("AccessDenied", "locked"));
  const auto first = deviceId();
  EXPECT_TRUE(test_support::isUuidV4(first));
  EXPECT_EQ(deviceId(), first);
  EXPECT_EQ(store->contents().at(kDeviceKey), "");
  // Two calls but one warning: the second call does not fail at writing again.
  EXPECT_EQ(warnings("secure write failed: "), 1U);

  // The remembered id does not keep the store from being read. This read finds damage, and the
  // wipe that follows also drops the id held in memory.
  store->failOn(Op::read, kDeviceKey, SecureStoreError("Error", "decrypt"), 1);
  const auto afterWipe = deviceId();
  EXPECT_TRUE(test_support::isUuidV4(afterWipe));
  EXPECT_NE(afterWipe, first);
}

// Unlike the till's own id, a missing display id is reported as none and not made up.
TEST_F(SecureStorageTest, ReadsTheDisplayIdAndCountsAnEmptyOneAsAbsent) {
  EXPECT_EQ(QCoro::waitFor(storage.readCfdDeviceId()), "cfd-1");
  store->put(kCfdKey, "");
  EXPECT_EQ(QCoro::waitFor(storage.readCfdDeviceId()), std::nullopt);
}

TEST_F(SecureStorageTest, DeletesOnlyTheSavedConnectionAndIgnoresAFailedDelete) {
  // Failed deletes are logged at fine, so the root level is lowered for the capture and put back
  // at the end; it is global and would leak into other tests.
  const auto previous = core::rootLogLevel();
  core::setRootLogLevel(core::LogLevel::fine);
  store->put(kConfigKey, kConfig.encode());
  QCoro::waitFor(storage.deleteConnectionConfig());
  EXPECT_FALSE(store->contents().contains(kConfigKey));
  EXPECT_EQ(store->contents().at(kDeviceKey), "dev-1");
  EXPECT_EQ(store->contents().at(kCfdKey), "cfd-1");

  // The call must return normally: a failed delete leaves only a fine log line.
  store->failOn(Op::remove, kConfigKey, SecureStoreError("CouldNotDeleteEntry", "busy"));
  QCoro::waitFor(storage.deleteConnectionConfig());
  EXPECT_EQ(logs.count(core::LogLevel::fine, kLogger, "secure delete ignored: "), 1U);
  core::setRootLogLevel(previous);
}

// Uses its own store instead of the fixture, because the store must be unavailable before the
// first operation and empty throughout.
TEST(SecureStorageFallback, ServesTheRunFromMemoryWhenTheStoreIsUnavailable) {
  core::ScopedLogCapture logs;
  auto store = std::make_shared<FakeSecureStore>();
  store->setUnavailable("no session bus");
  SecureStorage storage(store);
  QCoro::waitFor(storage.writeConnectionConfig(kConfig));
  const auto first = QCoro::waitFor(storage.ensureCashierDeviceId());
  EXPECT_EQ(QCoro::waitFor(storage.ensureCashierDeviceId()), first);
  EXPECT_EQ(QCoro::waitFor(storage.readConnectionConfig()), kConfig);
  EXPECT_TRUE(store->contents().empty());
  // Once the store has said it is unavailable, it is not tried at all, so no platform errors can
  // follow.
  EXPECT_EQ(store->calls(Op::read) + store->calls(Op::write), 0);
  // One warning for the whole run, not one for each of the four operations.
  EXPECT_EQ(logs.count(core::LogLevel::warning, kLogger), 1U);
  EXPECT_EQ(
      logs.count(core::LogLevel::warning, kLogger, "secure storage unavailable: no session bus"),
      1U);
}

}  // namespace
}  // namespace cashier
