#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "local_db/tests/db_test_fixture.h"

namespace local_db::testing {

/// Counts the statements a database runs and can make the n-th statement that
/// starts with a given text fail, as a full disk would in the middle of a batch.
class SqlProbe {
 public:
  SqliteConnection::StatementHook hook() {
    return [this](std::string_view sql) {
      ++m_count;
      {
        std::lock_guard lock(m_mutex);
        ++m_byVerb[std::string(sql.substr(0, sql.find(' ')))];
      }
      if (m_failAt == 0 || sql.substr(0, m_prefix.size()) != m_prefix) return;
      if (++m_seen == m_failAt) throw SqliteException(13, 13, "database or disk is full", {});
    };
  }
  /// Statements run so far.
  [[nodiscard]] int count() const { return m_count; }
  /// Statements so far whose first word is `verb` ("COMMIT;", "INSERT").
  [[nodiscard]] int count(const std::string& verb) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byVerb.find(verb);
    return it == m_byVerb.end() ? 0 : it->second;
  }
  /// Fails the n-th statement from now on that begins with `prefix`.
  void failNth(std::string prefix, int n) {
    m_prefix = std::move(prefix);
    m_seen = 0;
    m_failAt = n;
  }

 private:
  std::atomic<int> m_count{0};
  std::atomic<int> m_seen{0};
  std::atomic<int> m_failAt{0};
  std::string m_prefix;  // set while the worker is idle
  mutable std::mutex m_mutex;
  std::map<std::string, int> m_byVerb;
};

/// Every emission a watch delivered, in order.
template <class T>
struct Emissions {
  std::vector<Result<T>> all;

  std::function<void(Result<T>)> listener() {
    return [this](Result<T> r) { all.push_back(std::move(r)); };
  }
  [[nodiscard]] const T& last() const { return all.back().value(); }
};

/// A fresh database with a probe on its statements and a manual executor.
class CacheDaoTest : public DbTest {
 protected:
  void SetUp() override { open(m_probe.hook()); }

  AppDatabase& db() { return *m_db; }

  SqlProbe m_probe;
};

}  // namespace local_db::testing
