/*
 * Gives each screen a fixed text name and picks the one that counts as home. Both functions work
 * from their arguments alone and keep no state.
 */
#include "cashier/app/cashier_screen.h"

namespace cashier {

QString cashierScreenName(CashierScreen screen) {
  // With no default label, a compiler that warns about unhandled enumerators can point at a screen
  // added without a name. A value outside the enum ends in the null QString after the switch.
  switch (screen) {
    case CashierScreen::login:
      return QStringLiteral("login");
    case CashierScreen::orderType:
      return QStringLiteral("orderType");
    case CashierScreen::floorPlan:
      return QStringLiteral("floorPlan");
    case CashierScreen::reservations:
      return QStringLiteral("reservations");
    case CashierScreen::terminal:
      return QStringLiteral("terminal");
    case CashierScreen::settings:
      return QStringLiteral("settings");
    case CashierScreen::reports:
      return QStringLiteral("reports");
    case CashierScreen::orders:
      return QStringLiteral("orders");
    case CashierScreen::ordersByWaiters:
      return QStringLiteral("ordersByWaiters");
    case CashierScreen::myTables:
      return QStringLiteral("myTables");
    case CashierScreen::myOrders:
      return QStringLiteral("myOrders");
    case CashierScreen::cashDesk:
      return QStringLiteral("cashDesk");
    case CashierScreen::queueTabs:
      return QStringLiteral("queueTabs");
    case CashierScreen::debts:
      return QStringLiteral("debts");
    case CashierScreen::takeawayOrders:
      return QStringLiteral("takeawayOrders");
    case CashierScreen::deliveryOrders:
      return QStringLiteral("deliveryOrders");
    case CashierScreen::readyDishes:
      return QStringLiteral("readyDishes");
  }
  return {};
}

CashierScreen homeScreenFor(bool mobileLayout, bool dineInSkipsFloorPlan,
                            bool waiterMayNotPickOrderType) {
  // The waiter's flag is not looked at on this branch: (true, false, true) still gives floorPlan.
  if (mobileLayout)
    return dineInSkipsFloorPlan ? CashierScreen::queueTabs : CashierScreen::floorPlan;
  // Here the dine-in flag has no say: (false, true, false) gives orderType.
  return waiterMayNotPickOrderType ? CashierScreen::floorPlan : CashierScreen::orderType;
}

}  // namespace cashier
