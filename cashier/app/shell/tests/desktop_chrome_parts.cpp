/*
 * Supplies the chrome tests with a list of screens and with ready inputs for two roles, the
 * waiter's made by changing the cashier's. Each cashier action writes its name to the caller's
 * list, or does nothing when there is none.
 */
#include "cashier/app/shell/tests/desktop_chrome_parts.h"

#include <functional>
#include <string>
#include <vector>

namespace cashier::chrome_test {

using Screen = CashierScreen;

const std::vector<Screen> kAllScreens{
    Screen::login,           Screen::orderType, Screen::floorPlan,      Screen::reservations,
    Screen::terminal,        Screen::settings,  Screen::reports,        Screen::orders,
    Screen::ordersByWaiters, Screen::myTables,  Screen::myOrders,       Screen::cashDesk,
    Screen::queueTabs,       Screen::debts,     Screen::takeawayOrders, Screen::deliveryOrders,
    Screen::readyDishes,
};

Inputs cashierInputs(Screen screen, std::vector<std::string>* calls) {
  auto note = [calls](std::string what) -> std::function<void()> {
    // Both captures are copies, since `what` ends with the call to `note`; the list itself must
    // outlive the actions.
    return [calls, what] {
      if (calls != nullptr) calls->push_back(what);
    };
  };
  return {.screen = screen,
          .shiftNumber = QStringLiteral("12"),
          .shiftUserName = QStringLiteral("Dilnoza"),
          .onBack = note("back"),
          .onLock = note("lock"),
          .onHome = note("home"),
          .onHallTab = note("hall"),
          .onAllTablesTab = note("all tables"),
          .onByStaffTab = note("by staff"),
          .onQuickCheck = note("quick check"),
          .onTableSettings = note("table settings")};
}

Inputs waiterInputs(Screen screen, bool takeaway) {
  Inputs in = cashierInputs(screen);
  in.onAllTablesTab = nullptr;
  in.onByStaffTab = nullptr;
  in.onTableSettings = nullptr;
  // Does nothing when called but is not empty, so the action counts as present, unlike those set
  // to null above.
  in.onMyTables = [] {};
  in.onMyOrders = [] {};
  if (!takeaway) in.onQuickCheck = nullptr;
  return in;
}

}  // namespace cashier::chrome_test
