/*
 * Runs refreshFromServer against a small in-memory cache whose fetch either returns a list or
 * throws. The table checks two effects of a refresh together: the rows left in the cache and the
 * single log line written.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/failure.h"
#include "cashier/core/network/refresh_from_server.h"
#include "core/utils/logger.h"

namespace cashier {
namespace {

using Rooms = std::vector<std::string>;

// A cached list, refreshed from a fetch that gives `answer` or fails.
struct Cache {
  Rooms rows = {"old hall"};
  std::optional<Rooms> answer;

  void refresh() {
    // Blocks until the task is done, so the captured `this` outlives both coroutines. A failed
    // fetch does not throw out of here; it shows up in the log.
    QCoro::waitFor(refreshFromServer(
        [this]() -> QCoro::Task<Rooms> {
          if (!answer) throw NetworkFailure("Connection refused");
          co_return *answer;
        },
        "rooms",
        [this](const Rooms& rooms) -> QCoro::Task<> {
          rows = rooms;
          co_return;
        }));
  }
};

TEST(RefreshFromServer, SavesWhatTheServerGaveAndKeepsTheCacheOnFailure) {
  const struct {
    const char* name;
    std::optional<Rooms> answer;
    Rooms cached;
    core::LogLevel level;
    const char* logged;
  } cases[] = {
      {"a list", Rooms{"hall", "terrace", "bar"}, Rooms{"hall", "terrace", "bar"},
       core::LogLevel::info, "rooms: refreshed 3 item(s)"},
      {"an empty list", Rooms{}, Rooms{}, core::LogLevel::info,
       "rooms: server 0 ta element qaytardi (bo'sh ro'yxat)"},
      {"a failed fetch", std::nullopt, Rooms{"old hall"}, core::LogLevel::warning,
       "rooms: refresh failed (using cache): NetworkFailure(Connection refused)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::ScopedLogCapture logs;
    // `rows` keeps its default "old hall", which separates the last two cases: an empty answer
    // overwrites it, a missing one leaves it.
    Cache cache{.answer = c.answer};
    cache.refresh();
    EXPECT_EQ(cache.rows, c.cached);
    ASSERT_EQ(logs.records().size(), 1U);
    EXPECT_EQ(logs.count(c.level, "cashier.cache", c.logged), 1U);
  }
}

}  // namespace
}  // namespace cashier
