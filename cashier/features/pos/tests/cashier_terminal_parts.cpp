/*
 * Builds the small orders the terminal suites open: sample order "o1" with the caller's type and
 * lines put in, the rest as sampleOrder made it.
 */
#include "cashier/features/pos/tests/cashier_terminal_parts.h"

#include <utility>

#include "cashier/features/pos/tests/orders_fixture.h"

namespace cashier::terminal_parts {

core::Order orderOf(std::vector<core::OrderItem> lines, core::OrderType type,
                    core::OrderStatus status) {
  core::Order order = sampleOrder("o1", status);
  order.orderType = type;
  order.items = core::List<core::OrderItem>(std::move(lines));
  return order;
}

}  // namespace cashier::terminal_parts
