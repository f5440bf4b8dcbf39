#pragma once

// The overview's actions in demo mode: the same container over the demo
// adapter in place of the server. Its members are made in
// overview_demo_fixture.cpp, so that its tests' files, split by behaviour,
// stay under the memory line of one compile.

#include <cstddef>
#include <string>

#include "cashier/features/orders_overview/tests/order_actions_fixture.h"
#include "cashier/features/pos/data/orders_repository.h"

namespace cashier {

class OverviewDemoTest : public OrderActionsTest {
 protected:
  void SetUp() override;

  /// The paid flag's entries the container holds.
  size_t paidEntries();
  /// The order's status after an action, or the failure it answered.
  std::string status(const Result<VersionedOrder>& result);
};

}  // namespace cashier
