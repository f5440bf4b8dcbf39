#pragma once

// The order engine over a bill whose lines a test adds, changes and removes,
// shared by the suites of adding lines and of changing them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/pos/tests/order_engine_fixture.h"

namespace cashier {

core::Product product(std::string id, double price, std::optional<double> perKg = std::nullopt);
core::SelectedModifier modifier(std::string optionId, double price = 0);
std::vector<std::string> ids(const core::List<core::OrderItem>& lines);

class OrderLinesTest : public OrderEngineTest {
 protected:
  // A new bill without lines, nothing on the server yet.
  void openEmpty(core::OrderStatus status = core::OrderStatus::draft);

  // Lines this till added itself: none of them is known to the server.
  void openUnsent(std::vector<core::OrderItem> lines);

  bool add(std::optional<int64_t> guest, const core::Product& p, AddItemOptions options = {});

  const core::List<core::OrderItem>& lines();

  // The items PATCH takes the order back as `answer` at version 5.
  void serverSaves(const core::Order& answer);
  std::vector<PosRequest> patches();

  const core::Product plov = product("plov", 30000);
  const core::Product melon = product("melon", 18000, 20000);
  // Weighed at its price per piece: a weighed line has the unit price of a
  // line by the piece.
  const core::Product loose = product("loose", 20000);
};

}  // namespace cashier
