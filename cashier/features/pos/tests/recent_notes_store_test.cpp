/*
 * Drives the recent notes store against a preferences file in a temporary directory, with timers
 * made from a fake clock. A test seeds the file with raw JSON or adds notes through the store,
 * then compares the list the store gives with what newly opened preferences read back. Reading
 * back drops the fixture's preferences and store, so it comes last in a test unless both are
 * opened again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/features/pos/data/recent_notes_store.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/json_instances.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Json = nlohmann::json;
using Notes = std::vector<std::string>;

class RecentNotesTest : public ::testing::Test {
 protected:
  std::shared_ptr<Preferences> openPreferences() {
    return std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([d = dir.path() / "prefs"] { return d; }));
  }

  // The assertions return from this helper only; a test that calls it runs on after a failure
  // here.
  void add(const std::string& note) {
    auto done = test_support::startTask(store.add(note));
    ASSERT_TRUE(test_support::waitUntil([&] { return done->done; }));
    ASSERT_FALSE(done->error);
  }

  // What a till started afresh would read from the file.
  Json storedArray() {
    // Both holders of the old preferences let go first, so the text below comes from the file and
    // not from an object still in use. Afterwards `preferences` is null and the store has none.
    preferences.reset();
    store = RecentNotesStore(nullptr, timers);
    const auto text = openPreferences()->getString(kRecentNotesKey);
    // A missing key becomes a null Json, whose size() is 0, so a size check fails instead of the
    // parse.
    return text ? Json::parse(*text) : Json();
  }

  // Goes round the store and waits for the write, so the next list() already meets this text.
  void storeRaw(const std::string& text) {
    auto written = preferences->setString(std::string(kRecentNotesKey), text);
    written.waitForFinished();
  }

  // The order of these members matters: openPreferences() uses `dir`, the timers use `clock`, and
  // the store uses both `preferences` and `timers`.
  test_support::TempDir dir;
  test_support::FakeClock clock{core::DateTime::local(2025, 3, 5, 14, 7, 9)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<Preferences> preferences = openPreferences();
  RecentNotesStore store{preferences, timers};
};

TEST_F(RecentNotesTest, AReusedNoteMovesToTheTopWithoutASecondEntry) {
  storeRaw(R"([{"text":" Spicy ","lastUsedAt":"2025-03-05T10:00:00.000"},)"
           R"({"text":"No onion","lastUsedAt":"2025-03-05T11:00:00.000"}])");
  EXPECT_EQ(store.list(), (Notes{"No onion", "Spicy"}));

  add(" Spicy ");
  EXPECT_EQ(store.list(), (Notes{"Spicy", "No onion"}));
  // "Spicy" was at index 0 and is now at index 1: the file's order is not the list's, which has it
  // first.
  const Json stored = storedArray();
  ASSERT_EQ(stored.size(), 2U) << stored.dump();
  // Local wall time, without a zone, in whatever zone the suite runs.
  EXPECT_EQ(stored[1], (Json{{"text", "Spicy"}, {"lastUsedAt", "2025-03-05T14:07:09.000"}}));
}

TEST_F(RecentNotesTest, KeepsTheTwentyNewestOfTwentyFiveNotes) {
  for (int i = 0; i < 25; ++i) {
    add("note " + std::to_string(i));
    clock.advance(1s);
  }
  Notes expected;
  // Notes 0 to 4 are the oldest and fall out; 24 down to 5 leaves 20.
  for (int i = 24; i >= 5; --i) expected.push_back("note " + std::to_string(i));
  EXPECT_EQ(store.list(), expected);
  EXPECT_EQ(storedArray().size(), 20U);
}

TEST_F(RecentNotesTest, ABlankNoteIsNotStored) {
  storeRaw(R"([{"text":"Spicy","lastUsedAt":"2025-03-05T10:00:00.000"}])");
  add(" \t ");
  add("");
  EXPECT_EQ(store.list(), Notes{"Spicy"});
  EXPECT_EQ(storedArray().size(), 1U);
}

// A damaged preference reads as no notes and the next use starts afresh.
TEST_F(RecentNotesTest, ADamagedPreferenceReadsAsEmptyAndIsReplaced) {
  // The last text holds one good entry beside a bare 7, and that alone makes the whole list read
  // as empty.
  const std::vector<std::string> damaged{
      "not json",
      "",
      R"({"text":"Spicy"})",
      R"(["Spicy"])",
      R"([{"text":"Spicy","lastUsedAt":"2025-03-05T10:00:00.000"}, 7])",
  };
  for (const auto& text : damaged) {
    SCOPED_TRACE(text);
    storeRaw(text);
    EXPECT_EQ(store.list(), Notes{});
    add("Less salt");
    EXPECT_EQ(store.list(), Notes{"Less salt"});
    EXPECT_EQ(storedArray(),
              Json::parse(R"([{"text":"Less salt","lastUsedAt":"2025-03-05T14:07:09.000"}])"));
    // storedArray() left the fixture without preferences, so the next text needs both opened
    // again.
    preferences = openPreferences();
    store = RecentNotesStore(preferences, timers);
  }
}

// Entries of another shape are read leniently rather than dropping the list.
TEST_F(RecentNotesTest, EntriesWithoutUsableFieldsSortLastAndBlankOnesAreSkipped) {
  storeRaw(R"([{"text":"old"},)"
           R"({"text":"   ","lastUsedAt":"2025-03-05T12:00:00.000"},)"
           R"({"text":42,"lastUsedAt":"2025-03-05T13:00:00.000"},)"
           R"({"text":" new ","lastUsedAt":"2025-03-05T11:00:00.000"}])");
  EXPECT_EQ(store.list(), (Notes{"new", "old"}));
}

}  // namespace
}  // namespace cashier
