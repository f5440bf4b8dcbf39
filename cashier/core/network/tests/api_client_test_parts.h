#pragma once

// The client suite's fixture, shared by its files on the requests sent
// (api_client_test.cpp), the failures (api_client_failures_test.cpp) and the
// answers (api_client_answers_test.cpp): as one file the suite took a compile
// over the memory a compile may take.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/core/network/api_client.h"
#include "core/utils/logger.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/wait_until.h"

namespace cashier {

inline constexpr const char* kApi = "cashier.api";

/// The answer's document, refusing any that is not an object.
nlohmann::json bodyOf(const ApiResponse& r);

template <typename T>
QCoro::Task<> keep(QCoro::Task<Result<T>> call, std::optional<Result<T>>* into) {
  *into = co_await std::move(call);
}

class ApiClientTest : public ::testing::Test {
 protected:
  void SetUp() override;

  static QString api(const char* path);

  // Runs a call to its result; time moves only when the test advances it.
  template <typename T>
  Result<T> finish(QCoro::Task<Result<T>> call) {
    using namespace std::chrono_literals;
    std::optional<Result<T>> outcome;
    auto running = keep(std::move(call), &outcome);
    EXPECT_TRUE(test_support::waitUntil([&] { return outcome.has_value(); }, 10s));
    if (!outcome) return Result<T>(UnknownFailure("the call never ended", nullptr));
    return std::move(*outcome);
  }

  Result<nlohmann::json> fetch(const std::string& path);

  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  ConnectionConfig config{"", "srv-1", "b-1", "till-1", std::nullopt, false};
  std::unique_ptr<ApiClient> client;
  core::ScopedLogCapture logs;
};

}  // namespace cashier
