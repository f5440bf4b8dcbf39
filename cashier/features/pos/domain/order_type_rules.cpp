/*
 * Turns the user's permissions into the order types and views on offer. canPickOrderType asks for
 * the waiter's list, which starts with dine-in, so a single granted permission is enough to make
 * it true.
 */
#include "cashier/features/pos/domain/order_type_rules.h"

namespace cashier {

std::vector<core::OrderType> allowedOrderTypes(bool isWaiter, const core::User& user) {
  using core::OrderType;
  if (!isWaiter) return {OrderType::dineIn, OrderType::takeaway, OrderType::delivery};
  std::vector<OrderType> types{OrderType::dineIn};
  if (user.hasPermission("orders.orders.create_takeaway")) types.push_back(OrderType::takeaway);
  if (user.hasPermission("orders.orders.create_delivery")) types.push_back(OrderType::delivery);
  return types;
}

bool canPickOrderType(const core::User& user) {
  return allowedOrderTypes(true, user).size() > 1;
}

bool canViewTill(const core::User& user) {
  return user.hasPermission("finance.sessions.view");
}

}  // namespace cashier
