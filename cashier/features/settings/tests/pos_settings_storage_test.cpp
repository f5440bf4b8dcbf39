/*
 * Loads the settings record from a real preferences file and checks what loading changes there:
 * which one-time migrations run, when the record is rewritten and what becomes of text that cannot
 * be read. A test prepares the file's members, calls start() to write them and open new
 * preferences over them, then load(), and compares the returned record with the stored one.
 * start() has to come first, because the folder, store and preferences are null until then.
 */
#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/features/settings/data/pos_settings_storage.h"
#include "core/utils/logger.h"
#include "test_support/json_instances.h"
#include "test_support/temp_dir.h"

namespace cashier {
namespace {

using nlohmann::json;

// Each flag marks one migration as done. Tests take allFlags() and erase a single entry to let
// just that migration run.
const char* const kFlags[] = {"pos.hall.sideDefault.migrated", "pos.product.imagesOff.migrated",
                              "pos.hall.tableColumnsAuto.migrated",
                              "pos.hall.classicColors.migrated"};

// A stored settings record of these members, as the till writes it.
std::string recordText(std::initializer_list<std::pair<const char*, json>> members) {
  json record = json::object();
  for (const auto& [key, value] : members) record[key] = value;
  return record.dump();
}

// Preferences over a store in a fresh folder, written before the till starts.
class StoredSettings : public ::testing::Test {
 protected:
  void start(const json& members = json::object()) {
    // The preferences and the store are released before their folder is replaced, as start() may
    // run several times in one test. The members are declared in the order that gives the same
    // teardown at the end.
    m_preferences.reset();
    m_store.reset();
    m_dir = std::make_unique<test_support::TempDir>();
    {
      json file = json::object();
      // Keys carry the "till." prefix in the file, while the tests ask the preferences for them
      // without it.
      for (const auto& [key, value] : members.items()) file["till." + key] = value;
      std::ofstream(m_dir->file("shared_preferences.json")) << file.dump();
    }
    m_store = std::make_shared<CrashSafePrefsStore>([dir = m_dir->path()] { return dir; });
    m_preferences = std::make_shared<Preferences>(m_store);
  }

  // Loading is a coroutine; waitFor runs the event loop until it has finished, so tests can treat
  // it as a plain call.
  PosSettings load() { return QCoro::waitFor(PosSettings::load(*m_preferences)); }

  std::string fileText() {
    // Saves may still be pending, and reading earlier could return the old file.
    m_store->waitForSaves();
    std::ifstream in(m_dir->file("shared_preferences.json"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Throws when no record is stored, so it suits only tests that expect one.
  json storedRecord() { return json::parse(m_preferences->getString(kPosSettingsKey).value()); }

  static json allFlags() {
    json members = json::object();
    for (const char* flag : kFlags) members[flag] = true;
    return members;
  }

  std::unique_ptr<test_support::TempDir> m_dir;
  std::shared_ptr<CrashSafePrefsStore> m_store;
  std::shared_ptr<Preferences> m_preferences;
};

// The defaults are returned but not saved; only the flags are. The file's text is searched too, so
// a record written under any prefix would be noticed.
TEST_F(StoredSettings, AFirstStartSetsTheFlagsAndStoresNoRecord) {
  start();
  const PosSettings loaded = load();
  EXPECT_EQ(loaded.toJsonText(), PosSettings().toJsonText());
  for (const char* flag : kFlags) EXPECT_EQ(m_preferences->getBool(flag), true) << flag;
  EXPECT_FALSE(m_preferences->containsKey(kPosSettingsKey));
  EXPECT_EQ(fileText().find("pos_settings_v1"), std::string::npos);
}

// The free colour holds the former default FF94A3B8 and becomes FF16A34A. The occupied colour is
// not a former default, so it counts as the user's choice and stays. The cart width shows that the
// rewrite keeps the rest of the record.
TEST_F(StoredSettings, FormerDefaultColoursGetTheNewOnesAndPickedOnesStay) {
  json members = allFlags();
  members.erase("pos.hall.classicColors.migrated");
  members["pos_settings_v1"] = recordText(
      {{"tableFreeBg", 0xFF94A3B8u}, {"tableOccupiedBg", 0xFF7C3AEDu}, {"cartWidth", 420}});
  start(members);
  const PosSettings loaded = load();
  EXPECT_EQ(loaded.tableFreeBg, 0xFF16A34A);
  EXPECT_EQ(loaded.tableOccupiedBg, 0xFF7C3AED);
  EXPECT_EQ(loaded.tableReservedBg, 0xFF2563EB);
  const json rewritten = storedRecord();
  EXPECT_EQ(rewritten.at("tableFreeBg"), 0xFF16A34Au);
  EXPECT_EQ(rewritten.at("tableOccupiedBg"), 0xFF7C3AEDu);
  EXPECT_EQ(rewritten.at("cartWidth"), 420.0);
  EXPECT_EQ(m_preferences->getBool("pos.hall.classicColors.migrated"), true);
}

// With no flag set, all four migrations work on one record, so each must keep what the others
// changed: the filter position and the columns become null, the images go off and the reserved
// colour is replaced.
TEST_F(StoredSettings, TheFirstStartWithTheFlagsRunsEveryMigration) {
  json members = json::object();
  members["pos_settings_v1"] = recordText({{"tableFilterPosition", 1},
                                           {"productShowImages", true},
                                           {"tableColumns", 3},
                                           {"tableReservedBg", 0xFFD97706u},
                                           {"tableGap", 4}});
  start(members);
  const PosSettings loaded = load();
  const json rewritten = storedRecord();
  // The text left in the store must be the final record, not a state between two migrations.
  EXPECT_EQ(m_preferences->getString(kPosSettingsKey), loaded.toJsonText());
  EXPECT_TRUE(rewritten.at("tableFilterPosition").is_null());
  EXPECT_EQ(rewritten.at("productShowImages"), false);
  EXPECT_TRUE(rewritten.at("tableColumns").is_null());
  EXPECT_EQ(rewritten.at("tableReservedBg"), 0xFF2563EBu);
  EXPECT_EQ(rewritten.at("tableGap"), 4.0) << "no migration touches the gap";
}

// The record holds values that the migrations would replace, yet they stay: the flag decides, not
// the value. Comparing the file's whole text shows that nothing was written.
TEST_F(StoredSettings, WithEveryFlagSetLoadingWritesNothing) {
  json members = allFlags();
  members["pos_settings_v1"] = recordText(
      {{"tableFilterPosition", 1}, {"productShowImages", true}, {"tableFreeBg", 0xFF94A3B8u}});
  start(members);
  const std::string before = fileText();
  const PosSettings loaded = load();
  EXPECT_EQ(loaded.tableFilterPosition, CategoryPosition::side);
  EXPECT_TRUE(loaded.productShowImages);
  EXPECT_EQ(loaded.tableFreeBg, 0xFF94A3B8);
  EXPECT_EQ(fileText(), before);
}

// A single bad key rejects the whole record: the third case has a valid cart width of 420, but the
// result is still the plain defaults.
TEST_F(StoredSettings, AnUnusableTextGivesTheDefaultsAndIsKeptAside) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"not JSON", "{appBarHeight: 70", "not valid JSON"},
      {"not an object", "[1,2]", "expected a JSON object"},
      {"a key of the wrong type", R"({"cartWidth":420,"appBarHeight":"64"})", "appBarHeight"},
      {"an integer beyond 64 bits", R"({"queueLateMinutes":1e300})", "queueLateMinutes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json members = allFlags();
    // Leaves one migration to run, and its save is what replaces the bad text under the main key.
    // The original must therefore be copied to the other key before that.
    members.erase("pos.hall.sideDefault.migrated");
    members["pos_settings_v1"] = c.text;
    start(members);
    // Created after start(), so it captures what load() logs: exactly one record, a warning that
    // contains the reason.
    core::ScopedLogCapture logs;
    const PosSettings loaded = load();
    EXPECT_EQ(loaded.toJsonText(), PosSettings().toJsonText());
    EXPECT_EQ(m_preferences->getString(kPosSettingsUnreadableKey), c.text);
    EXPECT_EQ(m_preferences->getString(kPosSettingsKey), PosSettings().toJsonText())
        << "the first migration writes the defaults over the bad text";
    EXPECT_EQ(logs.count(core::LogLevel::warning, "cashier.settings", c.reason), 1u);
    EXPECT_EQ(logs.records().size(), 1u);
  }
}

}  // namespace
}  // namespace cashier
