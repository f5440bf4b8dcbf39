#pragma once

// A repository's world in the order engine's suites: the POS-server double,
// the real API client and a real database file, on virtual time.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>
#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace local_db {
class AppDatabase;
}

namespace cashier {

class ApiClient;
class Override;

using Json = nlohmann::ordered_json;
using test_support::PosAnswer;
using test_support::PosRequest;

/// The path the double sees for a path of the REST interface.
inline QString api(std::string_view path) {
  return QStringLiteral("/api/v1/pos") +
         QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

class PosServerTest : public test_support::FineLogs {
 protected:
  // Out of line, so that a suite which only hands the client and the database
  // on need not parse them.
  PosServerTest();
  ~PosServerTest() override;

  void SetUp() override;

  /// A container's overrides for this world: `api`, the database, a
  /// preference file in the test's folder and the virtual timers.
  std::vector<Override> baseOverrides(std::shared_ptr<ApiClient> api);

  /// Runs a call to its end while virtual time stands still.
  template <typename T>
  T finish(QCoro::Task<T> call);

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  std::shared_ptr<ApiClient> client;
  std::shared_ptr<local_db::AppDatabase> db;
  /// Transactions committed on the database (its opening's included). The
  /// commit hook owns the count, so that a database still held after the
  /// test (by a coroutine left waiting) counts into it, not into a fixture
  /// that is gone.
  std::shared_ptr<std::atomic<int>> commitCount = std::make_shared<std::atomic<int>>(0);
  std::atomic<int>& commits = *commitCount;
};

// Out of the class, so that the results most calls give are made once in
// pos_server_fixture.cpp instead of in every suite.
template <typename T>
T PosServerTest::finish(QCoro::Task<T> call) {
  auto result = test_support::startTask(std::move(call));
  EXPECT_TRUE(test_support::waitUntil([&] { return result->done; }, std::chrono::seconds(10)));
  if (!result->done) throw std::runtime_error("the call never ended");
  if (result->error) std::rethrow_exception(result->error);
  if constexpr (!std::is_void_v<T>) return std::move(*result->value);
}

extern template void PosServerTest::finish(QCoro::Task<void>);
extern template bool PosServerTest::finish(QCoro::Task<bool>);
extern template std::string PosServerTest::finish(QCoro::Task<std::string>);

}  // namespace cashier
