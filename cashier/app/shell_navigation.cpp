// The shell's moves between the working screens.

#include "cashier/app/shell_navigation.h"

#include <chrono>
#include <utility>

#include "cashier/app/shell_host.h"
#include "cashier/app/shift_totals.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/shifts/presentation/cash_movements_screen.h"
#include "cashier/features/shifts/presentation/record_cash_movement_modal.h"
#include "cashier/l10n/app/shell_navigation_texts.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/models/order.h"

namespace cashier {
namespace {

using core::OrderType;
using namespace shell_navigation_texts;

constexpr auto kPaymentNoticeDuration = std::chrono::seconds(4);

QString text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

const AppLocalizations& l10nOf(Consumer& consumer) {
  return *consumer.read(appLocalizationsProvider);
}

}  // namespace

ShellNavigation::ShellNavigation(Consumer& consumer, ShellHost& host)
    : m_consumer(consumer), m_host(host) {}

// Reads the providers afresh, so a move follows the user, settings and tables of the moment it
// runs, not those of the last build.
ShellRules ShellNavigation::rulesNow() {
  return shellRulesNow(m_consumer, m_host.shellWidget());
}

// Changes the screen and nothing else: order type, table, return screen and current order stay as
// they were.
void ShellNavigation::goTo(CashierScreen target) {
  m_host.setState([this, target] { m_place.screen = target; });
}

// Keeps the order type and returnScreen. It does not rebuild by itself, so callers run it inside a
// setState change.
void ShellNavigation::forgetTable() {
  m_place.tableId.reset();
  m_place.tableNumber.reset();
  m_place.guestCount.reset();
  m_place.reservation.reset();
}

void ShellNavigation::pickTakeawayChip(TakeawayChip picked) {
  m_host.setState([this, picked] {
    // The chip is stored along with the screen because `takeaway` and `both` lead to the same
    // takeawayOrders screen; ordersScreen tells them apart by the chip.
    m_place.takeawayChip = picked;
    m_place.screen = picked == TakeawayChip::delivery ? CashierScreen::deliveryOrders
                                                      : CashierScreen::takeawayOrders;
  });
}

void ShellNavigation::enterWork(bool waiterMayNotPick) {
  m_host.setState([this, waiterMayNotPick] {
    if (waiterMayNotPick) {
      m_place.orderType = OrderType::dineIn;
      m_place.screen = CashierScreen::floorPlan;
    } else {
      m_place.screen = rulesNow().home;
    }
  });
}

void ShellNavigation::enterFloorPlan() {
  m_host.setState([this] {
    m_place.orderType = OrderType::dineIn;
    m_place.screen = CashierScreen::floorPlan;
  });
}

void ShellNavigation::leaveTill() {
  m_host.setState([this] {
    m_place.screen = CashierScreen::login;
    m_place.orderType.reset();
    forgetTable();
  });
}

void ShellNavigation::_goHome() {
  m_host.setState([this] { m_place.screen = rulesNow().home; });
}

void ShellNavigation::enterTerminal() {
  if (!m_place.orderType) m_place.orderType = OrderType::dineIn;
  // Taken before `screen` is overwritten, and skipped when the terminal is already shown, or back
  // would lead to the terminal itself. Entered from takeawayOrders, returnScreen becomes
  // takeawayOrders, and a second call at the terminal leaves it so.
  if (m_place.screen != CashierScreen::terminal) m_place.returnScreen = m_place.screen;
  m_place.screen = CashierScreen::terminal;
}

void ShellNavigation::clearCurrentOrder() {
  spawn(m_consumer.read(currentOrderProvider.notifier()).clear());
}

void ShellNavigation::_onOrderType(OrderType type) {
  // Dine-in without a floor plan goes through _skipTable, which also drops an earlier table and an
  // order tied to it.
  if (type == OrderType::dineIn && rulesNow().dineInSkipsFloorPlan) {
    _skipTable(OrderType::dineIn);
    return;
  }
  m_host.setState([this, type] {
    m_place.orderType = type;
    if (type == OrderType::dineIn) {
      m_place.screen = CashierScreen::floorPlan;
    } else {
      enterTerminal();
    }
  });
}

// A current order bound to a table is cleared, since its table is being dropped; an order without
// one is kept. With no `type`, the order type in the place stands, and enterTerminal fills in
// dine-in if there is none.
void ShellNavigation::_skipTable(std::optional<OrderType> type) {
  const auto& current = m_consumer.read(currentOrderProvider);
  if (current.order && current.order->tableId) clearCurrentOrder();
  m_host.setState([this, type] {
    if (type) m_place.orderType = type;
    forgetTable();
    enterTerminal();
  });
}

void ShellNavigation::_onTableSelected(std::string tableId, int64_t tableNumber,
                                       std::optional<int64_t> guestCount,
                                       std::optional<core::Reservation> reservation) {
  const auto& current = m_consumer.read(currentOrderProvider);
  // An order without a table counts as different too: picking `t1` keeps an order at `t1` but
  // clears one at `t2` or one with no table. The check has to come before the change below moves
  // `tableId` away.
  if (current.order && current.order->tableId != tableId) clearCurrentOrder();
  // Captures the parameters by reference and moves from them, which relies on setState running the
  // change before it returns.
  m_host.setState([&] {
    m_place.orderType = OrderType::dineIn;
    m_place.tableId = std::move(tableId);
    m_place.tableNumber = tableNumber;
    m_place.guestCount = guestCount;
    m_place.reservation = std::move(reservation);
    enterTerminal();
  });
}

void ShellNavigation::_onBack() {
  // Done while `screen` still says terminal, so leaving the terminal drops the current order
  // whichever screen comes next.
  if (m_place.screen == CashierScreen::terminal) clearCurrentOrder();
  const ShellRules d = rulesNow();
  switch (m_place.screen) {
    case CashierScreen::terminal:
      m_host.setState([this, d] {
        if (m_place.returnScreen) {
          m_place.screen = *m_place.returnScreen;
        } else {
          // Fallback for a terminal entered without a return screen: dine-in with a floor plan
          // goes back to the plan; another type, no type at all or a skipped plan goes to the
          // order types.
          m_place.screen = m_place.orderType != OrderType::dineIn || d.dineInSkipsFloorPlan
                               ? CashierScreen::orderType
                               : CashierScreen::floorPlan;
        }
        m_place.returnScreen.reset();
        forgetTable();
      });
      return;
    case CashierScreen::floorPlan:
    case CashierScreen::reservations:
      // For a waiter who may not pick the order type, back ends the session: the idle lock is
      // released, then the user is logged out and the shift cleared. Others go to their home
      // screen.
      if (d.isWaiter && !d.mayPickOrderType) {
        m_host.setState([this] {
          m_place.screen = CashierScreen::login;
          m_consumer.read(idleLockProvider.notifier()).unlock();
          m_consumer.read(currentUserProvider.notifier()).logout();
          m_consumer.read(currentShiftProvider.notifier()).clear();
          m_place.orderType.reset();
        });
      } else {
        m_host.setState([this, d] { m_place.screen = d.home; });
      }
      return;
    default:
      return;
  }
}

std::function<void()> ShellNavigation::_headerBack() {
  switch (m_place.screen) {
    case CashierScreen::floorPlan:
      // Goes through _onBack rather than _goHome because, for a waiter who may not pick the order
      // type, leaving the plan means signing out.
      return [this] { _onBack(); };
    case CashierScreen::myTables:
    case CashierScreen::myOrders:
    case CashierScreen::orders:
    case CashierScreen::ordersByWaiters:
    case CashierScreen::takeawayOrders:
    case CashierScreen::deliveryOrders:
    case CashierScreen::readyDishes:
    case CashierScreen::reports:
      return [this] { _goHome(); };
    default:
      return {};
  }
}

std::function<void()> ShellNavigation::_floorPlanBack(const ShellRules& d) {
  // When the plan is itself home, back would land on the same screen, so none is offered. A waiter
  // who may not pick the order type is excepted, since _onBack signs that waiter out.
  if (!(d.isWaiter && !d.mayPickOrderType) && d.home == CashierScreen::floorPlan) return {};
  return [this] { _onBack(); };
}

void ShellNavigation::_openOrders(OrdersInitialTab tab) {
  m_host.setState([this, tab] {
    m_place.ordersTab = tab;
    m_place.screen = CashierScreen::orders;
  });
}

void ShellNavigation::_openMyOrders() {
  m_host.setState([this] {
    m_place.ordersTab = OrdersInitialTab::standard;
    m_place.screen = CashierScreen::myOrders;
  });
}

void ShellNavigation::_openMyTables() {
  m_host.setState([this] {
    m_place.ordersTab = OrdersInitialTab::active;
    m_place.screen = CashierScreen::myTables;
  });
}

void ShellNavigation::_openOrdersByWaiters() {
  m_host.setState([this] { m_place.screen = CashierScreen::ordersByWaiters; });
}

void ShellNavigation::_openQueue() {
  m_host.setState([this] { m_place.screen = CashierScreen::queueTabs; });
}

QCoro::Task<> ShellNavigation::_openReports(bool ownScope) {
  if (ownScope) {
    m_host.setState([this] { m_place.screen = CashierScreen::reports; });
    co_return;
  }
  // Taken before the wait: the shell's screen may be gone once the permission request ends, and
  // then the place must not be changed.
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  const auto& l10n = l10nOf(m_consumer);
  auto gate =
      requirePermission(m_host.shellWidget(), m_consumer.container(), "analytics.reports.view",
                        l10n.text(kReportsReason), l10n.text(kReportsTitle));
  const auto approver = co_await gate;
  if (!approver || !shown) co_return;
  m_host.setState([this] { m_place.screen = CashierScreen::reports; });
}

QCoro::Task<> ShellNavigation::_openDebts() {
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  auto gate = requirePermission(m_host.shellWidget(), m_consumer.container(), "finance.debts.view",
                                text(kDebtsReason), text(kDebtsTitle));
  const auto approver = co_await gate;
  if (!approver || !shown) co_return;
  m_host.setState([this] { m_place.screen = CashierScreen::debts; });
}

QCoro::Task<> ShellNavigation::_openCashMovement() {
  const auto shift = m_consumer.read(currentShiftProvider);
  if (!shift) co_return;
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  // The page may call this after the shell's screen or this part has gone, so both guards are
  // checked before `this` is used. The lambda is not a coroutine itself: it returns the task of
  // _recordCashMovement, which holds its own copy of the id, so the captures are not needed
  // afterwards.
  CashMovementsScreen::OnAdd onAdd = [this, shown, alive = partGuard(),
                                      id = shift->id]() -> QCoro::Task<bool> {
    if (!shown || !alive) return []() -> QCoro::Task<bool> { co_return false; }();
    return _recordCashMovement(id);
  };
  QWidget* page =
      makeConsumerWidget<CashMovementsScreen>(m_consumer.container(), shift->id, std::move(onAdd));
  auto* navigator = Navigator::of(m_host.shellWidget());
  if (navigator == nullptr) {
    // No route has taken the page yet, so it is freed here.
    delete page;
    co_return;
  }
  auto pushed = navigator->push(pageRoute(page, QStringLiteral("cashMovements")));
  co_await pushed;
}

QCoro::Task<bool> ShellNavigation::_recordCashMovement(std::string shiftId) {
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  auto asked =
      showRecordCashMovementModal(m_host.shellWidget(), m_consumer.container(), std::move(shiftId));
  const std::optional<bool> answer = co_await asked;
  const bool recorded = answer.value_or(false);
  // Skipped when nothing was recorded or the shell's screen has gone; the answer still goes back
  // to the page in both cases.
  if (recorded && shown) {
    auto refresh = refreshShiftTotals(m_consumer.container(), shown);
    co_await refresh;
  }
  co_return recorded;
}

// Works in three steps: fetch the order anew with its version, attach it as the current order,
// then move the place to it. The `order` passed in serves for its id alone; type, table and guests
// come from the fetched one.
QCoro::Task<> ShellNavigation::_onOpenOrderPayment(core::Order order) {
  const LifetimeGuard shown = screenGuard(m_host.shellWidget());
  const auto repository = m_consumer.read(ordersRepositoryProvider);
  if (!repository) {
    showNotice(text(kPaymentNotice));
    co_return;
  }
  auto fetching = repository->fetchOneWithVersion(order.id);
  const auto fetched = co_await fetching;
  if (!shown) co_return;
  if (!fetched) {
    showNotice(text(kPaymentNotice));
    co_return;
  }
  const VersionedOrder versioned = fetched.value();
  auto attaching = m_consumer.read(currentOrderProvider.notifier())
                       .attachOrder(versioned.order, versioned.version);
  // Awaited before the move, so the terminal is entered once the attaching has finished.
  co_await attaching;
  if (!shown) co_return;
  m_host.setState([this, &versioned] {
    m_place.orderType = versioned.order.orderType;
    m_place.tableId = versioned.order.tableId;
    // Number and reservation are not taken from the fetched order, so those left by an earlier
    // table are dropped rather than carried over to this one.
    m_place.tableNumber.reset();
    m_place.guestCount = versioned.order.guestCount;
    m_place.reservation.reset();
    enterTerminal();
  });
}

std::optional<TakeawayChip> ShellNavigation::_takeawayChipOrNull() {
  // Without a chip, ordersScreen picks its scope from the screen itself, as the desktop layout
  // needs.
  if (!usesMobileLayout(m_host.shellWidget())) return std::nullopt;
  if (m_place.screen != CashierScreen::takeawayOrders &&
      m_place.screen != CashierScreen::deliveryOrders) {
    return std::nullopt;
  }
  return m_place.takeawayChip;
}

void ShellNavigation::showNotice(const QString& message) {
  // Where no message bar host is found, the notice is dropped silently.
  if (auto* host = MessageBarHost::of(m_host.shellWidget())) {
    host->show({.text = message, .duration = kPaymentNoticeDuration});
  }
}

}  // namespace cashier
