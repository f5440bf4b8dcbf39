/*
 * Checks the preferences together with the file behind them, mostly by comparing the file's exact
 * bytes after a save. Tests put a file in place, open preferences over it, change them and wait
 * for the answer through saved(). A further open() reads the file anew and so plays the part of a
 * restart. Log lines are captured where a failure or a damaged file must be reported, or where
 * silence is expected. The last test needs a process it can kill, so it runs the writer as a
 * child.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QProcess>
#include <QStringList>
#include <nlohmann/json.hpp>

#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/tests/prefs_test_values.h"
#include "core/utils/json_parse.h"
#include "core/utils/logger.h"
#include "test_support/temp_dir.h"

namespace cashier {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // The stream is a temporary and closes at the end of the statement, so the bytes can be read
  // back right away.
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& file) {
  // A missing file reads as an empty text too.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Blocks until the save has answered, so a look at the file afterwards sees its outcome.
bool saved(QFuture<bool> future) {
  future.waitForFinished();
  return future.result();
}

constexpr std::string_view kLogger = "crash_safe_prefs_store";

class PrefsStoreTest : public ::testing::Test {
 protected:
  // Must stay first: members are initialized in order of declaration, and folder is made from this
  // path, file from folder.
  test_support::TempDir dir;
  // One level below the temporary folder, so that the first save has a folder to make.
  const fs::path folder = dir.path() / "support";
  const fs::path file = folder / "shared_preferences.json";

  // Makes a new store each time, so nothing is carried over from earlier preferences except
  // through the file.
  std::unique_ptr<Preferences> open() {
    return std::make_unique<Preferences>(
        std::make_shared<CrashSafePrefsStore>([f = folder] { return f; }));
  }
};

TEST_F(PrefsStoreTest, TheFirstStoredValueMakesTheFolderAndAFileOfOneMember) {
  auto prefs = open();
  EXPECT_FALSE(prefs->containsKey("cashier.locale"));
  EXPECT_FALSE(fs::exists(folder)) << "reading makes nothing";
  EXPECT_TRUE(saved(prefs->setString("cashier.locale", "uz")));
  EXPECT_EQ(readFile(file), R"({"till.cashier.locale":"uz"})");
  // A second store finds the value, so it came from the disk and not from the memory of the first.
  EXPECT_EQ(open()->getString("cashier.locale"), "uz");
}

TEST_F(PrefsStoreTest, EverySaveKeepsForeignMembersAndOtherKindsAndIgnoresALeftoverTemporary) {
  // The number has the till's prefix but no getter that returns it; it must survive the saves just
  // as the foreign member does.
  const std::string stored = R"({"other.key":1,"till.flag":true,"till.count":5,"till.s":"a"})";
  writeFile(file, stored);
  // Cut off in the middle: if it were read in place of the file, "s" would not come back as "a".
  writeFile(file.string() + ".tmp", R"({"till.s":"from an interrupted save)");
  auto prefs = open();
  EXPECT_EQ(prefs->getBool("flag"), true);
  EXPECT_EQ(prefs->getString("s"), "a");
  EXPECT_FALSE(prefs->containsKey("other.key"));
  EXPECT_FALSE(prefs->containsKey("till.s")) << "keys are read without the prefix";
  EXPECT_EQ(prefs->getString("count"), std::nullopt) << "a number is neither text nor flag";

  // Changes no member but still saves, which is enough to clear the leftover temporary file.
  EXPECT_TRUE(saved(prefs->remove("never.stored")));
  EXPECT_EQ(readFile(file), stored) << "removing an absent key rewrites the same members";
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));

  EXPECT_TRUE(saved(prefs->setBool("flag", false)));
  EXPECT_TRUE(saved(prefs->remove("s")));
  // A changed member keeps its place among the others.
  EXPECT_EQ(readFile(file), R"({"other.key":1,"till.flag":false,"till.count":5})");
}

// The outbox hands its queue over as the JSON string the file holds; the
// store keeps no decoded copy of it, so each reader decodes it.
TEST_F(PrefsStoreTest, AValueGivenAsItsJsonTextIsWrittenAsItIsAndReadsBackAsTheValue) {
  auto store = std::make_shared<CrashSafePrefsStore>([f = folder] { return f; });
  Preferences prefs(store);
  ASSERT_TRUE(saved(prefs.setString("a", "1")));
  // JSON has to escape the quotes, the backslash, the line feed and the control character, so
  // value and text differ, and a decoding left out or done twice would show.
  const std::string value = "\xd0\x9e\xd1\x88 \"x\" \\ \n\x01";
  const std::string text = nlohmann::ordered_json(value).dump();
  ASSERT_TRUE(saved(prefs.setString("queue", std::make_shared<const std::string>(text))));
  // A save after the encoded one has to write the queue's text again, unchanged and between its
  // neighbours.
  ASSERT_TRUE(saved(prefs.setString("z", "2")));
  EXPECT_EQ(readFile(file), R"({"till.a":"1","till.queue":)" + text + R"(,"till.z":"2"})");
  EXPECT_EQ(prefs.getString("queue"), value) << "read in the run that set it";
  EXPECT_EQ(Preferences(store).getString("queue"), value) << "read by another reader of the store";
  EXPECT_EQ(open()->getString("queue"), value) << "read after a restart";

  // A plain value must displace the encoded text in the file and for other readers, or the old
  // queue would come back.
  ASSERT_TRUE(saved(prefs.setString("queue", "plain")));
  EXPECT_EQ(readFile(file), R"({"till.a":"1","till.queue":"plain","till.z":"2"})");
  EXPECT_EQ(Preferences(store).getString("queue"), "plain");
  ASSERT_TRUE(saved(prefs.setString("queue", std::make_shared<const std::string>(text))));
  ASSERT_TRUE(saved(prefs.remove("queue")));
  EXPECT_FALSE(prefs.containsKey("queue"));
  EXPECT_FALSE(Preferences(store).containsKey("queue"));
  EXPECT_EQ(readFile(file), R"({"till.a":"1","till.z":"2"})");
}

struct DamagedFile {
  const char* name;
  std::string bytes;
  const char* severe;  // the start of the SEVERE line, or none
};

std::string junk(size_t size) {
  // The fixed seed gives the same bytes at every run.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  std::generate(bytes.begin(), bytes.end(), [&] { return static_cast<char>(random()); });
  bytes[0] = '\x9c';  // not the start of any JSON value
  return bytes;
}

TEST_F(PrefsStoreTest, AnUnreadableFileIsSetAsideAndTheRunStartsClean) {
  const char* kCorrupt =
      "prefs file is corrupt (likely an interrupted write before crash-safe writes shipped) — "
      "quarantining and starting clean: ";
  // The file of length zero is the only one that passes without a report. Whole JSON of the wrong
  // kind is reported with the kind found, and bytes that do not parse with the kCorrupt line.
  const std::vector<DamagedFile> cases{
      {"length zero", "", nullptr},
      {"an array", "[]", "prefs file holds array, not an object — quarantining and starting clean"},
      {"a text", R"("till.a")", "prefs file holds string, not an object"},
      {"cut off inside an object", R"({"till.a":"one","till.b":)", kCorrupt},
      {"cut off inside a long text", R"({"till.a":")" + std::string(1 << 20, 'x'), kCorrupt},
      {"blanks only", " \n\t ", kCorrupt},
      {"invalid UTF-8", "{\"till.a\":\"\xff\xfe\"}", kCorrupt},
      {"10 MB of junk", junk(10 << 20), kCorrupt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes the .corrupt file of the case before, which would push this one to .corrupt.1.
    fs::remove_all(folder);
    writeFile(file, c.bytes);
    // Has to exist before open(), since the file is read and reported there.
    core::ScopedLogCapture log;
    auto prefs = open();
    EXPECT_FALSE(prefs->containsKey("a"));
    if (c.severe == nullptr) {
      EXPECT_TRUE(log.records().empty());
      EXPECT_EQ(readFile(file), c.bytes) << "an empty file is left alone";
      EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    } else {
      EXPECT_EQ(log.count(core::LogLevel::severe, kLogger, c.severe), 1U);
      EXPECT_FALSE(fs::exists(file));
      EXPECT_EQ(readFile(file.string() + ".corrupt"), c.bytes);
      // The message must stay short even for 10 MB of junk or a text of 1 MB, not carry the file's
      // contents into the log.
      for (const auto& r : log.records()) EXPECT_LT(r.message.size(), 1000U) << r.message;
    }
    EXPECT_TRUE(saved(prefs->setString("a", "fresh")));
    EXPECT_EQ(readFile(file), R"({"till.a":"fresh"})");
  }
}

TEST_F(PrefsStoreTest, ALaterQuarantineKeepsTheEarlierFiles) {
  // Each open() moves the file away, so the name is free for the next one and the numbers count
  // up.
  for (const std::string bytes : {"[1]", "[2]", "[3]"}) {
    writeFile(file, bytes);
    open();
  }
  EXPECT_EQ(readFile(file.string() + ".corrupt"), "[1]");
  EXPECT_EQ(readFile(file.string() + ".corrupt.1"), "[2]");
  EXPECT_EQ(readFile(file.string() + ".corrupt.2"), "[3]");
}

TEST_F(PrefsStoreTest, AFailedSaveAnswersFalseAndKeepsTheValueForTheRunOnly) {
  auto prefs = open();
  ASSERT_TRUE(saved(prefs->setString("a", "old")));
  // A folder in the temporary file's place: the tests may run as root, for
  // whom a read-only folder is no obstacle.
  fs::create_directory(file.string() + ".tmp");
  core::ScopedLogCapture log;
  EXPECT_FALSE(saved(prefs->setString("a", "new")));
  EXPECT_EQ(log.count(core::LogLevel::warning, kLogger, "error saving preferences to disk: "), 1U);
  // The change holds in memory although its save failed.
  EXPECT_EQ(prefs->getString("a"), "new");
  EXPECT_EQ(open()->getString("a"), "old") << "a restart finds the file as it was";

  fs::remove(file.string() + ".tmp");
  EXPECT_TRUE(saved(prefs->setString("b", "later")));
  EXPECT_EQ(readFile(file), R"({"till.a":"new","till.b":"later"})")
      << "the next save carries the change that failed to reach the disk";
}

TEST_F(PrefsStoreTest, WithoutASupportFolderNothingIsReadAndSavesFail) {
  // A missing folder is no error for the constructor, which starts empty; only the save reports
  // it.
  Preferences prefs(std::make_shared<CrashSafePrefsStore>([] { return std::nullopt; }));
  core::ScopedLogCapture log;
  EXPECT_FALSE(saved(prefs.setString("a", "x")));
  EXPECT_EQ(prefs.getString("a"), "x");
  EXPECT_EQ(
      log.count(core::LogLevel::warning, kLogger, "unable to determine where to write preferences"),
      1U);
}

TEST_F(PrefsStoreTest, AFileThatCannotBeReadFailsObtainingThePreferences) {
  fs::create_directories(file);  // opens, but cannot be read
  // Unlike damaged bytes this must throw: what is stored may be whole, and after a clean start the
  // next save would replace it.
  EXPECT_THROW(open(), std::system_error);
  EXPECT_TRUE(fs::is_directory(file)) << "nothing is quarantined";
}

TEST_F(PrefsStoreTest, SavesFinishInCallOrderEachWithItsOwnAnswer) {
  // The constructor's read makes look-up 1, so save i makes look-up i + 2, and number 27 belongs
  // to save 25.
  int lookups = 0;
  auto store = std::make_shared<CrashSafePrefsStore>([&]() -> std::optional<fs::path> {
    // The folder look-up runs at each call; one of them finds nothing.
    if (++lookups == 27) return std::nullopt;
    return folder;
  });
  Preferences prefs(store);
  // A Sync continuation runs on the thread that finishes the save, or on this one if the save is
  // already done, so the list needs a lock.
  std::mutex mutex;
  std::vector<int> finished;
  std::vector<QFuture<bool>> saves;
  for (int i = 0; i < 50; ++i) {
    saves.push_back(prefs.setString("n", std::to_string(i)));
    saves.back().then(QtFuture::Launch::Sync, [&, i](bool) {
      const std::lock_guard lock(mutex);
      finished.push_back(i);
    });
  }
  for (int i = 0; i < 50; ++i) EXPECT_EQ(saved(saves[i]), i != 25) << i;
  store->waitForSaves();  // the continuations run just after each save reports
  std::vector<int> inOrder(50);
  std::iota(inOrder.begin(), inOrder.end(), 0);
  const std::lock_guard lock(mutex);
  EXPECT_EQ(finished, inOrder);
  EXPECT_EQ(readFile(file), R"({"till.n":"49"})");
}

// A child stores one value in a loop and is killed at random moments: whatever
// the moment, the file is one whole object holding one of the stored values.
TEST_F(PrefsStoreTest, AKilledWriterNeverLeavesATornFile) {
  // The seed is new at each run; the trace shows it, so the waits of a failed run can be repeated.
  std::random_device seed;
  const unsigned s = seed();
  SCOPED_TRACE("seed " + std::to_string(s));
  std::mt19937 random(s);
  std::uniform_int_distribution<int> waitMs(0, 150);
  const std::string prefix = "value-";
  // The runs share one folder, so a later child starts over whatever the last kill left there.
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    QProcess child;
    // The 10000 rounds are meant to outlast the longest wait of 150 ms; the check for CrashExit
    // fails the test when they do not.
    child.start(QStringLiteral(PREFS_WRITER_CHILD),
                {QString::fromStdString(folder.string()), QStringLiteral("10000")});
    // The child prints only after its first save, so from here on there is a file to read.
    ASSERT_TRUE(child.waitForReadyRead(10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(random)));
    child.kill();  // SIGKILL
    ASSERT_TRUE(child.waitForFinished(10000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child ended before it was killed";

    const auto decoded = core::parseOrderedJsonOrDiscarded(readFile(file));
    ASSERT_TRUE(decoded.is_object()) << "a torn file";
    ASSERT_EQ(decoded.size(), 1U);
    const auto value = decoded.at("till." + std::string(prefs_test::kTornKey)).get<std::string>();
    // From "17xxx" stoi takes 17 and stops at the first x; the whole value is then compared with
    // tornValue(17).
    const int i = std::stoi(value.substr(prefix.size()));
    EXPECT_EQ(value, prefs_test::tornValue(i));

    core::ScopedLogCapture log;
    EXPECT_EQ(open()->getString(prefs_test::kTornKey), value)
        << "a leftover temporary file changes nothing";
    EXPECT_TRUE(log.records().empty());
  }
}

}  // namespace
}  // namespace cashier
