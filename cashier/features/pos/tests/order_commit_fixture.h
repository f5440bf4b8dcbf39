#pragma once

// The order engine's commits of the lines, shared by the suites of sending
// them and of the bill's figures they carry.

#include <cstdint>
#include <vector>

#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "test_support/pos_server_double.h"

namespace cashier {

class OrderCommitTest : public OrderEngineTest {
 protected:
  // The lock is granted and the order reads back as `server` at `version`.
  void serverHolds(const core::Order& copy, int64_t version) {
    server.clearRoutes();
    server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
    server.route("GET", api("/orders/o1")).answer(orderAnswer(copy, version));
  }
  std::vector<PosRequest> patches() { return sent("PATCH", "/orders/o1/items"); }
};

}  // namespace cashier
