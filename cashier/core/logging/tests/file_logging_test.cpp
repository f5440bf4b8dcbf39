// The log files on virtual time, in a temporary folder: what is written where,
// the folding of repeats, the day sweep and the start-up installation.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QSysInfo>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/logging/device_context.h"
#include "cashier/core/logging/file_logging.h"
#include "cashier/core/logging/log_file_writer.h"
#include "cashier/core/logging/logging_navigator_observer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

namespace fs = std::filesystem;
using core::DateTime;
using core::LogLevel;

// A file that cannot be opened reads as an empty text, so a missing log shows up as a failed
// comparison and not as an exception.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The logger name is fixed, so within these tests the repeat key varies only by level and message.
core::LogRecord record(LogLevel level, std::string message, DateTime time, std::string error = {},
                       std::string stack = {}) {
  return {level, "cashier.print", std::move(message), time, std::move(error), std::move(stack)};
}

const DateTime kTwoPm = DateTime::local(2025, 5, 3, 14, 0, 0);
const std::string kHeader = "=== header ===";

// The writer is never started here, so records reach it only by direct calls and the times passed
// in decide everything. Members are destroyed in reverse order, which closes the file before its
// temporary folder goes.
class LogFiles : public ::testing::Test {
 protected:
  // Writes at `time`, stamping the record with it as the root logger would.
  void write(LogLevel level, const std::string& message, DateTime time) {
    writer.writeRecordAt(record(level, message, time), time);
  }
  std::string hourFile(const char* day, const char* hour) const {
    return readFile(logs / day / (std::string(hour) + ".txt"));
  }

  test_support::TempDir dir;
  const fs::path logs = dir.path() / "logs";
  test_support::FakeClock clock{kTwoPm};
  LogFileWriter writer{logs, kHeader, clock};
};

TEST_F(LogFiles, AWarningEveryMinuteIsWrittenOncePerTenMinutesWithTheCountOfItsRepeats) {
  // Twenty-one warnings come in. Minutes 0, 10 and 20 are written, and the nine between each pair
  // are counted, so the first line carries no count and the other two say 9.
  for (int minute = 0; minute <= 20; ++minute) {
    write(LogLevel::warning, "printer offline", kTwoPm.add(std::chrono::minutes(minute)));
  }
  EXPECT_EQ(hourFile("2025-05-03", "14"),
            kHeader + "\n" +
                "[2025-05-03T14:00:00.000] WARNING cashier.print: printer offline\n"
                "[2025-05-03T14:10:00.000] WARNING cashier.print: printer offline\n"
                "    (oldingi 10 daqiqada yana 9 marta takrorlandi)\n"
                "[2025-05-03T14:20:00.000] WARNING cashier.print: printer offline\n"
                "    (oldingi 10 daqiqada yana 9 marta takrorlandi)\n");
}

TEST_F(LogFiles, OnlyWarningsAndWorseAreFoldedEachLevelOnItsOwnInAMapOfFiveHundredKeys) {
  struct Case {
    const char* name;
    std::vector<std::pair<LogLevel, std::string>> records;  // a minute apart
    size_t written;
  };
  std::vector<std::pair<LogLevel, std::string>> fullMap;
  // The bound is inclusive: keys 0 to 500 make 501, one more than the map holds.
  for (int key = 0; key <= 500; ++key) fullMap.emplace_back(LogLevel::warning, std::to_string(key));
  // Key 1 is still held and folded; key 0 went when the 501st came, and
  // taking it back drops key 1.
  fullMap.insert(fullMap.end(),
                 {{LogLevel::warning, "1"}, {LogLevel::warning, "0"}, {LogLevel::warning, "1"}});
  // In the second case the first WARNING, the first SEVERE and the SHOUT are written and the two
  // repeats folded, which gives 3. In the last, 501 first copies are written, the repeated "1" is
  // folded, and "0" and then "1" are written again, which gives 503.
  const std::vector<Case> cases{
      {"INFO is written every time",
       {{LogLevel::info, "x"}, {LogLevel::info, "x"}, {LogLevel::info, "x"}},
       3},
      {"WARNING and SEVERE count apart",
       {{LogLevel::warning, "x"},
        {LogLevel::severe, "x"},
        {LogLevel::warning, "x"},
        {LogLevel::severe, "x"},
        {LogLevel::shout, "x"}},
       3},
      {"the 501st key drops the first", fullMap, 503},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir folder;
    // An empty header writes no line, so the line feeds in the file count the records alone. A
    // fresh folder and writer keep one case's repeats out of the next.
    LogFileWriter fresh(folder.path(), {}, clock);
    // All within the ten minutes, in one hour file.
    DateTime time = kTwoPm;
    for (const auto& [level, message] : c.records) {
      fresh.writeRecordAt(record(level, message, time), time);
      // The longest case has 504 records and spans about half a second, so no window runs out and
      // no count line is added.
      time = time.add(1ms);
    }
    const std::string text = readFile(fresh.fileFor(kTwoPm));
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), c.written);
  }
}

TEST_F(LogFiles, EntriesCarryTheirErrorAndStackOnLinesOfTheirOwn) {
  struct Case {
    core::LogRecord record;
    std::string entry;
  };
  // Not a whole number of milliseconds, so this entry must show six digits where the others show
  // three.
  const DateTime micros = kTwoPm.add(std::chrono::microseconds(123456));
  const std::vector<Case> cases{
      {record(LogLevel::info, "started", kTwoPm),
       "[2025-05-03T14:00:00.000] INFO cashier.print: started"},
      {record(LogLevel::severe, "print failed", kTwoPm, "paper out"),
       "[2025-05-03T14:00:00.000] SEVERE cashier.print: print failed\n    ERROR: paper out"},
      {record(LogLevel::severe, "print failed", micros, "paper out", "#0 print()"),
       "[2025-05-03T14:00:00.123456] SEVERE cashier.print: print failed\n    ERROR: paper out\n"
       "    STACK: #0 print()"},
      {record(LogLevel::info, "utc record", kTwoPm.toUtc()),
       "[2025-05-03T14:00:00.000] INFO cashier.print: utc record"},
  };
  for (const Case& c : cases) EXPECT_EQ(LogFileWriter::format(c.record), c.entry);
}

TEST_F(LogFiles, EachLocalDayAndHourHasItsFileAndANewDaySweepsTheOldOnes) {
  // The first write makes its day folder and sweeps with a cutoff of 3 April, which this folder
  // just meets. The first write of 4 May moves the cutoff to 4 April, and the folder goes.
  fs::create_directories(logs / "2025-04-03");  // 31 days before the second day
  // Two milliseconds separate the two records, yet the folder, the hour file and the header all
  // change between them.
  write(LogLevel::info, "before midnight", DateTime::local(2025, 5, 3, 23, 59, 59, 999));
  EXPECT_TRUE(fs::exists(logs / "2025-04-03")) << "within 30 days of the first day";
  write(LogLevel::info, "after midnight", DateTime::local(2025, 5, 4, 0, 0, 0, 1));
  EXPECT_FALSE(fs::exists(logs / "2025-04-03"));

  EXPECT_EQ(hourFile("2025-05-03", "23"),
            kHeader + "\n[2025-05-03T23:59:59.999] INFO cashier.print: before midnight\n");
  EXPECT_EQ(hourFile("2025-05-04", "00"),
            kHeader + "\n[2025-05-04T00:00:00.001] INFO cashier.print: after midnight\n");
}

TEST_F(LogFiles, ARestartWithinTheHourAppendsWithoutASecondHeader) {
  write(LogLevel::info, "first run", kTwoPm.add(5min));
  {
    // The fixture's writer still has the file open. The second one finds it existing, so it leaves
    // its own header out and appends after the first run's line.
    LogFileWriter restarted(logs, "=== second header ===", clock);
    restarted.writeRecordAt(record(LogLevel::info, "second run", kTwoPm.add(30min)),
                            kTwoPm.add(30min));
  }
  EXPECT_EQ(hourFile("2025-05-03", "14"), kHeader +
                                              "\n[2025-05-03T14:05:00.000] INFO cashier.print: "
                                              "first run\n"
                                              "[2025-05-03T14:30:00.000] INFO cashier.print: "
                                              "second run\n");
}

TEST_F(LogFiles, AFileDeletedUnderTheWriterComesBackWithItsHeaderAtTheNextCheck) {
  write(LogLevel::info, "one", kTwoPm);
  // Only the name goes: the writer's descriptor still points to the removed file, so writing to it
  // goes on succeeding and raises no error.
  fs::remove(writer.fileFor(kTwoPm));
  write(LogLevel::info, "two", kTwoPm.add(9s));  // through the old handle, into the void
  // The last check was at 14:00:00. Nine seconds are too few for another; at ten the writer finds
  // the file gone, closes the old handle and makes a new file. "two" is therefore missing from the
  // expected text.
  write(LogLevel::info, "three", kTwoPm.add(10s));
  EXPECT_EQ(hourFile("2025-05-03", "14"),
            kHeader + "\n[2025-05-03T14:00:10.000] INFO cashier.print: three\n");
}

TEST_F(LogFiles, AFolderThatCannotBeMadeDropsTheLineAndTheNextRecordTriesAgain) {
  { std::ofstream(logs) << "a file where the folder should be"; }
  // Making the day folder throws because its parent is a plain file. The writer swallows that and
  // holds no descriptor afterwards, so the next record opens afresh without waiting for the
  // ten-second check.
  write(LogLevel::info, "lost", kTwoPm);
  fs::remove(logs);
  write(LogLevel::info, "kept", kTwoPm.add(1s));
  EXPECT_EQ(hourFile("2025-05-03", "14"),
            kHeader + "\n[2025-05-03T14:00:01.000] INFO cashier.print: kept\n");
}

TEST(LogSweep, DeletesOnlyDayFoldersOlderThanThirtyDays) {
  struct Case {
    DateTime now;
    std::set<std::string> kept;
  };
  const std::vector<std::string> names{"2025-05-31", "2025-05-30", "archive", "2025-5-3",
                                       "2025-13-40"};
  // On 30 June the cutoff is 31 May, so that folder stays and 30 May goes. On 11 March 2026 it is
  // 9 February, the very day "2025-13-40" stands for; one hour later a new day has begun and that
  // folder goes too.
  const std::vector<Case> cases{
      {DateTime::local(2025, 6, 30, 18, 0, 0),
       {"2025-05-31", "archive", "2025-5-3", "2025-13-40", "2025-01-01.txt"}},
      // "2025-13-40" is 9 February 2026 by the calendar.
      {DateTime::local(2026, 3, 11, 23, 0, 0),
       {"2025-13-40", "archive", "2025-5-3", "2025-01-01.txt"}},
      {DateTime::local(2026, 3, 12, 0, 0, 0), {"archive", "2025-5-3", "2025-01-01.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now.toIso8601());
    test_support::TempDir folder;
    // The inner folder makes each one non-empty, so deleting it has to work recursively.
    for (const auto& name : names) fs::create_directories(folder.path() / name / "sub");
    std::ofstream(folder.path() / "2025-01-01.txt") << "a file is never a day";
    QCoro::waitFor(cleanupOldLogs(folder.path(), c.now));
    std::set<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      kept.insert(entry.path().filename().string());
    }
    EXPECT_EQ(kept, c.kept);
  }
}

TEST(LogHeader, NamesTheVersionTheSystemAndTheBootTime) {
  // Built from the same Qt calls as the header, so the test holds on whatever kernel it runs on.
  const std::string system =
      QSysInfo::kernelType().toStdString() + " (" + QSysInfo::kernelVersion().toStdString() + ")";
  EXPECT_EQ(bootLogHeader("1.103.13", kTwoPm), "=== ravelt-cashier v1.103.13 \u00b7 " + system +
                                                   " \u00b7 boot 2025-05-03T14:00:00.000 ===");
  EXPECT_EQ(bootLogHeader("", kTwoPm), "=== ravelt-cashier vdev \u00b7 " + system +
                                           " \u00b7 boot 2025-05-03T14:00:00.000 ===");
}

TEST(DeviceLine, TellsTheScreenAndFallsBackToUnknown) {
  struct Case {
    double width, height, ratio;
    std::string text;
  };
  // 100.5 and 99.5 show halves rounding away from zero, to 101 and 100. The square screen shows
  // that equal sides are landscape.
  const std::vector<Case> screens{
      {1920 / 1.5, 1080 / 1.5, 1.5, "screen=1280x720 dpr=1.5 orient=landscape"},
      {1080, 1920, 1.0, "screen=1080x1920 dpr=1.0 orient=portrait"},
      {100.5, 99.5, 2.0, "screen=101x100 dpr=2.0 orient=landscape"},
      {800, 800, 1.25, "screen=800x800 dpr=1.2 orient=landscape"},
  };
  for (const Case& c : screens) EXPECT_EQ(formatScreen(c.width, c.height, c.ratio), c.text);

  // Must come before the widget is shown: the application has no top-level window yet.
  EXPECT_EQ(screenSnapshotLine(), "screen=unknown");
  QWidget window;
  window.resize(640, 480);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(screenSnapshotLine(), "screen=640x480 dpr=1.0 orient=landscape");

  // from() takes its values as arguments, so the device texts are the same on every machine; only
  // the screen part comes from the window shown above.
  const auto read =
      DeviceContext::from(DeviceContext::SystemInfo{"Debian 12", "linux", "6.1.0"},
                          DeviceContext::PackageInfo{"1.103.13", "7"}, "linux", "6.1.0");
  EXPECT_EQ(read.bootHeader(),
            "DEVICE model=Debian 12 brand=linux os=Debian 12 (build 6.1.0) app=1.103.13+7 "
            "screen=640x480 dpr=1.0 orient=landscape");
  // Without system information the os still tells the kernel, while model and brand have nothing
  // to fall back on.
  const auto unread = DeviceContext::from(std::nullopt, std::nullopt, "linux", "6.1.0");
  EXPECT_EQ(unread.model, "unknown");
  EXPECT_EQ(unread.brand, "unknown");
  EXPECT_EQ(unread.os, "linux 6.1.0");
  EXPECT_EQ(unread.app, "unknown");
}

TEST(NavigationLog, TellsPushesPopsAndReplacementsByRouteName) {
  test_support::FakeClock clock;
  Navigator navigator(std::make_shared<FakeTimerFactory>(clock));
  LoggingNavigatorObserver observer;
  navigator.addObserver(&observer);
  // Made before the first push so that no route change is missed.
  core::ScopedLogCapture logs;

  spawn(navigator.push(pageRoute(new QWidget, QStringLiteral("home"))));
  spawn(navigator.push(dialogRoute(new QWidget, {.name = QStringLiteral("payment")})));
  navigator.pop();
  spawn(navigator.pushReplacement(pageRoute(new QWidget, QStringLiteral("terminal"))));
  auto nameless = pageRoute(new QWidget);
  const std::string className = nameless->metaObject()->className();
  // The class name and the address are taken first, because the push moves ownership of the route
  // to the navigator.
  Route* pushed = nameless.get();
  spawn(navigator.push(std::move(nameless)));
  // Expected to leave no line: the list below ends with the push of this route.
  navigator.removeRoute(pushed);

  std::vector<std::string> lines;
  for (const auto& r : logs.records()) {
    // Other loggers may write during these steps, so only the observer's own records are compared.
    if (r.loggerName == "cashier.nav" && r.level == LogLevel::info) lines.push_back(r.message);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"push home", "push payment", "pop payment -> home",
                                             "replace home -> terminal", "push " + className}));
  // The observer is declared after the navigator and so destroyed before it; without this call the
  // navigator would be left with a dangling pointer.
  navigator.removeObserver(&observer);
}

class FileLoggingInstall : public ::testing::Test {
 protected:
  // The installed writer outlives a test unless it is taken out here. TearDown runs before the
  // members are destroyed, and the writer refers to the fixture's clock and writes into its
  // folder. The application version is shared by the process as well.
  void TearDown() override {
    uninstallFileLogging();
    QCoreApplication::setApplicationVersion({});
  }

  test_support::TempDir support;
  test_support::FakeClock clock{kTwoPm.add(5min)};
  core::ScopedLogCapture log;
};

class FileLoggingUnavailable : public test_support::FineLogs {
 protected:
  // The writer goes first here too, while the clock and folder of this fixture still exist.
  void TearDown() override {
    uninstallFileLogging();
    FineLogs::TearDown();
  }

  test_support::TempDir support;
  test_support::FakeClock clock;
};

TEST_F(FileLoggingInstall, StartsTheWriterWithTheBuildInItsHeaderAndLogsTheDeviceLine) {
  QCoreApplication::setApplicationVersion(QStringLiteral("1.103.13"));
  // Older than the cutoff of 3 April that the clock gives, so installing must delete it.
  fs::create_directories(support.path() / "logs" / "2025-03-01");
  QCoro::waitFor(installFileLogging(support.path(), clock));
  ASSERT_EQ(logsFolderPath(), support.path() / "logs");
  EXPECT_FALSE(fs::exists(support.path() / "logs" / "2025-03-01"));

  // The virtual clock moves on by one second, and the entry must show 14:05:01: the handler
  // replaces the record's own time with that of the writer's clock.
  clock.advance(1s);
  core::Logger::get("cashier.print").info("through the root logger");
  const std::string text = readFile(support.path() / "logs" / "2025-05-03" / "14.txt");
  // The "+1" is the build number that the device context joins to the version, so this header
  // proves that the second one was set before the file was made. The boot time is still 14:05:00,
  // as the clock stood still during installation.
  const std::string header = bootLogHeader("1.103.13+1", kTwoPm.add(5min));
  // The extra character takes in the line feed that ends the header.
  EXPECT_EQ(text.substr(0, header.size() + 1), header + "\n") << text;
  EXPECT_NE(text.find("] INFO cashier.device: DEVICE model="), std::string::npos) << text;
  EXPECT_NE(text.find("app=1.103.13+1 screen="), std::string::npos) << text;
  EXPECT_NE(text.find("[2025-05-03T14:05:01.000] INFO cashier.print: through the root logger\n"),
            std::string::npos)
      << text;
}

TEST_F(FileLoggingUnavailable, TheTillGoesOnWithoutFilesOrAPath) {
  { std::ofstream(support.path() / "blocked") << "a file where the folder should be"; }
  // "logs" would have to be made beneath a plain file, so create_directories throws before the
  // folder is published. That leaves the path empty and yields exactly one FINE record.
  QCoro::waitFor(installFileLogging(support.path() / "blocked", clock));
  EXPECT_EQ(logsFolderPath(), std::nullopt);
  EXPECT_EQ(log.count(LogLevel::fine, "cashier.logging", "file logging init skipped: "), 1u);

  // Opening the folder then does nothing at all.
  EXPECT_TRUE(QCoro::waitFor([]() -> QCoro::Task<bool> {
    co_await openLogsFolder();
    co_return true;
  }()));
}

// Takes the URLs that the system would open.
class Explorer : public QObject {
  Q_OBJECT

 public:
  std::vector<QUrl> opened;

 public slots:
  // Qt calls this slot by the name given to setUrlHandler, so renaming it means changing that
  // string as well.
  void open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(FileLoggingInstall, TheFolderOpensInTheExplorerAndAFailureReachesTheErrorBoundary) {
  QCoro::waitFor(installFileLogging(support.path(), clock));
  {
    Explorer explorer;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &explorer, "open");
    QCoro::waitFor(openLogsFolder());
    // Undone before the explorer goes out of scope, and so that the next opening meets the
    // platform's own handling.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(explorer.opened.size(), 1u);
    EXPECT_EQ(explorer.opened[0].toLocalFile().toStdString(), (support.path() / "logs").string());
  }
  // The offscreen platform opens nothing.
  spawn(openLogsFolder());
  // spawn() leaves nobody to catch the exception, so the error boundary logs it as SEVERE; only
  // the start of the message is compared, since the rest holds the temporary path.
  EXPECT_EQ(log.count(LogLevel::severe, "cashier.boot", "uncaught zone error: no file explorer"),
            1u);
}

}  // namespace
}  // namespace cashier

#include "file_logging_test.moc"
