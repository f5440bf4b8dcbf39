// The shift repository in demo mode: the demo server answers every call the
// way the branch server does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cashier/core/network/api_client.h"
#include "cashier/core/network/demo_api_adapter.h"
#include "cashier/features/shifts/data/cash_movement_repository.h"
#include "cashier/features/shifts/data/shift_repository.h"
#include "cashier/features/shifts/tests/shift_fixture.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/task_result.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// Two demo-mode round trips through the repositories, with the demo adapter in the client's
// transport place and a fake clock for time. The first test reads the seeded shift, closes it,
// finds it as the last closed one and opens another for the same user. The second records one cash
// movement twice and lists it by session. Later steps use ids and values read in earlier ones, so
// the order of the calls matters.
TEST(ShiftRepositoryInDemoMode, ClosesTheSeededShiftWithTheCountAndOpensTheNextWithItsFloat) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  auto client = std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  ShiftRepository repo(client, timers);

  const auto seeded = test_support::finishTask(repo.fetchActiveSnapshot());
  ASSERT_TRUE(seeded);
  // Stops the test here if the list is empty, since front() on an empty vector is undefined.
  ASSERT_EQ(seeded.value().sessions.size(), 1U);
  // A copy from before the close: its id, user and float are compared with later answers.
  const core::Shift open = seeded.value().sessions.front();
  const auto none = test_support::finishTask(repo.getLastClosedForDevice());
  ASSERT_TRUE(none);
  // Nothing has been closed yet, which is a success holding no shift and not a failure.
  EXPECT_EQ(none.value(), std::nullopt);

  clock.advance(8h);
  const auto closed = test_support::finishTask(repo.closeShift(open.id, 98000, false, 0.0, "kam"));
  ASSERT_TRUE(closed) << closed.failure().toString();
  EXPECT_EQ(closed.value().id, open.id);
  EXPECT_EQ(closed.value().status, core::ShiftStatus::closed);
  EXPECT_EQ(closed.value().actualCash, 98000);
  // No sale is made in between, so the cash to expect is the float alone: a float of 100000 would
  // give a variance of -2000.
  EXPECT_EQ(closed.value().variance, 98000 - open.beginningCash);
  EXPECT_EQ(closed.value().leftInDrawer, 0.0);
  const auto lastClosed = test_support::finishTask(repo.getLastClosedForDevice());
  ASSERT_TRUE(lastClosed);
  // Compares whole shifts, so the close and the later read must agree in each compared field.
  EXPECT_EQ(lastClosed.value(), closed.value());
  const auto listed = test_support::finishTask(repo.listActiveSessions());
  ASSERT_TRUE(listed);
  EXPECT_TRUE(listed.value().empty());

  const auto opened = test_support::finishTask(repo.openShift(open.userId, 50000));
  ASSERT_TRUE(opened) << opened.failure().toString();
  EXPECT_NE(opened.value().id, open.id);
  EXPECT_EQ(opened.value().beginningCash, 50000);
  // Picks by user, with no waiter given; the closed shift has the same user and must not come
  // back.
  const auto mine = test_support::finishTask(repo.getActive(open.userId, std::nullopt));
  ASSERT_TRUE(mine);
  ASSERT_TRUE(mine.value());
  EXPECT_EQ(mine.value()->id, opened.value().id);
}

TEST(CashMovementsInDemoMode, AMovementRecordedTwiceUnderItsIdIsListedOnceWithItsTypesName) {
  test_support::FakeClock clock;
  auto timers = std::make_shared<FakeTimerFactory>(clock);
  const ConnectionConfig config = ConnectionConfig::demoConnection("till-1");
  auto client = std::make_shared<ApiClient>(
      config, timers, std::make_shared<DemoApiAdapter>(config.apiBase(), timers));
  CashMovementRepository repo(client, timers);

  const auto types = test_support::finishTask(repo.listTypes());
  ASSERT_TRUE(types) << types.failure().toString();
  ASSERT_EQ(types.value().size(), 3U);
  const core::CashMovementType deposit = types.value().front();
  EXPECT_EQ(deposit.operation, core::CashMovementOperation::deposit);
  // Both attempts send the same movement id "m1", as a retry would; the second must succeed too
  // and still leave one entry.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto recorded = test_support::finishTask(
        repo.record("demo-shift", "m1", deposit.id, deposit.operation, 25000, "u1", " x "));
    ASSERT_TRUE(recorded) << recorded.failure().toString();
    EXPECT_EQ(recorded.value().movementTypeName, deposit.name);
  }
  const auto listed = test_support::finishTask(repo.listBySession("demo-shift"));
  ASSERT_TRUE(listed) << listed.failure().toString();
  ASSERT_EQ(listed.value().size(), 1U);
  EXPECT_EQ(listed.value().front().amount, 25000);
  // Recorded as " x ": the blanks around a note are gone when it is read back.
  EXPECT_EQ(listed.value().front().note, "x");
  const auto other = test_support::finishTask(repo.listBySession("another"));
  ASSERT_TRUE(other);
  EXPECT_TRUE(other.value().empty());
}

}  // namespace
}  // namespace cashier
