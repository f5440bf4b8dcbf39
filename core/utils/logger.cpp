/*
 * Passes log records from named loggers to the installed handlers. Loggers, handlers and the id
 * counter live in one registry behind a mutex, while the root level and the handler count are
 * atomics that isLoggable reads without it. Logger::log copies the handler list under the lock and
 * calls the handlers after releasing it. ScopedLogCapture is built on the same addLogHandler and
 * removeLogHandler pair.
 */
#include "core/utils/logger.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "core/utils/clock.h"

namespace core {
namespace {

std::atomic<int> g_rootLevel{static_cast<int>(LogLevel::info)};
// Read before the registry's lock: with no handler a record goes nowhere, and
// hot paths that log each job should not pay for the lock then.
std::atomic<std::size_t> g_handlerCount{0};

// Loggers are never erased, so references from Logger::get stay valid. Ids only count up, so an
// old id cannot remove a newer handler. std::less<> lets a string_view be looked up without
// building a string.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers;
  std::vector<std::pair<int64_t, std::shared_ptr<LogHandler>>> handlers;
  int64_t nextId = 1;
};

Registry& registry() {
  static auto* r = new Registry();  // outlives every static that logs at exit
  return *r;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::all:
      return "ALL";
    case LogLevel::finest:
      return "FINEST";
    case LogLevel::finer:
      return "FINER";
    case LogLevel::fine:
      return "FINE";
    case LogLevel::config:
      return "CONFIG";
    case LogLevel::info:
      return "INFO";
    case LogLevel::warning:
      return "WARNING";
    case LogLevel::severe:
      return "SEVERE";
    case LogLevel::shout:
      return "SHOUT";
    case LogLevel::off:
      return "OFF";
  }
  // Reached only by a number outside the enumerators, such as one cast from an int.
  return "INFO";
}

Logger& Logger::get(std::string_view name) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.loggers.find(name);
  if (it == r.loggers.end()) {
    it = r.loggers.emplace(std::string(name), std::make_unique<Logger>(std::string(name))).first;
  }
  return *it->second;
}

// False with no handler installed, so that callers skip building a message
// nobody would read.
bool Logger::isLoggable(LogLevel level) const {
  // `off` needs its own test because its 2000 would pass every threshold. With the root at warning
  // (900), info (800) is dropped and severe (1000) passes.
  return static_cast<int>(level) >= g_rootLevel.load(std::memory_order_relaxed) &&
         level != LogLevel::off && g_handlerCount.load(std::memory_order_acquire) != 0;
}

void Logger::log(LogLevel level, std::string_view message, std::string_view error,
                 std::string_view stackTrace) const {
  if (!isLoggable(level)) return;
  // Handlers run from this copy with the mutex free, so a handler may itself log or add and remove
  // handlers without deadlock. The shared pointers keep a handler alive if another thread removes
  // it meanwhile.
  std::vector<std::shared_ptr<LogHandler>> handlers;
  {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    handlers.reserve(r.handlers.size());
    for (auto& [id, h] : r.handlers) handlers.push_back(h);
  }
  // The last handler may have been removed since isLoggable read the count.
  if (handlers.empty()) return;
  LogRecord record{level,
                   m_name,
                   std::string(message),
                   SystemClock::instance().now(),
                   std::string(error),
                   std::string(stackTrace)};
  for (auto& h : handlers) (*h)(record);
}

void setRootLogLevel(LogLevel level) {
  g_rootLevel.store(static_cast<int>(level), std::memory_order_relaxed);
}

LogLevel rootLogLevel() {
  return static_cast<LogLevel>(g_rootLevel.load());
}

int64_t addLogHandler(LogHandler handler) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  const int64_t id = r.nextId++;
  r.handlers.emplace_back(id, std::make_shared<LogHandler>(std::move(handler)));
  // Stored while the lock is held, so the count cannot fall out of step with the vector.
  g_handlerCount.store(r.handlers.size(), std::memory_order_release);
  return id;
}

void removeLogHandler(int64_t id) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  std::erase_if(r.handlers, [id](const auto& p) { return p.first == id; });
  g_handlerCount.store(r.handlers.size(), std::memory_order_release);
}

struct ScopedLogCapture::State {
  mutable std::mutex mutex;
  std::vector<LogRecord> records;
};

ScopedLogCapture::ScopedLogCapture() : m_state(std::make_shared<State>()) {
  // A thread that copied the handler list before removal can still call this handler after the
  // capture is gone. The weak pointer then fails to lock and the record is dropped.
  std::weak_ptr<State> weak = m_state;
  m_id = addLogHandler([weak](const LogRecord& r) {
    if (auto s = weak.lock()) {
      std::lock_guard lock(s->mutex);
      s->records.push_back(r);
    }
  });
}

ScopedLogCapture::~ScopedLogCapture() {
  removeLogHandler(m_id);
}

std::vector<LogRecord> ScopedLogCapture::records() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->records;
}

// Level and logger name must match exactly; an empty messagePart is found in every message.
size_t ScopedLogCapture::count(LogLevel level, std::string_view loggerName,
                               std::string_view messagePart) const {
  std::lock_guard lock(m_state->mutex);
  size_t n = 0;
  for (const auto& r : m_state->records) {
    if (r.level == level && r.loggerName == loggerName &&
        r.message.find(messagePart) != std::string::npos) {
      ++n;
    }
  }
  return n;
}

}  // namespace core
