// The shift watchdog in demo mode: the demo server answers what the watchdog
// reads, from what the till sent it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/features/shifts/tests/shift_watchdog_fixture.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using Notice = ShiftWatchdogNotice;

TEST_F(WatchdogTest, InDemoModeTheShiftFollowsWhatTheDemoServerKeeps) {
  start(ConnectionConfig::demoConnection("till-1"));
  const auto repo = container->read(shiftRepositoryProvider);
  const auto listed = finish(repo->listActiveSessions());
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed.value().size(), 1U);
  const core::Shift seeded = listed.value().front();
  signIn(seeded.userId, seeded);
  attachOrder("o1");

  timers->advance(30s);
  ASSERT_TRUE(waitForGeneration(1));
  settle();
  EXPECT_EQ(shift(), seeded);
  EXPECT_EQ(notice(), std::nullopt);

  // Closed and opened again for the same employee, as from another screen.
  ASSERT_TRUE(finish(repo->closeShift(seeded.id, 100000)));
  const auto opened = finish(repo->openShift(seeded.userId, 50000));
  ASSERT_TRUE(opened);
  timers->advance(30s);
  ASSERT_TRUE(test_support::waitUntil([&] { return notice() == Notice::shiftResumed; }));
  EXPECT_EQ(shift()->id, opened.value().id);
  watchdog().clear();

  ASSERT_TRUE(finish(repo->closeShift(opened.value().id, 50000)));
  timers->advance(30s);
  ASSERT_TRUE(test_support::waitUntil([&] { return notice() == Notice::shiftClosed; }));
  EXPECT_EQ(shift()->id, opened.value().id);
  EXPECT_EQ(shift()->status, core::ShiftStatus::closed);
  EXPECT_EQ(orderId(), "o1") << "the cart stays";
  EXPECT_EQ(storedBranch(), std::nullopt) << "the demo server names no branch";

  // A branch named by a reset is kept, but the demo link stays as it is.
  finish(watchdog().onResetEvent(std::nullopt, "b-2"));
  EXPECT_EQ(notice(), Notice::branchChanged);
  EXPECT_EQ(user(), std::nullopt);
  EXPECT_EQ(storedBranch(), "b-2");
  ASSERT_TRUE(connection());
  EXPECT_TRUE(connection()->demo);
  EXPECT_EQ(connection()->branchId, "demo");
}

}  // namespace
}  // namespace cashier
