#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "cashier/app/cashier_screen.h"
#include "cashier/app/shell_rules.h"
#include "cashier/core/async/widget_coroutine.h"
#include "cashier/features/orders_overview/domain/orders_view_types.h"
#include "core/enums/order_enums.h"
#include "core/models/order.h"
#include "core/models/reservation.h"

namespace cashier {

class Consumer;
class ShellHost;

/// Where the shell stands: the screen shown and the order being made there.
struct ShellPlace {
  CashierScreen screen = CashierScreen::login;
  std::optional<core::OrderType> orderType;
  std::optional<std::string> tableId;
  std::optional<int64_t> tableNumber;
  std::optional<int64_t> guestCount;
  std::optional<core::Reservation> reservation;
  /// Where leaving the terminal goes back to.
  std::optional<CashierScreen> returnScreen;
  OrdersInitialTab ordersTab = OrdersInitialTab::standard;
  TakeawayChip takeawayChip = TakeawayChip::both;
};

/// The shell's moves between the working screens: the order types and
/// tables that lead to the terminal, the way back, the screens behind a
/// permission, the cash movements and an order opened for payment. Each move
/// changes the place and has the shell build again.
class ShellNavigation : public WidgetPart {
 public:
  ShellNavigation(Consumer& consumer, ShellHost& host);

  [[nodiscard]] const ShellPlace& place() const { return m_place; }
  [[nodiscard]] ShellRules rulesNow();

  /// A move to `target` as it stands.
  void goTo(CashierScreen target);
  void _goHome();
  void _onOrderType(core::OrderType type);
  void _skipTable(std::optional<core::OrderType> type = std::nullopt);
  void _onTableSelected(std::string tableId, int64_t tableNumber, std::optional<int64_t> guestCount,
                        std::optional<core::Reservation> reservation = std::nullopt);
  void _onBack();
  /// The header's back for the screen shown; none where it has none.
  [[nodiscard]] std::function<void()> _headerBack();
  [[nodiscard]] std::function<void()> _floorPlanBack(const ShellRules& d);
  void _openOrders(OrdersInitialTab tab = OrdersInitialTab::standard);
  void _openMyOrders();
  void _openMyTables();
  void _openOrdersByWaiters();
  void _openQueue();
  /// The phone's takeaway chip picked on the orders screen.
  void pickTakeawayChip(TakeawayChip picked);
  QCoro::Task<> _openReports(bool ownScope = false);
  QCoro::Task<> _openDebts();
  QCoro::Task<> _openCashMovement();
  QCoro::Task<bool> _recordCashMovement(std::string shiftId);
  QCoro::Task<> _onOpenOrderPayment(core::Order order);
  /// The phone's takeaway chip on the takeaway and delivery lists; none elsewhere.
  [[nodiscard]] std::optional<TakeawayChip> _takeawayChipOrNull();

  /// Into the work of a shift just entered: home, or the floor plan for a
  /// waiter who may not pick the order type.
  void enterWork(bool waiterMayNotPick);
  /// To the floor plan for dine-in, as a waiter whose cashier opened a shift.
  void enterFloorPlan();
  /// Back to the sign-in screen, forgetting the order's place.
  void leaveTill();

 private:
  // Inside a change: the terminal, remembering where it was entered from.
  void enterTerminal();
  void forgetTable();
  void clearCurrentOrder();
  void showNotice(const QString& text);

  Consumer& m_consumer;
  ShellHost& m_host;
  ShellPlace m_place;
};

}  // namespace cashier
