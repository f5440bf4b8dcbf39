#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/date_time.h"

namespace core {

enum class LogLevel : int {
  all = 0,
  finest = 300,
  finer = 400,
  fine = 500,
  config = 700,
  info = 800,
  warning = 900,
  severe = 1000,
  shout = 1200,
  off = 2000,
};

/// "INFO", "WARNING", "SEVERE", ...
std::string_view logLevelName(LogLevel level);

struct LogRecord {
  LogLevel level = LogLevel::info;
  std::string loggerName;
  std::string message;
  DateTime time;
  std::string error;       // empty when the record carries no error
  std::string stackTrace;  // empty when it carries no stack trace
};

/// A named logger ("cashier.orders"). Records at or above the root level go to
/// every installed handler; loggers and handlers may be used from any thread.
class Logger {
 public:
  /// The one logger of that name, created on first use and never destroyed.
  static Logger& get(std::string_view name);

  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] bool isLoggable(LogLevel level) const;

  void log(LogLevel level, std::string_view message, std::string_view error = {},
           std::string_view stackTrace = {}) const;
  void fine(std::string_view message) const { log(LogLevel::fine, message); }
  void info(std::string_view message) const { log(LogLevel::info, message); }
  void warning(std::string_view message, std::string_view error = {}) const {
    log(LogLevel::warning, message, error);
  }
  void severe(std::string_view message, std::string_view error = {},
              std::string_view stackTrace = {}) const {
    log(LogLevel::severe, message, error, stackTrace);
  }

  explicit Logger(std::string name) : m_name(std::move(name)) {}

 private:
  std::string m_name;
};

using LogHandler = std::function<void(const LogRecord&)>;

void setRootLogLevel(LogLevel level);
LogLevel rootLogLevel();

/// Installs a handler; returns an id for `removeLogHandler`. Handlers run on the
/// thread that logs, one record at a time.
int64_t addLogHandler(LogHandler handler);
void removeLogHandler(int64_t id);

/// Collects the records logged while it lives; for tests and diagnostics.
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  [[nodiscard]] std::vector<LogRecord> records() const;
  [[nodiscard]] size_t count(LogLevel level, std::string_view loggerName,
                             std::string_view messagePart = {}) const;

 private:
  struct State;
  std::shared_ptr<State> m_state;
  int64_t m_id;
};

}  // namespace core
