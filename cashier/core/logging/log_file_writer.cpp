/*
 * Turns log records into lines of hourly files under daily folders, and deletes old day folders. A
 * record from the root logger is stamped with the writer's clock, passes the folding of repeats,
 * is formatted, and is appended through one descriptor that is reopened when the target file
 * changes. The writer's mutex guards the descriptor, the cached path, the header and the repeat
 * table, so the private writing helpers expect it to be held. A failure closes the descriptor, and
 * the next line starts again from opening the file.
 */
#include "cashier/core/logging/log_file_writer.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <regex>
#include <system_error>
#include <utility>

#include <QSysInfo>

namespace cashier {
namespace {

namespace fs = std::filesystem;
using core::DateTime;

// The local midnight of a day folder's name; a month or day out of range
// rolls over as the calendar does ("2025-13-40" is 9 February 2026).
std::optional<DateTime> _parseDay(const std::string& name) {
  static const std::regex _dayPattern(R"(^(\d{4})-(\d{2})-(\d{2})$)");
  std::smatch match;
  // Exact digit counts are needed: "2025-5-3" is not a day name, so the sweep leaves such a folder
  // alone.
  if (!std::regex_match(name, match, _dayPattern)) return std::nullopt;
  try {
    return DateTime::local(std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]));
  } catch (const core::DateTimeFormatError&) {
    return std::nullopt;
  }
}

DateTime localMidnightOf(DateTime time) {
  const core::CivilTime day = time.toLocal().civil();
  return DateTime::local(day.year, day.month, day.day);
}

// Writes `line` and a line feed in one call when the system takes it whole.
bool writeAll(int fd, std::string_view line, bool lineFeed) {
  static const char kLineFeed = '\n';
  while (!line.empty() || lineFeed) {
    // iovec takes pointers to non-const data, though writev only reads through them.
    iovec parts[2] = {{const_cast<char*>(line.data()), line.size()},
                      {const_cast<char*>(&kLineFeed), lineFeed ? 1u : 0u}};
    const ssize_t written = ::writev(fd, parts, 2);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    const auto n = static_cast<size_t>(written);
    // With a five-byte line, a result of 3 leaves two bytes and the line feed, 5 leaves the line
    // feed alone, and 6 finishes both.
    if (n >= line.size()) {
      if (n > line.size()) lineFeed = false;
      line = {};
    } else {
      line.remove_prefix(n);
    }
  }
  return true;
}

// Rounds down for times before the epoch too: -1 by 1,000,000 gives -1, where plain division would
// give 0. The divisor must be positive.
int64_t floorDiv(int64_t value, int64_t by) {
  return value / by - (value % by < 0 ? 1 : 0);
}

// Fills from the right, so 7 at width 3 becomes "007". The value must not be negative, and the
// width must not exceed the buffer's eight digits.
void appendDigits(std::string& out, int64_t value, int width) {
  char digits[8];
  for (int i = width - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(digits, static_cast<size_t>(width));
}

// The local time as "2025-05-03T14:05:00.123" (and three digits more when
// the microseconds are not zero). Records come in bursts: the text of the
// last second is kept, per thread, and only the fraction is made anew.
void appendLocalTime(std::string& out, DateTime time) {
  thread_local int64_t cachedSecond = std::numeric_limits<int64_t>::min();
  thread_local std::string cachedText;
  const int64_t micros = time.microsecondsSinceEpoch();
  const int64_t second = floorDiv(micros, 1'000'000);
  if (second != cachedSecond) {
    cachedText = DateTime::fromMicrosecondsSinceEpoch(second * 1'000'000, false).toIso8601();
    // The text of a whole second still ends in a fraction; cutting at the last point leaves
    // "2025-05-03T14:05:00" to be reused.
    cachedText.resize(cachedText.rfind('.'));
    cachedSecond = second;
  }
  const int64_t fraction = micros - second * 1'000'000;
  out += cachedText;
  out += '.';
  appendDigits(out, fraction / 1000, 3);
  // A fraction of 123456 gives "123" and then "456"; 123000 stops after "123".
  if (fraction % 1000 != 0) appendDigits(out, fraction % 1000, 3);
}

// Local offsets and their changes fall on quarter hours, so every instant of
// one quarter hour (counted from the epoch) lies in the same local hour.
constexpr int64_t kQuarterHourMicros = 15 * 60 * 1'000'000LL;

}  // namespace

std::string bootLogHeader(std::string_view version, DateTime now) {
  return "=== ravelt-cashier v" + std::string(version.empty() ? "dev" : version) + " \u00b7 " +
         QSysInfo::kernelType().toStdString() + " (" + QSysInfo::kernelVersion().toStdString() +
         ") \u00b7 boot " + now.toLocal().toIso8601() + " ===";
}

void cleanupOldLogsSync(const fs::path& folder, DateTime now) {
  try {
    if (!fs::exists(folder)) return;
    // Counting from midnight keeps the hour of the sweep out of the result: at 18:00 on 30 June
    // the cutoff is the start of 31 May, and that day's folder stays because only earlier ones go.
    const DateTime cutoff = localMidnightOf(now).subtract(std::chrono::hours(24 * 30));
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      std::error_code ec;
      if (!entry.is_directory(ec)) continue;
      const auto day = _parseDay(entry.path().filename().string());
      if (day && day->isBefore(cutoff)) fs::remove_all(entry.path(), ec);  // the next one goes on
    }
  } catch (...) {
    // A folder that cannot be listed keeps its logs until the next sweep.
  }
}

QCoro::Task<> cleanupOldLogs(fs::path folder, DateTime now) {
  cleanupOldLogsSync(folder, now);
  co_return;
}

LogFileWriter::LogFileWriter(fs::path logsFolder, std::string header, const core::Clock& clock)
    : m_logsFolder(std::move(logsFolder)), m_clock(clock), m_header(std::move(header)) {}

// Lets the root logger reach the writer until it goes, also from threads
// that log while it is being destroyed.
struct LogFileWriter::Subscription {
  std::mutex mutex;
  LogFileWriter* writer = nullptr;
  int64_t handler = 0;
};

LogFileWriter::~LogFileWriter() {
  if (m_subscription) {
    // Unsubscribing comes first. Taking the subscription's mutex then waits for a record being
    // written, and a handler call that arrives later finds a null writer and returns. The
    // handler's own shared pointer keeps the Subscription alive for it.
    core::removeLogHandler(m_subscription->handler);
    std::lock_guard lock(m_subscription->mutex);
    m_subscription->writer = nullptr;
  }
  std::lock_guard lock(m_mutex);
  _closeQuietly();
}

void LogFileWriter::start() {
  cleanupOldLogsSync(m_logsFolder, m_clock.now());
  // A second call sweeps again but does not subscribe again, which would write each record twice.
  if (m_subscription) return;
  m_subscription = std::make_shared<Subscription>();
  // Set before the handler is registered, so that the first record already finds its writer.
  m_subscription->writer = this;
  m_subscription->handler =
      core::addLogHandler([subscription = m_subscription](const core::LogRecord& record) {
        // Held through the whole write, which keeps the writer alive meanwhile. The order is this
        // mutex, then m_mutex; the destructor never holds both at once.
        std::lock_guard lock(subscription->mutex);
        LogFileWriter* writer = subscription->writer;
        if (writer == nullptr) return;
        core::LogRecord stamped = record;
        stamped.time = writer->m_clock.now();
        writer->writeRecord(stamped);
      });
}

// Takes effect with the next file made; a header already written stays as it is.
void LogFileWriter::setHeader(std::string header) {
  std::lock_guard lock(m_mutex);
  m_header = std::move(header);
}

// `time` picks the file and measures the repeat window, while the text shows record.time;
// writeRecord() passes the same value for both.
void LogFileWriter::writeRecordAt(const core::LogRecord& record, DateTime time) {
  std::lock_guard lock(m_mutex);
  if (record.level < core::LogLevel::warning) {
    writeLineLocked(format(record), time);
    return;
  }
  // The error and stack trace are not part of the key, so copies that differ only there are folded
  // together.
  std::string key = std::string(core::logLevelName(record.level)) + "|" + record.loggerName + "|" +
                    record.message;
  int64_t suppressedBefore = 0;
  if (auto found = m_repeats.find(key); found != m_repeats.end()) {
    Repeat& repeat = found->second.first;
    // The window runs from the last written copy, not the last seen one. A warning each minute
    // from 14:00 is counted nine times and written again at 14:10, when the difference is no
    // longer below 600 seconds.
    if (time.difference(repeat.lastWritten) < kRepeatWindow) {
      ++repeat.suppressed;
      return;
    }
    suppressedBefore = repeat.suppressed;
    repeat = Repeat{time, 0};
  } else {
    m_repeatOrder.push_back(key);
    m_repeats.emplace(std::move(key), std::pair{Repeat{time, 0}, std::prev(m_repeatOrder.end())});
    if (m_repeats.size() > kMaxRepeatKeys) {
      // The map entry goes first, because its key is looked up through the string that pop_front
      // destroys.
      m_repeats.erase(m_repeatOrder.front());
      m_repeatOrder.pop_front();
    }
  }
  std::string line = format(record);
  if (suppressedBefore > 0) {
    line += "\n    (oldingi " + std::to_string(kRepeatWindow.count() / 60) + " daqiqada yana " +
            std::to_string(suppressedBefore) + " marta takrorlandi)";
  }
  writeLineLocked(line, time);
}

std::string LogFileWriter::format(const core::LogRecord& record) {
  std::string line;
  line.reserve(64 + record.loggerName.size() + record.message.size());
  line += '[';
  appendLocalTime(line, record.time);
  line += "] ";
  line += core::logLevelName(record.level);
  line += ' ';
  line += record.loggerName;
  line += ": ";
  line += record.message;
  if (!record.error.empty()) line += "\n    ERROR: " + record.error;
  if (!record.stackTrace.empty()) line += "\n    STACK: " + record.stackTrace;
  return line;
}

fs::path LogFileWriter::fileFor(DateTime time) const {
  const core::CivilTime c = time.toLocal().civil();
  return m_logsFolder / (_p4(c.year) + "-" + _p2(c.month) + "-" + _p2(c.day)) /
         (_p2(c.hour) + ".txt");
}

void LogFileWriter::writeLine(std::string_view line, DateTime time) {
  std::lock_guard lock(m_mutex);
  writeLineLocked(line, time);
}

void LogFileWriter::writeLineLocked(std::string_view line, DateTime time) {
  try {
    const int64_t quarter = floorDiv(time.microsecondsSinceEpoch(), kQuarterHourMicros);
    // The path is worked out anew only when the quarter hour changes, sparing most lines the
    // calendar conversion.
    if (quarter != m_fileQuarter) {
      m_file = fileFor(time);
      m_fileQuarter = quarter;
    }
    using std::chrono::abs;
    // The absolute difference also triggers a check when the clock has been set back by ten
    // seconds or more.
    if (!m_lastExistenceCheck || abs(time.difference(*m_lastExistenceCheck)) >= kExistenceCheck) {
      m_lastExistenceCheck = time;
      // Deleted or moved away under us: the next open makes it anew, header first.
      std::error_code ec;
      if (m_fd >= 0 && !fs::exists(m_file, ec)) _closeQuietly();
    }
    const int fd = _handleFor(m_file, time);
    if (!writeAll(fd, line, true)) throw std::system_error(errno, std::generic_category());
  } catch (...) {
    _closeQuietly();  // the line is dropped; the next record tries again
  }
}

int LogFileWriter::_handleFor(const fs::path& file, DateTime time) {
  if (m_fd >= 0 && m_openPath == file.native()) return m_fd;
  _closeQuietly();
  const fs::path day = file.parent_path();
  // The sweep hangs on the day folder being absent, so it must come before create_directories.
  if (!fs::exists(day)) cleanupOldLogsSync(m_logsFolder, time);  // a new day has begun
  fs::create_directories(day);
  // Must be asked before open, since O_CREAT makes the file and the header would then never be
  // written.
  const bool existed = fs::exists(file);
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw std::system_error(errno, std::generic_category(), file.string());
  // Stored before the header is written, so that writeLineLocked() can close the descriptor if
  // that write throws.
  m_fd = fd;
  m_openPath = file.native();
  if (!existed && !m_header.empty() && !writeAll(fd, m_header, true)) {
    throw std::system_error(errno, std::generic_category());
  }
  return fd;
}

void LogFileWriter::_closeQuietly() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_openPath.clear();
}

std::string LogFileWriter::_p2(int64_t value) {
  std::string digits = std::to_string(value);
  return digits.size() < 2 ? std::string(2 - digits.size(), '0') + digits : digits;
}

std::string LogFileWriter::_p4(int64_t value) {
  std::string digits = std::to_string(value);
  return digits.size() < 4 ? std::string(4 - digits.size(), '0') + digits : digits;
}

}  // namespace cashier
