#pragma once

// The staff providers against the POS-server double, with the real API and
// WebSocket clients, on virtual time.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "core/models/user.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {

using Json = nlohmann::ordered_json;
using test_support::PosAnswer;

inline QString api(std::string_view path) {
  return QStringLiteral("/api/v1/pos") + QString::fromUtf8(path.data(), qsizetype(path.size()));
}

/// One employee as the server sends it, PIN included.
Json employeeJson(const std::string& id, const std::string& name, const std::string& role,
                  const std::string& pin, const std::vector<std::string>& permissions = {});

/// The fields of employeeJson() that the tests vary.
struct EmployeeRow {
  std::string id;
  std::string name;
  std::string role;
  std::string pin;
  std::vector<std::string> permissions = {};
};
/// The list of `rows` as GET "/employees" answers it; for files that would
/// otherwise compile the JSON library for a literal or two.
PosAnswer employeesAnswer(const std::vector<EmployeeRow>& rows);
/// The staff member that employeeJson() of `row` reads as.
core::User staffMember(const EmployeeRow& row);
/// A PIN check's answer that names `row` under "user".
PosAnswer userAnswer(const EmployeeRow& row);
/// A PIN check's answer that finds the PIN valid and names `user`.
PosAnswer validPinAnswer(const Json& user);
/// Whether a PIN check names the employee whose PIN it is.
bool namesEmployee(const test_support::PosRequest& pinCheck);

class StaffTest : public test_support::FineLogs {
 protected:
  void SetUp() override {
    FineLogs::SetUp();
    ASSERT_TRUE(server.start());
  }

  ConnectionConfig config() const {
    return {
        server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
  }
  // Saves the double as the server, so that the API and WebSocket clients exist.
  void connect() {
    container.read(connectionConfigProvider.notifier()).setState(config());
    container.flush();
  }
  void answerEmployees(const Json& list);
  std::size_t employeeFetches() const { return server.requests("GET", api("/employees")).size(); }

  // Runs a call to its end while time stands still.
  template <typename T>
  T finish(QCoro::Task<T> call) {
    auto result = test_support::startTask(std::move(call));
    EXPECT_TRUE(test_support::waitUntil([&] { return result->done; }, std::chrono::seconds(10)));
    if (result->error) std::rethrow_exception(result->error);
    if (!result->value) throw std::runtime_error("the call never ended");
    return std::move(*result->value);
  }

  // The settled value of the employee list, after any pending fetch.
  AsyncValue<std::vector<core::User>> settledEmployees() {
    EXPECT_TRUE(test_support::waitUntil(
        [&] { return !container.read(employeesProvider).isLoading(); }, std::chrono::seconds(10)));
    return container.read(employeesProvider);
  }

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  test_support::PosServerDouble server{timers.get()};
  ProviderContainer container{
      {timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
       databaseFolderProvider.overrideWithValue(dir.path() / "db")}};
};

}  // namespace cashier
