#pragma once

#include <QString>

namespace cashier {

/// What the app shell shows once a user is signed in and a shift is open.
enum class CashierScreen {
  login,
  orderType,
  floorPlan,
  reservations,
  terminal,
  settings,
  reports,
  orders,
  ordersByWaiters,
  myTables,
  myOrders,
  cashDesk,
  queueTabs,
  debts,
  takeawayOrders,
  deliveryOrders,
  readyDishes,
};

[[nodiscard]] QString cashierScreenName(CashierScreen screen);

/// The screen "home" leads to: on the mobile layout the queue tabs when
/// dine-in skips the floor plan, else the floor plan; elsewhere the floor plan
/// for a waiter who may not pick the order type, else the order types.
[[nodiscard]] CashierScreen homeScreenFor(bool mobileLayout, bool dineInSkipsFloorPlan,
                                          bool waiterMayNotPickOrderType);

}  // namespace cashier
