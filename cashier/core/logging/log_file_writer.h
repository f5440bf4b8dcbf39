#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QCoro/QCoroTask>

#include "core/utils/clock.h"
#include "core/utils/logger.h"

namespace cashier {

/// The first line of every log file this process makes:
/// "=== ravelt-cashier v1.103.13 · linux (6.1.0) · boot 2025-05-03T14:05:00.000 ===",
/// "vdev" for an empty version.
std::string bootLogHeader(std::string_view version, core::DateTime now);

/// Deletes the day folders of `folder` older than 30 days before `now`'s day;
/// files and folders of other names stay. Never fails.
void cleanupOldLogsSync(const std::filesystem::path& folder, core::DateTime now);
QCoro::Task<> cleanupOldLogs(std::filesystem::path folder, core::DateTime now);

/// Writes every record that passes the root level to plain-text files: one
/// folder per local day ("2025-05-03"), one file per hour ("14.txt"), each new
/// file starting with the header. A WARNING or worse that repeats within ten
/// minutes is counted instead of written, and the count rides along with its
/// next copy. Each line goes straight to the system (no buffer of its own);
/// a line that cannot be written is dropped, and the next one tries afresh.
///
/// Records may come from any thread (the database worker logs too); they are
/// written one at a time.
class LogFileWriter {
 public:
  static constexpr std::chrono::seconds kRepeatWindow{600};
  static constexpr std::chrono::seconds kExistenceCheck{10};
  static constexpr std::size_t kMaxRepeatKeys = 500;

  /// Records reaching it through `start` take their time from `clock`.
  LogFileWriter(std::filesystem::path logsFolder, std::string header, const core::Clock& clock);
  /// Stops taking records; the till keeps its writer until the process ends.
  ~LogFileWriter();
  LogFileWriter(const LogFileWriter&) = delete;
  LogFileWriter& operator=(const LogFileWriter&) = delete;

  /// Sweeps old day folders and subscribes to the root logger, once.
  void start();
  void setHeader(std::string header);

  void writeRecord(const core::LogRecord& record) { writeRecordAt(record, record.time); }
  void writeRecordAt(const core::LogRecord& record, core::DateTime time);
  /// "[2025-05-03T14:05:00.123] WARNING cashier.api: message", then the error
  /// and the stack trace on lines of their own.
  [[nodiscard]] static std::string format(const core::LogRecord& record);
  [[nodiscard]] std::filesystem::path fileFor(core::DateTime time) const;
  void writeLine(std::string_view line, core::DateTime time);

 private:
  struct Repeat {
    core::DateTime lastWritten;
    int64_t suppressed = 0;
  };

  void writeLineLocked(std::string_view line, core::DateTime time);
  int _handleFor(const std::filesystem::path& file, core::DateTime time);
  void _closeQuietly();
  static std::string _p2(int64_t value);
  static std::string _p4(int64_t value);

  const std::filesystem::path m_logsFolder;
  const core::Clock& m_clock;
  std::mutex m_mutex;
  std::string m_header;
  struct Subscription;
  std::shared_ptr<Subscription> m_subscription;
  int m_fd = -1;
  std::string m_openPath;
  // The file of the last quarter hour written in.
  int64_t m_fileQuarter = std::numeric_limits<int64_t>::min();
  std::filesystem::path m_file;
  // Keys in the order they came first; an update keeps a key's place.
  std::list<std::string> m_repeatOrder;
  std::unordered_map<std::string, std::pair<Repeat, std::list<std::string>::iterator>> m_repeats;
  std::optional<core::DateTime> m_lastExistenceCheck;
};

}  // namespace cashier
