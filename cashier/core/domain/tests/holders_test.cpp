// Who is working: the signed-in employee as the server sees it, the current
// shift, and the look-up of employee names.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/domain/employee_names.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_secure_store.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

// The device id and the PIN are fixed, so two records made from equal arguments compare equal as a
// whole, which the refresh test needs.
core::User employee(std::string id, std::string name, core::UserRole role = core::UserRole::cashier,
                    std::vector<std::string> permissions = {}) {
  core::User u;
  u.id = std::move(id);
  u.deviceId = "srv";
  u.name = std::move(name);
  u.role = role;
  u.pin = "1234";
  u.permissions = std::move(permissions);
  return u;
}

class CurrentUser : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
  // without a listening server.
  void SetUp() override { ASSERT_TRUE(server.start()); }

  void saveServer() {
    // The same settings are saved on each call, yet the client read afterwards starts without an
    // employee; the sign-out test uses this to stand for a new server.
    const ConnectionConfig config{
        server.baseUrl().toString().toStdString(), "srv", "b-1", "till", std::nullopt, false};
    // waitFor() runs the event loop until the save has finished, so the next read of the client
    // already sees the saved server.
    QCoro::waitFor(container.read(connectionConfigProvider.notifier()).setConfig(config));
  }
  // The employee header of one request through the client of the moment.
  QByteArray employeeHeaderOfARequest() {
    const auto client = container.read(apiClientProvider);
    EXPECT_NE(client, nullptr);
    // Earlier requests are dropped so that the one sent next can be counted and read alone.
    server.clearRequests();
    const auto answered = test_support::startTask(client->get("/settings"));
    EXPECT_TRUE(test_support::waitUntil([&] { return answered->done; }));
    // A missing or doubled request comes back as a text that equals no expected header, so the
    // comparison in the test fails and shows why.
    if (server.requests().size() != 1u) return "(no request)";
    const auto& request = server.requests().back();
    // An absent header becomes "(none)", which keeps it apart from a header sent with an empty
    // value.
    return request.hasHeader("X-Employee-Id") ? request.header("X-Employee-Id")
                                              : QByteArray("(none)");
  }
  CurrentUserNotifier& user() { return container.read(currentUserProvider.notifier()); }

  // The container's initializer uses the clock, so the clock must be declared first. The container
  // is also destroyed first, while the server and the clock still exist.
  test_support::FakeClock clock;
  test_support::PosServerDouble server;
  ProviderContainer container{{
      secureStorageProvider.overrideWithValue(
          std::make_shared<SecureStorage>(std::make_shared<FakeSecureStore>())),
      timerFactoryProvider.overrideWithValue(std::make_shared<FakeTimerFactory>(clock)),
  }};
};

TEST_F(CurrentUser, RequestsCarryTheSignedInEmployeeUntilSignOutOrANewServer) {
  user().setUser(employee("emp-1", "Dilnoza"));  // no server yet: only the state changes
  EXPECT_EQ(container.read(currentUserProvider)->id, "emp-1");

  saveServer();
  EXPECT_EQ(employeeHeaderOfARequest(), "(none)") << "a new client starts without an employee";
  user().setUser(employee("emp-1", "Dilnoza"));
  EXPECT_EQ(employeeHeaderOfARequest(), "emp-1");
  user().logout();
  EXPECT_EQ(container.read(currentUserProvider), std::nullopt);
  // The client is still the same one here: logging out took the employee off it without a new
  // save.
  EXPECT_EQ(employeeHeaderOfARequest(), "(none)");

  user().setUser(employee("emp-2", "Bobur"));
  saveServer();
  EXPECT_EQ(employeeHeaderOfARequest(), "(none)");
  EXPECT_EQ(container.read(currentUserProvider)->id, "emp-2") << "the user stays signed in";
  // Setting the same user again is what hands the id to the new client; the state alone does not
  // reach it.
  user().setUser(employee("emp-2", "Bobur"));
  EXPECT_EQ(employeeHeaderOfARequest(), "emp-2");
}

TEST_F(CurrentUser, AFresherRecordBringsOnlyTheRoleAndPermissionsOfTheSignedInEmployee) {
  const core::User signedIn =
      employee("emp-1", "Dilnoza", core::UserRole::cashier, {"orders.view"});
  struct Case {
    const char* name;
    // Says whether the case starts from the record above or from a logout. Inside the loop,
    // `c.signedIn` is this flag and plain `signedIn` is the record.
    bool signedIn;
    core::User fresher;
    std::optional<core::User> expected;
  };
  // In the last case the fresher name "Dilnoza Karimova" must not come through: the expected
  // record is the old one with just the role and the permissions replaced.
  const std::vector<Case> cases{
      {"another employee", true,
       employee("emp-2", "Bobur", core::UserRole::admin, {"reports.view"}), signedIn},
      {"nobody signed in", false, employee("emp-1", "Dilnoza", core::UserRole::admin),
       std::nullopt},
      {"name, role and rights changed", true,
       employee("emp-1", "Dilnoza Karimova", core::UserRole::admin, {"orders.view", "refunds"}),
       core::copyWith(signedIn,
                      [](core::User& u) {
                        u.role = core::UserRole::admin;
                        u.permissions = {"orders.view", "refunds"};
                      })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one container, so each one sets its own starting state instead of inheriting
    // the result of the case before.
    if (c.signedIn) {
      user().setUser(signedIn);
    } else {
      user().logout();
    }
    user().refreshFrom(c.fresher);
    // The whole record is compared, so a refresh that touched any further compared field would
    // fail here too.
    EXPECT_EQ(container.read(currentUserProvider), c.expected);
  }
}

TEST(CurrentShift, StartsEmptyAndIsSetAndClearedByItsUsers) {
  // No overrides are needed, because the notifier's build() reads no other provider.
  ProviderContainer container;
  EXPECT_EQ(container.read(currentShiftProvider), std::nullopt);
  core::Shift shift;
  shift.id = "shift-7";
  shift.userId = "emp-1";
  auto& current = container.read(currentShiftProvider.notifier());
  current.setState(shift);
  EXPECT_EQ(container.read(currentShiftProvider)->id, "shift-7");
  current.clear();
  EXPECT_EQ(container.read(currentShiftProvider), std::nullopt);
}

// The minute is the only part of the time that varies, so it alone decides which order is the
// earliest.
core::Order order(std::string id, int minute, std::optional<std::string> waiter) {
  core::Order o;
  o.id = std::move(id);
  o.createdAt = core::DateTime::utc(2025, 5, 3, 12, minute);
  o.waiterId = std::move(waiter);
  return o;
}

TEST(EmployeeNames, NameTheWaiterOfATablesEarliestOrder) {
  // The id w1 appears twice on purpose: a look-up has to stop at the first match.
  const std::vector<core::User> staff{employee("w1", "Aziza"), employee("w2", "Jasur"),
                                      employee("w1", "Aziza again")};
  // Comparing addresses shows both that the first w1 is chosen and that the result points into the
  // list instead of at a copy.
  EXPECT_EQ(employeeFor(std::string("w1"), staff), &staff[0]);
  EXPECT_EQ(employeeFor(std::nullopt, staff), nullptr);
  EXPECT_EQ(employeeNameFor(std::string(""), staff), std::nullopt);

  struct Case {
    const char* name;
    std::vector<core::Order> orders;
    std::optional<std::string> owner;
  };
  // In the second case the orders stand at 12:30, 12:10 and 12:20, so o2 is chosen and w2 gives
  // "Jasur". With equal times, taking the last one would give "Aziza" instead.
  const std::vector<Case> cases{
      {"no orders", {}, std::nullopt},
      {"the earliest, wherever it is listed",
       {order("o1", 30, "w1"), order("o2", 10, "w2"), order("o3", 20, "w1")},
       "Jasur"},
      {"equal times: the first listed", {order("o1", 10, "w2"), order("o2", 10, "w1")}, "Jasur"},
      {"no waiter", {order("o1", 10, std::nullopt)}, std::nullopt},
      {"an empty waiter id", {order("o1", 10, "")}, std::nullopt},
      {"a waiter not on the staff", {order("o1", 10, "w9")}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tableOwnerName(c.orders, staff), c.owner);
  }
}

}  // namespace
}  // namespace cashier
