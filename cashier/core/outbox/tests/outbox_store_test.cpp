/*
 * Tests how the outbox queue is encoded, decoded, loaded and saved, with real preference files in
 * a temporary folder. Text is either written straight into the preference or saved through the
 * store. Results on disk are read through newly opened preferences, so those checks do not see
 * values that exist only in memory. Sample entries come from patchEntry, whose argument ends the
 * id: patchEntry("1") is entry-1 for /orders/1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/outbox/outbox_store.h"
#include "cashier/core/outbox/tests/outbox_test_support.h"
#include "cashier/core/utils/crash_safe_file.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"
#include "test_support/json_instances.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using Json = nlohmann::ordered_json;
using outbox_test::finish;
using outbox_test::patchEntry;

class OutboxStoreTest : public ::testing::Test {
 protected:
  // The order of these members matters: the preferences are opened in this folder, and the store
  // is built on the preferences.
  test_support::TempDir dir;
  std::shared_ptr<Preferences> prefs = openPreferences();
  OutboxStore store{prefs};
  core::ScopedLogCapture log;

  std::shared_ptr<Preferences> openPreferences() {
    return std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
  }
  // Goes past the store, so that a test can plant text the store would not write itself. It waits
  // for the write, since `stored` reads the file.
  void storeQueue(const std::string& text) {
    prefs->setString(std::string(OutboxStore::kKey), text).waitForFinished();
  }
  // What a restart finds.
  std::optional<std::string> stored(std::string_view key) {
    return openPreferences()->getString(key);
  }
};

TEST_F(OutboxStoreTest, AnEntryIsWrittenWithEveryKeyInOrderAndReadBack) {
  OutboxEntry entry = patchEntry("1");
  entry.headers.reset();
  // Left without its closing brace, so that the same text can end with the two newer keys or with
  // "}" alone. The last piece needs the delimiter j because the summary ends in a bracket and a
  // quote, which would close a plain raw string.
  const std::string older =
      R"({"id":"entry-1","method":"PATCH","path":"/orders/1",)"
      R"("bodyJson":"{\"status\":\"ready\"}","headers":null,"idempotencyKey":"key-1",)"
      R"("createdAt":"2025-03-05T12:00:00.000","retryCount":0,"lastError":null,)"
      R"j("summary":"Order patch (/orders/1)")j";
  EXPECT_EQ(OutboxEntry::encodeList({entry}),
            "[" + older + R"(,"serverDeviceId":"srv-1","employeeId":"emp-1"}])");
  // Covers a filled lastError and a count of 3 beside the null and 0 of the first entry.
  const auto failed = patchEntry("2").copyWith("HTTP 409", 3);
  const auto decoded = OutboxEntry::decodeList(OutboxEntry::encodeList({entry, failed}));
  EXPECT_EQ(decoded.entries, (std::vector<OutboxEntry>{entry, failed}));
  EXPECT_TRUE(decoded.unreadable.empty());

  OutboxEntry untagged = entry;
  untagged.serverDeviceId.reset();
  untagged.employeeId.reset();
  EXPECT_EQ(OutboxEntry::decodeList("[" + older + "}]").entries, std::vector<OutboxEntry>{untagged})
      << "an entry stored before entries named their server and employee";
}

TEST_F(OutboxStoreTest, AStoredQueueKeepsItsReadableEntriesAndSetsTheRestAsideVerbatim) {
  const std::string good1 = patchEntry("1").toJson().dump();
  const std::string good2 = patchEntry("2").toJson().dump();
  Json noCount = patchEntry("3").toJson();
  noCount.erase("retryCount");
  Json nullCount = patchEntry("4").toJson();
  nullCount["retryCount"] = nullptr;
  // Spoils a single key of an entry that is otherwise good. A discarded value stands for removing
  // the key; other values replace what it held.
  const auto spoilt = [](const char* key, Json value) {
    Json j = patchEntry("9").toJson();
    if (value.is_discarded()) {
      j.erase(key);
    } else {
      j[key] = std::move(value);
    }
    return j.dump();
  };
  const std::vector<std::pair<const char*, std::string>> bad{
      {"no summary", spoilt("summary", Json(Json::value_t::discarded))},
      {"a createdAt of yesterday", spoilt("createdAt", "yesterday")},
      {"headers holding a number", spoilt("headers", 5)},
      {"a header that is no text", spoilt("headers", Json{{"If-Match", 7}})},
      {"retryCount as a text", spoilt("retryCount", "3")},
      {"not an object", R"( "entry" )"},
  };
  for (const auto& [name, element] : bad) {
    SCOPED_TRACE(name);
    // The bad element is second of five, so reading has to go on past it. The four left are
    // entries 1, 3, 4 and 2, which puts the absent count at index 1 and the null count at index 2.
    const auto decoded =
        OutboxEntry::decodeList("[" + good1 + ", " + element + " ," + noCount.dump() + "," +
                                nullCount.dump() + "," + good2 + "]");
    ASSERT_EQ(decoded.entries.size(), 4U);
    EXPECT_EQ(decoded.entries.front(), patchEntry("1"));
    EXPECT_EQ(decoded.entries[1].retryCount, 0) << "an absent count reads as 0";
    EXPECT_EQ(decoded.entries[2].retryCount, 0) << "so does null";
    EXPECT_EQ(decoded.entries.back(), patchEntry("2"));
    // The element comes back as it was written, without the blanks around it: the last case is
    // kept as "entry" in its quotes.
    EXPECT_EQ(decoded.unreadable, std::vector<std::string>{std::string(core::trimText(element))});
  }
  // Text that is not a complete array is one unreadable part as a whole. Nothing is picked out of
  // it, not even from the array that breaks off after its first element.
  for (const std::string whole : {"not json", "{}", R"({"id":"entry-1"})", "[1,"}) {
    SCOPED_TRACE(whole);
    const auto decoded = OutboxEntry::decodeList(whole);
    EXPECT_TRUE(decoded.entries.empty());
    EXPECT_EQ(decoded.unreadable, std::vector<std::string>{whole});
  }
}

TEST_F(OutboxStoreTest, LoadingMovesUnreadablePartsAsideBeforeTheQueueIsRewritten) {
  const std::string bad = R"({"id":"entry-9","method":"PATCH"})";
  const std::vector<OutboxEntry> readable{patchEntry("1"), patchEntry("2")};
  storeQueue("[" + patchEntry("1").toJson().dump() + "," + bad + "," +
             patchEntry("2").toJson().dump() + "]");
  EXPECT_EQ(finish(store.load()), readable);
  EXPECT_EQ(stored(OutboxStore::kUnreadableKey), Json::array({bad}).dump());
  EXPECT_EQ(OutboxEntry::decodeList(*stored(OutboxStore::kKey)).entries, readable)
      << "the stored queue holds the readable entries only";
  // The first load has rewritten the queue, so this one finds nothing unreadable and the message
  // count stays at 1.
  EXPECT_EQ(finish(store.load()), readable);
  EXPECT_EQ(log.count(core::LogLevel::severe, "cashier.outbox", "held 1 unreadable part(s)"), 1U)
      << "nothing is set aside twice";

  storeQueue("garbage");
  EXPECT_TRUE(finish(store.load()).empty());
  EXPECT_EQ(stored(OutboxStore::kUnreadableKey), Json::array({bad, "garbage"}).dump())
      << "later finds are appended";
  // No entry was readable, and saving an empty queue removes the preference.
  EXPECT_FALSE(stored(OutboxStore::kKey).has_value());
}

TEST_F(OutboxStoreTest, WhatCannotBeSetAsideStaysInTheStoredQueue) {
  const std::string text = "[" + patchEntry("1").toJson().dump() + ",{}]";
  storeQueue(text);
  // A folder where the temporary file goes makes every save fail.
  std::filesystem::create_directory(dir.path() / "shared_preferences.json.tmp");
  // The readable entry is still handed out, although the unreadable part could not be moved.
  EXPECT_EQ(finish(store.load()), std::vector<OutboxEntry>{patchEntry("1")});
  EXPECT_EQ(log.count(core::LogLevel::severe, "cashier.outbox", "could not be kept aside"), 1U);
  // The queue is rewritten only after the rest has been kept aside, so the file still has both
  // parts.
  EXPECT_EQ(stored(OutboxStore::kKey), text);
  EXPECT_FALSE(stored(OutboxStore::kUnreadableKey).has_value());
}

// Each save writes again only the entries that changed, already escaped:
// the file must still be exactly the whole map written as JSON.
TEST_F(OutboxStoreTest, EverySaveWritesTheFileTheWholeMapWouldBe) {
  // A second preference in the same file, which the saves of the queue must leave in place.
  prefs->setString("cashier.locale", "uz").waitForFinished();
  OutboxEntry awkward = patchEntry("2");
  // The body is JSON text inside the entry's JSON, which is again a string in the file, so quotes,
  // backslashes and control characters are escaped at each level.
  awkward.bodyJson = "{\"note\":\"Ош \\\"ачиқ\\\" \\\\ \\n\",\"c\":\"\x01\t\"}";
  awkward.lastError = "line one\nline \"two\"";
  // Has the id of patchEntry("3") but another content, so the text kept from the second save must
  // not be used for it.
  OutboxEntry changed = patchEntry("3").copyWith("HTTP 409", 1);
  // One store saves these in turn, so each save meets the texts of the one before. The second adds
  // an entry. The third drops one and changes another. The fourth brings the dropped one back,
  // written anew and then reused for its duplicate, while the changed entry keeps its text from
  // the third.
  const std::vector<std::vector<OutboxEntry>> queues = {
      {patchEntry("1"), awkward},
      {patchEntry("1"), awkward, patchEntry("3")},
      {patchEntry("1"), changed},
      {awkward, awkward, changed},
  };
  for (const auto& queue : queues) {
    SCOPED_TRACE(queue.size());
    auto saved = store.save(queue);
    saved.waitForFinished();
    ASSERT_TRUE(saved.result());
    // The expected file is built without the store: the whole queue is encoded at once and escaped
    // as an ordinary string. In the file the keys carry the prefix "till.", which callers of the
    // preferences leave out.
    Json map = Json::object();
    map["till.cashier.locale"] = "uz";
    map["till.cashier.outbox.v1"] = OutboxEntry::encodeList(queue);
    EXPECT_EQ(crash_safe_file::readWhole(dir.path() / "shared_preferences.json"),
              core::dumpJson(map));
    EXPECT_EQ(OutboxEntry::decodeList(*stored(OutboxStore::kKey)).entries, queue);
  }
}

TEST_F(OutboxStoreTest, AnEmptyQueueRemovesThePreference) {
  auto saved = store.save({patchEntry("1")});
  saved.waitForFinished();
  EXPECT_TRUE(saved.result());
  EXPECT_EQ(finish(store.load()), std::vector<OutboxEntry>{patchEntry("1")});
  // Saved over a stored entry, so that there is a preference to remove.
  saved = store.save({});
  saved.waitForFinished();
  EXPECT_TRUE(saved.result());
  EXPECT_FALSE(stored(OutboxStore::kKey).has_value()) << "removed, not \"[]\"";
  // A missing preference loads as an empty queue, not as an error.
  EXPECT_TRUE(finish(store.load()).empty());
}

}  // namespace
}  // namespace cashier
