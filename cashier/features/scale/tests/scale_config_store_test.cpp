/*
 * Checks how the scale's configuration is stored and how its two value types are copied. The store
 * tests write a real preferences file in a temporary folder of their own, so a second Preferences
 * over the same folder plays the part of a restart. A save is a task that may end later, so a test
 * starts it, waits for done and then looks at its error. The copy tests touch no file.
 */
#include "cashier/features/scale/data/scale_config_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/features/scale/domain/scale_state.h"
#include "cashier/features/scale/tests/scale_test_config.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

namespace fs = std::filesystem;

// The lambda holds its own copy of the path, because the store keeps it beyond this call.
std::shared_ptr<Preferences> preferencesIn(const fs::path& folder) {
  return std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([folder] { return folder; }));
}

TEST(ScaleConfigStore, ReadsWhatIsStoredAndTheDefaultForAnythingElse) {
  const struct {
    const char* name;
    std::optional<std::string> stored;
    // One value of a wrong type discards the whole text: enabled is true beside the baud rate
    // "9600", yet the result is the disabled default. Null, missing and unknown keys discard
    // nothing, and fractions are cut off, so 9600.7 gives 9600 and 7.9 gives 7.
    ScaleConfig expected;
  } cases[] = {
      {"nothing stored", std::nullopt, ScaleConfig::defaults()},
      {"not json", "not json", ScaleConfig::defaults()},
      {"not an object", "[]", ScaleConfig::defaults()},
      {"a text for a number", R"({"enabled":true,"baudRate":"9600"})", ScaleConfig::defaults()},
      {"a number for a flag", R"({"enabled":1,"portName":"COM3"})", ScaleConfig::defaults()},
      {"a number for a name", R"({"portName":3})", ScaleConfig::defaults()},
      {"numbers are truncated", R"({"enabled":true,"portName":"COM3","baudRate":9600.7})",
       scaleConfig("COM3", true)},
      {"null and missing keys take their defaults",
       R"({"enabled":null,"portName":"COM4","dataBits":7.9})", scaleConfig("COM4", false, 9600, 7)},
      {"every key, and one more", R"({"enabled":true,"portName":"/dev/ttyUSB0","baudRate":19200,
         "dataBits":7,"parity":"none"})",
       scaleConfig("/dev/ttyUSB0", true, 19200, 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const auto preferences = preferencesIn(dir.path());
    // The load follows without a wait, so a stored text must be readable as soon as setString
    // returns.
    if (c.stored) (void)preferences->setString(std::string(ScaleConfigStore::kKey), *c.stored);
    EXPECT_EQ(ScaleConfigStore(preferences).load(), c.expected);
  }
}

TEST(ScaleConfigStore, WritesAllFourKeysAndReadsThemBackAfterARestart) {
  test_support::TempDir dir;
  {
    // This Preferences ends with the block, so the load after it has to read the file and not a
    // value left in memory.
    const auto preferences = preferencesIn(dir.path());
    auto saving = test_support::startTask(
        ScaleConfigStore(preferences).save(scaleConfig("COM3", true, 115200, 7)));
    ASSERT_TRUE(test_support::waitUntil([&] { return saving->done; }));
    ASSERT_FALSE(saving->error);
    // Compared as text, so the order of the keys and the lack of spaces are part of the stored
    // form.
    EXPECT_EQ(preferences->getString(ScaleConfigStore::kKey),
              R"({"enabled":true,"portName":"COM3","baudRate":115200,"dataBits":7})");
  }
  EXPECT_EQ(ScaleConfigStore(preferencesIn(dir.path())).load(),
            scaleConfig("COM3", true, 115200, 7));
}

TEST(ScaleConfigStore, FailsASaveTheFileDoesNotHold) {
  test_support::TempDir dir;
  // The folder is shared with the lambda, which looks at it on each call, so the reset below
  // reaches the store already made.
  auto folder = std::make_shared<std::optional<fs::path>>(dir.path());
  const auto preferences = std::make_shared<Preferences>(
      std::make_shared<CrashSafePrefsStore>([folder] { return *folder; }));
  folder->reset();  // no folder to write into from now on
  auto saving =
      test_support::startTask(ScaleConfigStore(preferences).save(scaleConfig("COM3", true)));
  ASSERT_TRUE(test_support::waitUntil([&] { return saving->done; }));
  EXPECT_TRUE(saving->error);
}

TEST(ScaleConfig, CopiesChangeOnlyWhetherItIsUsedAndItsPort) {
  const ScaleConfig stored = scaleConfig("COM3", true, 19200, 7);
  EXPECT_EQ(stored.copyWith(false, "COM5"), scaleConfig("COM5", false, 19200, 7));
  // No value for the flag keeps the flag, and leaving out the port keeps the port.
  EXPECT_EQ(stored.copyWith(std::nullopt), stored);
  // The edits 2400 and 5 do not reach the copy, which still has 19200 and 7.
  const ScaleConfig edited = core::copyWith(stored, [](ScaleConfig& c) {
    c.baudRate = 2400;
    c.dataBits = 5;
  });
  EXPECT_EQ(edited, stored) << "the line speed and the data bits change only in the stored JSON";
}

TEST(ScaleState, CopiesKeepTheConfigurationAndTheLastReadingAndClearTheErrorLast) {
  const core::DateTime read = core::DateTime::local(2025, 3, 5, 12, 0, 0);
  // Fields not named keep their values, so connected stays false as in the fresh state.
  const ScaleState failed = ScaleState::fresh(scaleConfig("COM3", true))
                                .copyWith({.grams = 1250, .lastReadingAt = read, .error = "lost"});
  EXPECT_FALSE(failed.connected);
  EXPECT_EQ(failed.grams, 1250);
  EXPECT_EQ(failed.error, "lost");

  const ScaleState back = failed.copyWith({.connected = true, .error = "x", .clearError = true});
  EXPECT_TRUE(back.connected);
  EXPECT_EQ(back.error, std::nullopt) << "clearing wins over a new error";
  EXPECT_EQ(back.lastReadingAt, read);
  EXPECT_EQ(back.grams, 1250);

  // Neither a new configuration nor an emptied reading time gets through an edit, so the copy
  // still has COM3 and the time read above.
  ScaleState edited = core::copyWith(back, [](ScaleState& s) {
    s.config = ScaleConfig::defaults();
    s.lastReadingAt.reset();
  });
  EXPECT_EQ(edited.config, scaleConfig("COM3", true));
  EXPECT_EQ(edited.lastReadingAt, read);
  EXPECT_EQ(ScaleState::initial(), ScaleState::fresh(ScaleConfig::defaults()));
}

}  // namespace
}  // namespace cashier
