#pragma once

// The staff providers against the POS-server double, with the real API and
// WebSocket clients, on virtual time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/config/connection_config.h"
#include "cashier/core/errors/result.h"
#include "cashier/core/providers/async_value.h"
#include "cashier/core/providers/provider_container.h"
#include "core/models/user.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fine_logs.h"
#include "test_support/pos_request_reads.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {

using test_support::PosAnswer;

inline QString api(std::string_view path) {
  return QStringLiteral("/api/v1/pos") + QString::fromUtf8(path.data(), qsizetype(path.size()));
}

/// One employee as the server sends it, PIN included.
struct EmployeeRow {
  std::string id;
  std::string name;
  std::string role;
  std::string pin;
  std::vector<std::string> permissions = {};
  bool active = true;
  /// Keys the server leaves out of this employee.
  std::vector<std::string> leftOut = {};
};
/// The JSON text of `row`, for answers that hold it beside other values.
std::string employeeText(const EmployeeRow& row);
/// The list of `rows` as GET "/employees" answers it.
PosAnswer employeesAnswer(const std::vector<EmployeeRow>& rows);
/// The staff member that the server's `row` reads as.
core::User staffMember(const EmployeeRow& row);
/// An answer with `status` that names `row` under "user".
PosAnswer userAnswer(const EmployeeRow& row, int status = 200);
/// A PIN check's answer that finds the PIN valid and names `user`.
PosAnswer validPinAnswer(const EmployeeRow& user);
/// Whether a PIN check names the employee whose PIN it is.
bool namesEmployee(const test_support::PosRequest& pinCheck);

class StaffTest : public test_support::FineLogs {
 protected:
  StaffTest();
  ~StaffTest() override;
  void SetUp() override;

  ConnectionConfig config() const;
  // Saves the double as the server, so that the API and WebSocket clients exist.
  void connect();
  void answerEmployees(const std::vector<EmployeeRow>& rows);
  std::size_t employeeFetches() const;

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
  AsyncValue<std::vector<core::User>> settledEmployees();

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers;
  test_support::PosServerDouble server;
  ProviderContainer container;
};

// The results the suites wait on, made once in staff_fixture.cpp.
extern template Result<std::vector<core::User>> StaffTest::finish(
    QCoro::Task<Result<std::vector<core::User>>>);
extern template Result<core::User> StaffTest::finish(QCoro::Task<Result<core::User>>);

}  // namespace cashier
