/*
 * Checks when a refused change of an order's lines may be sent again on top of the server's newer
 * order. Each row adjusts the server's order and the local lines, then asks mayRetryItemsPatch for
 * its verdict.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cashier/features/pos/domain/item_patch_retry.h"
#include "cashier/features/pos/tests/current_order_fixture.h"

namespace cashier {
namespace {

TEST(ItemPatchRetry, OnlyWithTheLockAgainstANewerOpenOrder) {
  struct Case {
    const char* name;
    std::function<void(core::Order& server, core::List<core::OrderItem>& mine)> set;
    int64_t serverVersion;
    bool lockHeld;
    bool retry;
  };
  // An order waiting for payment counts as frozen: a retry is allowed only while the lines match
  // apart from their fired quantity. Raising l1 to 3 pieces or adding l3 refuses it, even with the
  // lock and a newer version.
  const std::vector<Case> cases = {
      {"newer and open", [](auto&, auto&) {}, 5, true, true},
      {"without the lock", [](auto&, auto&) {}, 5, false, false},
      {"the same version", [](auto&, auto&) {}, 4, true, false},
      {"completed elsewhere", [](auto& s, auto&) { s.status = core::OrderStatus::completed; }, 5,
       true, false},
      {"cancelled elsewhere", [](auto& s, auto&) { s.status = core::OrderStatus::cancelled; }, 5,
       true, false},
      {"frozen, lines apart only in what was fired",
       [](auto& s, auto& mine) {
         s.status = core::OrderStatus::paymentWaiting;
         auto fired = pendingLine("l1");
         fired.firedQuantity = 2;
         mine = {fired, pendingLine("l2")};
       },
       5, true, true},
      {"frozen, a quantity changed",
       [](auto& s, auto& mine) {
         s.status = core::OrderStatus::paymentWaiting;
         auto more = pendingLine("l1");
         more.quantity = 3;
         mine = {more, pendingLine("l2")};
       },
       5, true, false},
      {"frozen, a line added",
       [](auto& s, auto& mine) {
         s.status = core::OrderStatus::paymentWaiting;
         mine = {pendingLine("l1"), pendingLine("l2"), pendingLine("l3")};
       },
       5, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::Order server = twoLineOrder();
    // Both sides start with the same lines, so a difference exists only where the row makes one.
    core::List<core::OrderItem> mine = server.items;
    c.set(server, mine);
    // The change was based on version 4, so 5 is newer and 4 is not.
    EXPECT_EQ(mayRetryItemsPatch(4, server, c.serverVersion, mine, c.lockHeld), c.retry);
  }
}

}  // namespace
}  // namespace cashier
