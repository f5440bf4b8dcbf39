#include "cashier/features/auth/tests/staff_fixture.h"

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/auth/providers/auth_providers.h"

namespace cashier {

StaffTest::StaffTest()
    : timers(std::make_shared<FakeTimerFactory>(clock)),
      server(timers.get()),
      container({timerFactoryProvider.overrideWithValue(std::shared_ptr<TimerFactory>(timers)),
                 databaseFolderProvider.overrideWithValue(dir.path() / "db")}) {}

StaffTest::~StaffTest() = default;

void StaffTest::SetUp() {
  FineLogs::SetUp();
  ASSERT_TRUE(server.start());
}

ConnectionConfig StaffTest::config() const {
  return {server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
}

void StaffTest::connect() {
  container.read(connectionConfigProvider.notifier()).setState(config());
  container.flush();
}

void StaffTest::answerEmployees(const std::vector<EmployeeRow>& rows) {
  server.route("GET", api("/employees")).answer(employeesAnswer(rows));
}

std::size_t StaffTest::employeeFetches() const {
  return server.requests("GET", api("/employees")).size();
}

AsyncValue<std::vector<core::User>> StaffTest::settledEmployees() {
  EXPECT_TRUE(test_support::waitUntil(
      [&] { return !container.read(employeesProvider).isLoading(); }, std::chrono::seconds(10)));
  return container.read(employeesProvider);
}

template Result<std::vector<core::User>> StaffTest::finish(
    QCoro::Task<Result<std::vector<core::User>>>);
template Result<core::User> StaffTest::finish(QCoro::Task<Result<core::User>>);

}  // namespace cashier
