/*
 * Checks two parts of the current order's domain by plain calls, with no container or server: how
 * a state is copied and compared, and who may edit an order. Users and orders come from the shared
 * fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "cashier/features/pos/domain/can_edit_order.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/tests/current_order_fixture.h"

namespace cashier {
namespace {

TEST(CurrentOrderState, ACopyKeepsWhatIsNotGivenAndOnlyTheFlagsClear) {
  const auto error = std::make_shared<const ConflictFailure>("", "order_frozen");
  const CurrentOrderState full = CurrentOrderState::initial().copyWith({
      .order = twoLineOrder(),
      .version = 4,
      .lockHeld = true,
      .lockedByOther = "till-2",
      .lockedByEmployeeName = "Bobur",
      .lockExpiresAt = core::DateTime::utc(2025, 3, 5, 9, 0, 0),
      .conflictedRecently = true,
      .inFlight = true,
      .lastError = error,
      .dispatchedItemIds = std::set<std::string>{"l1"},
      .discountPercent = 10.0,
      .paidTotal = 5000.0,
  });
  EXPECT_EQ(full.copyWith({}), full);

  // clearLockedByOther takes the other till and the employee name together but leaves
  // lockExpiresAt as it was.
  const CurrentOrderState cleared =
      full.copyWith({.lastError = error, .clearError = true, .clearLockedByOther = true});
  EXPECT_EQ(cleared.lastError, nullptr) << "clearing wins over a given error";
  EXPECT_EQ(cleared.lockedByOther, std::nullopt);
  EXPECT_EQ(cleared.lockedByEmployeeName, std::nullopt);
  EXPECT_EQ(cleared.lockExpiresAt, full.lockExpiresAt);
  // Clearing first and setting the two false values afterwards must end in the same state as doing
  // both in one copy.
  EXPECT_EQ(
      cleared.copyWith({.lockHeld = false, .inFlight = false}),
      full.copyWith(
          {.lockHeld = false, .inFlight = false, .clearError = true, .clearLockedByOther = true}));
  // initial() hands out a reference to one shared object, so the address is the same from call to
  // call.
  EXPECT_EQ(&CurrentOrderState::initial(), &CurrentOrderState::initial());
  EXPECT_EQ(CurrentOrderState::initial(), CurrentOrderState{});
}

TEST(CanEditOrder, NobodyMayNotAndAnotherWaitersOrderNeedsThePermission) {
  const auto waiter = staff("w1");
  const auto manager = staff("w2", {"orders.orders.edit_others"});
  // Called on the spot, so that admin can be const although its role is set after staff() returns.
  // It may edit orders but lacks edit_others.
  const auto admin = [] {
    core::User u = staff("w3", {"orders.orders.edit"});
    u.role = core::UserRole::admin;
    return u;
  }();
  EXPECT_FALSE(canEditOrder(std::nullopt, std::nullopt));
  EXPECT_TRUE(canEditOrder(waiter, std::nullopt));
  // An empty waiter id counts as no waiter, the same as nullopt.
  EXPECT_TRUE(canEditOrder(waiter, ""));
  EXPECT_TRUE(canEditOrder(waiter, "w1"));
  EXPECT_FALSE(canEditOrder(waiter, "w2"));
  EXPECT_TRUE(canEditOrder(manager, "w1"));
  EXPECT_FALSE(canEditOrder(admin, "w1")) << "the role alone grants nothing";
}

}  // namespace
}  // namespace cashier
