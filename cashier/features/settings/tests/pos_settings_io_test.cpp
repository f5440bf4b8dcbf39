// The settings file through the fake file dialogs, in a fresh folder.
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QFile>

#include "cashier/features/settings/data/pos_settings_io.h"
#include "core/records/record_error.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/json_instances.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// gtest builds a new fixture for each test, so the folder, the clock and the fake dialogs are
// never shared. A test sets chosenPath to decide what the next dialog answers and reads openings()
// to see which dialogs were asked for.
class SettingsFile : public ::testing::Test {
 protected:
  QString path(const std::string& name) const {
    return QString::fromStdString(dir.file(name).string());
  }
  std::string read(const QString& file) const {
    // Binary mode keeps the bytes as they are, which the exact text comparison of an export relies
    // on.
    std::ifstream in(file.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  QString write(const std::string& bytes) const {
    // Every call reuses one name. Truncating removes the previous case's bytes, and the temporary
    // stream closes at the end of its statement, before the path is handed out.
    const QString file = path("chosen.json");
    std::ofstream(file.toStdString(), std::ios::binary | std::ios::trunc) << bytes;
    return file;
  }

  test_support::TempDir dir;
  // Single digits and 42 milliseconds show the zero padding: the export has to read 09:05:07.042.
  test_support::FakeClock clock{core::DateTime::local(2026, 12, 28, 9, 5, 7, 42, 0)};
  std::shared_ptr<test_support::FakeSettingsFileDialogs> dialogs =
      std::make_shared<test_support::FakeSettingsFileDialogs>();
  // Declared last because its initializer uses the dialogs and the clock above it.
  PosSettingsIo io{dialogs, clock};
};

// Two fields differ from their defaults, so an import that merely gave back a default record would
// fail the last comparison.
TEST_F(SettingsFile, AnExportHoldsTheFourKeysAndImportsBackToTheSameValues) {
  PosSettings settings;
  settings.readyAlertVibrate = false;
  settings.userScale = 1.1;
  dialogs->chosenPath = path("till-3");
  const auto written = test_support::finishTask(io.exportToFile(settings));
  ASSERT_EQ(written, path("till-3.json"));
  EXPECT_EQ(dialogs->openings(),
            std::vector<std::string>{"save Sozlamalarni saqlash ravelt-pos-sozlamalari.json json"});

  const std::string text = read(*written);
  // The ordered parser keeps the members in file order; the plain one would sort them and hide a
  // wrong order.
  const auto file = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (const auto& [key, value] : file.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"raveltPosConfig", "version", "exportedAt", "settings"}));
  EXPECT_EQ(file["raveltPosConfig"], true);
  EXPECT_EQ(file["version"], 1);
  EXPECT_EQ(file["exportedAt"], "2026-12-28T09:05:07.042");
  // Pins the number of exported settings, so a setting added to or dropped from the file has to
  // change this count too.
  EXPECT_EQ(file["settings"].size(), 124u);
  // Dumping the parsed file again must give the same bytes, which also rules out a trailing
  // newline.
  EXPECT_EQ(text, file.dump(2)) << "two spaces per level";

  dialogs->chosenPath = written;
  const auto imported = test_support::finishTask(io.importFromFile());
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->toJson(), settings.toJson());
  EXPECT_EQ(dialogs->openings().back(), "open Sozlamalar faylini tanlang json");
}

// Only the end of the name counts: "till.json.bak" contains .json but ends in .bak, so it gets the
// extension, while "X.JSON" keeps its capitals.
TEST_F(SettingsFile, TheJsonExtensionIsAddedOnlyWhenMissingInAnyCase) {
  for (const auto& [chosen, used] : std::vector<std::pair<std::string, std::string>>{
           {"till", "till.json"}, {"X.JSON", "X.JSON"}, {"till.json.bak", "till.json.bak.json"}}) {
    SCOPED_TRACE(chosen);
    dialogs->chosenPath = path(chosen);
    EXPECT_EQ(test_support::finishTask(io.exportToFile(PosSettings())), path(used));
    EXPECT_TRUE(std::filesystem::exists(dir.file(used)));
  }
}

TEST_F(SettingsFile, ACancelledDialogWritesAndReadsNothing) {
  // An empty path is how the fake dialog cancels. Both calls then give nullopt instead of
  // throwing, and the two openings prove that each dialog was really asked for.
  dialogs->chosenPath.reset();
  EXPECT_EQ(test_support::finishTask(io.exportToFile(PosSettings())), std::nullopt);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  EXPECT_EQ(test_support::finishTask(io.importFromFile()), std::nullopt);
  EXPECT_EQ(dialogs->openings().size(), 2u);
}

TEST_F(SettingsFile, AnExportThatCannotBeWrittenFailsToItsCaller) {
  // A file where the folder should be: this stops root too.
  std::ofstream(dir.file("folder")) << "x";
  dialogs->chosenPath = path("folder/settings.json");
  EXPECT_THROW(test_support::finishTask(io.exportToFile(PosSettings())), std::runtime_error);
}

TEST_F(SettingsFile, FilesThatAreNotSettingsFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;  // empty: the decoder's own
  };
  // In the first case the byte C3 announces a two-byte character, but 28 cannot continue one. The
  // marker cases show that only a JSON true is accepted, neither the text "true" nor the number 1.
  const std::vector<Case> formatErrors{
      {"invalid UTF-8", "{\"raveltPosConfig\": true, \"settings\": {\"x\": \"\xC3\x28\"}}", ""},
      {"malformed JSON", "{\"raveltPosConfig\": true,", ""},
      {"an array", "[1, 2]", PosSettingsIo::kNotAnObject},
      {"no marker", R"({"settings": {}})", PosSettingsIo::kNotASettingsFile},
      {"the marker as text", R"({"raveltPosConfig": "true", "settings": {}})",
       PosSettingsIo::kNotASettingsFile},
      {"the marker as 1", R"({"raveltPosConfig": 1, "settings": {}})",
       PosSettingsIo::kNotASettingsFile},
      {"settings null", R"({"raveltPosConfig": true, "settings": null})",
       PosSettingsIo::kBadSettings},
      {"settings an array", R"({"raveltPosConfig": true, "settings": []})",
       PosSettingsIo::kBadSettings},
  };
  for (const Case& c : formatErrors) {
    SCOPED_TRACE(c.name);
    dialogs->chosenPath = write(c.bytes);
    // Caught by hand because the message is checked as well as the type. An import that succeeds
    // reaches ADD_FAILURE, and an exception of another type fails the test by leaving it.
    try {
      (void)test_support::finishTask(io.importFromFile());
      ADD_FAILURE() << "imported";
    } catch (const SettingsFileFormatError& e) {
      if (!c.message.empty()) {
        EXPECT_EQ(std::string(e.what()), c.message);
      }
    }
  }

  // The marker and the settings object are valid here, so the refusal comes from reading the
  // record and has a different error type.
  dialogs->chosenPath = write(
      R"({"raveltPosConfig": true, "settings": {"userScale": 1.0, "readyAlertVibrate": "yes"}})");
  EXPECT_THROW(test_support::finishTask(io.importFromFile()), core::RecordReadError)
      << "a key of the wrong type is the record reader's error";
}

// The version is neither required nor compared: a file without one and a file with 7 both import,
// and keys missing from the settings take their defaults.
TEST_F(SettingsFile, AnyVersionAndAnEmptySettingsObjectImport) {
  for (const std::string bytes : {R"({"raveltPosConfig": true, "settings": {}})",
                                  R"({"raveltPosConfig": true, "version": 7, "settings": {}})"}) {
    SCOPED_TRACE(bytes);
    dialogs->chosenPath = write(bytes);
    const auto imported = test_support::finishTask(io.importFromFile());
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->toJson(), PosSettings().toJson());
  }
}

}  // namespace
}  // namespace cashier
