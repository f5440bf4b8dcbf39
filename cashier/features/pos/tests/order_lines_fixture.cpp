/*
 * Builds the bills, products and modifiers for tests of order lines, and runs adds to their end on
 * the engine under test. A test opens a bill first, since reading the lines dereferences the open
 * order without a check.
 */
#include "cashier/features/pos/tests/order_lines_fixture.h"

#include <set>
#include <utility>

#include "cashier/features/pos/domain/current_order_state.h"
#include "test_support/pos_server_double.h"

namespace cashier {

core::Product product(std::string id, double price, std::optional<double> perKg) {
  core::Product p;
  // The id is moved in first and the name is then built from p.id, because the parameter no longer
  // holds the text.
  p.id = std::move(id);
  p.name = "Taom " + p.id;
  p.price = price;
  p.pricePerKg = perKg;
  return p;
}

core::SelectedModifier modifier(std::string optionId, double price) {
  return {"g1", "Sous", std::move(optionId), "Sous", price};
}

std::vector<std::string> ids(const core::List<core::OrderItem>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) out.push_back(line.id);
  return out;
}

void OrderLinesTest::openEmpty(core::OrderStatus status) {
  core::Order order = sampleOrder("o1", status);
  order.waiterId = "w1";
  order.total = 0;
  open(order, 4);
}

void OrderLinesTest::openUnsent(std::vector<core::OrderItem> lines) {
  core::Order order = sampleOrder("o1");
  order.waiterId = "w1";
  order.items = std::move(lines);
  open(order, 4);
  // Set after open, on the state it left, so that the test starts with no line marked as sent.
  engine().setState(current().copyWith({.dispatchedItemIds = std::set<std::string>{}}));
}

bool OrderLinesTest::add(std::optional<int64_t> guest, const core::Product& p,
                         AddItemOptions options) {
  return finish(engine().addItem(guest, p, std::move(options)));
}

const core::List<core::OrderItem>& OrderLinesTest::lines() {
  return current().order->items;
}

// Saving asks for the lock before it sends the lines, so both routes are needed; version 5 follows
// the 4 the bill was opened at.
void OrderLinesTest::serverSaves(const core::Order& answer) {
  server.route("POST", api("/orders/o1/lock")).answer(lockAnswer());
  server.route("PATCH", api("/orders/o1/items")).answer(orderAnswer(answer, 5));
}

std::vector<PosRequest> OrderLinesTest::patches() {
  return sent("PATCH", "/orders/o1/items");
}

}  // namespace cashier
