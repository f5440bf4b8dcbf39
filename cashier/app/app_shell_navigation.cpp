// The shell's navigation: the moves between the working screens, the screens
// behind a permission, the cash movements and an order opened for payment.

#include <chrono>
#include <utility>

#include "cashier/app/app_shell.h"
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
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/shifts/presentation/cash_movements_screen.h"
#include "cashier/features/shifts/presentation/record_cash_movement_modal.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/models/order.h"

namespace cashier {
namespace {

using core::OrderType;

constexpr LocalizedText kReportsTitle{"Reports", "Отчёты", "Hisobotlar", "Ҳисоботлар"};
constexpr LocalizedText kReportsReason{
    "An authorized employee must approve to continue",
    "Для продолжения требуется подтверждение уполномоченного сотрудника",
    "Davom etish uchun huquqli xodim tasdiqlashi kerak",
    "Давом этиш учун ҳуқуқли ходим тасдиқлаши керак"};
// These three are plain Uzbek strings and not LocalizedText, so they read the same in every app
// language; text() turns them into a QString.
const char* const kDebtsTitle = "Qarzlar";
const char* const kDebtsReason = "Qarzlar ro'yxatini ko'rish uchun ruxsat kerak";
const char* const kPaymentNotice = "To'lovni asosiy terminaldan bajaring.";

constexpr auto kPaymentNoticeDuration = std::chrono::seconds(4);

QString text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

const AppLocalizations& l10nOf(Consumer& consumer) {
  return *consumer.read(appLocalizationsProvider);
}

}  // namespace

// Home is not a fixed screen: derivedNow() works it out at the time of the call, so do not keep
// its result for later.
void AppShell::_goHome() {
  setState([this] { m_screen = derivedNow().home; });
}

// Sets fields without calling setState itself, so it must be called from inside a setState block,
// as its callers here do; otherwise the change would not be announced.
void AppShell::_enterTerminal() {
  if (!m_orderType) m_orderType = OrderType::dineIn;
  // Remembers where the back button leads: entered from the orders list, back returns to the
  // orders list. A second call while already in the terminal must keep the earlier value, or back
  // would lead to the terminal itself.
  if (m_screen != CashierScreen::terminal) m_returnScreen = m_screen;
  m_screen = CashierScreen::terminal;
}

// Starts the clearing and returns without waiting for its end, so callers cannot count on the
// order being gone in the next line.
void AppShell::clearCurrentOrder() {
  spawn(m_consumer.read(currentOrderProvider.notifier()).clear());
}

// Dine-in normally leads to the floor plan, and the terminal follows once _onTableSelected has a
// table. Where the floor plan is skipped, _skipTable opens the terminal at once and drops any
// table left from before. The other order types go straight to the terminal.
void AppShell::_onOrderType(OrderType type) {
  if (type == OrderType::dineIn && derivedNow().dineInSkipsFloorPlan) {
    _skipTable(OrderType::dineIn);
    return;
  }
  setState([this, type] {
    m_orderType = type;
    if (type == OrderType::dineIn) {
      m_screen = CashierScreen::floorPlan;
    } else {
      _enterTerminal();
    }
  });
}

void AppShell::_skipTable(std::optional<OrderType> type) {
  const auto& current = m_consumer.read(currentOrderProvider);
  // Only an order bound to a table is dropped here; one without a table fits the new situation and
  // is kept.
  if (current.order && current.order->tableId) clearCurrentOrder();
  setState([this, type] {
    // Called without a type, the present order type stays; if there is none yet, _enterTerminal
    // falls back to dine-in.
    if (type) m_orderType = type;
    m_tableId.reset();
    m_tableNumber.reset();
    m_guestCount.reset();
    m_reservation.reset();
    _enterTerminal();
  });
}

void AppShell::_onTableSelected(std::string tableId, int64_t tableNumber,
                                std::optional<int64_t> guestCount,
                                std::optional<core::Reservation> reservation) {
  const auto& current = m_consumer.read(currentOrderProvider);
  // Only an order of this same table is continued. An order without a table differs as well and is
  // cleared, just like one of another table. The comparison has to come before the block below,
  // which moves tableId away.
  if (current.order && current.order->tableId != tableId) clearCurrentOrder();
  // The block takes the parameters by reference and moves from them, so it relies on setState
  // running it before this method returns.
  setState([&] {
    m_orderType = OrderType::dineIn;
    m_tableId = std::move(tableId);
    m_tableNumber = tableNumber;
    m_guestCount = guestCount;
    m_reservation = std::move(reservation);
    _enterTerminal();
  });
}

void AppShell::_onBack() {
  // Leaving the terminal gives up the current order; back from the other screens leaves it alone.
  if (m_screen == CashierScreen::terminal) clearCurrentOrder();
  const Derived d = derivedNow();
  switch (m_screen) {
    case CashierScreen::terminal:
      setState([this, d] {
        // A remembered screen wins. Without one, takeaway and delivery return to the choice of
        // order type, as does dine-in where the floor plan is skipped; ordinary dine-in returns to
        // the floor plan.
        if (m_returnScreen) {
          m_screen = *m_returnScreen;
        } else {
          m_screen = m_orderType != OrderType::dineIn || d.dineInSkipsFloorPlan
                         ? CashierScreen::orderType
                         : CashierScreen::floorPlan;
        }
        // Forgotten once used, so that the next visit to the terminal does not lead back to a
        // screen from this one.
        m_returnScreen.reset();
        m_tableId.reset();
        m_tableNumber.reset();
        m_guestCount.reset();
        m_reservation.reset();
      });
      return;
    case CashierScreen::floorPlan:
    case CashierScreen::reservations:
      // For a waiter who may not pick an order type there is no screen before this one, so back
      // means signing out: user, current shift and order type are cleared together with the change
      // to the login screen.
      if (d.isWaiter && !d.mayPickOrderType) {
        setState([this] {
          m_screen = CashierScreen::login;
          m_consumer.read(idleLockProvider.notifier()).unlock();
          m_consumer.read(currentUserProvider.notifier()).logout();
          m_consumer.read(currentShiftProvider.notifier()).clear();
          m_orderType.reset();
        });
      } else {
        setState([this, d] { m_screen = d.home; });
      }
      return;
    default:
      return;
  }
}

// An empty function means that the header has no back action on this screen. The floor plan goes
// through _onBack, where back can mean signing out; the list screens simply go home.
std::function<void()> AppShell::_headerBack() {
  switch (m_screen) {
    case CashierScreen::floorPlan:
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

// When the floor plan is itself the home screen, back would lead nowhere and none is offered. The
// exception is a waiter who may not pick an order type: for them _onBack signs out, so the action
// must stay.
std::function<void()> AppShell::_floorPlanBack(const Derived& d) {
  if (!(d.isWaiter && !d.mayPickOrderType) && d.home == CashierScreen::floorPlan) return {};
  return [this] { _onBack(); };
}

void AppShell::_openOrders(OrdersInitialTab tab) {
  setState([this, tab] {
    m_ordersTab = tab;
    m_screen = CashierScreen::orders;
  });
}

void AppShell::_openMyOrders() {
  setState([this] {
    // Set together with the screen, because m_ordersTab is shared by the order screens and could
    // still hold the tab of an earlier visit.
    m_ordersTab = OrdersInitialTab::standard;
    m_screen = CashierScreen::myOrders;
  });
}

void AppShell::_openMyTables() {
  setState([this] {
    m_ordersTab = OrdersInitialTab::active;
    m_screen = CashierScreen::myTables;
  });
}

void AppShell::_openOrdersByWaiters() {
  setState([this] { m_screen = CashierScreen::ordersByWaiters; });
}

void AppShell::_openQueue() {
  setState([this] { m_screen = CashierScreen::queueTabs; });
}

// Reports of the employee's own scope open at once. For the wider scope requirePermission has to
// yield an approver first.
QCoro::Task<> AppShell::_openReports(bool ownScope) {
  if (ownScope) {
    setState([this] { m_screen = CashierScreen::reports; });
    co_return;
  }
  const LifetimeGuard shown = screenGuard(this);
  const auto& l10n = l10nOf(m_consumer);
  auto gate = requirePermission(this, m_consumer.container(), "analytics.reports.view",
                                l10n.text(kReportsReason), l10n.text(kReportsTitle));
  const auto approver = co_await gate;
  // No approver means the permission was not given. The guard is needed as well: the shell can go
  // away while the coroutine waits, and `this` must not be touched after that. The same check
  // follows the other waits in this class.
  if (!approver || !shown) co_return;
  setState([this] { m_screen = CashierScreen::reports; });
}

QCoro::Task<> AppShell::_openDebts() {
  const LifetimeGuard shown = screenGuard(this);
  auto gate = requirePermission(this, m_consumer.container(), "finance.debts.view",
                                text(kDebtsReason), text(kDebtsTitle));
  const auto approver = co_await gate;
  if (!approver || !shown) co_return;
  setState([this] { m_screen = CashierScreen::debts; });
}

// Needs an open shift and does nothing without one. The page and its add action keep the id of the
// shift it was opened for, even if the current shift changes while the page is up.
QCoro::Task<> AppShell::_openCashMovement() {
  const auto shift = m_consumer.read(currentShiftProvider);
  if (!shift) co_return;
  const LifetimeGuard shown = screenGuard(this);
  CashMovementsScreen::OnAdd onAdd = [this, shown, id = shift->id]() -> QCoro::Task<bool> {
    // The lambda is not a coroutine itself but hands back a task that owns its copy of the id, so
    // a running task does not depend on the captures of a lambda that may be gone by then. When
    // the shell is gone, the answer is simply "not recorded".
    if (!shown) return []() -> QCoro::Task<bool> { co_return false; }();
    return _recordCashMovement(id);
  };
  QWidget* page =
      makeConsumerWidget<CashMovementsScreen>(m_consumer.container(), shift->id, std::move(onAdd));
  auto* navigator = Navigator::of(this);
  if (navigator == nullptr) {
    // The page has no owner until a route takes it, so without a navigator it must be deleted
    // here.
    delete page;
    co_return;
  }
  auto pushed = navigator->push(pageRoute(page, QStringLiteral("cashMovements")));
  co_await pushed;
}

// Yields true only for a movement the dialog reported as recorded; a dialog closed without an
// answer counts as false. The totals are refreshed before the task ends, so the caller gets its
// answer after the shift is up to date.
QCoro::Task<bool> AppShell::_recordCashMovement(std::string shiftId) {
  const LifetimeGuard shown = screenGuard(this);
  auto asked = showRecordCashMovementModal(this, m_consumer.container(), std::move(shiftId));
  const std::optional<bool> answer = co_await asked;
  const bool recorded = answer.value_or(false);
  if (recorded && shown) {
    auto refresh = _refreshShiftTotals();
    co_await refresh;
  }
  co_return recorded;
}

// Uses only the id of the given order. The order is fetched again with its version, and that
// fetched state is attached as the current order; without a repository, or when the fetch fails,
// the payment notice is shown instead.
QCoro::Task<> AppShell::_onOpenOrderPayment(core::Order order) {
  const LifetimeGuard shown = screenGuard(this);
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
  // Attaching is awaited before the screen changes, so the terminal opens with the order already
  // in place.
  co_await attaching;
  if (!shown) co_return;
  setState([this, &versioned] {
    m_orderType = versioned.order.orderType;
    m_tableId = versioned.order.tableId;
    // The number is not taken from the order, so one left over from an earlier table must not
    // remain beside the new table id.
    m_tableNumber.reset();
    m_guestCount = versioned.order.guestCount;
    m_reservation.reset();
    _enterTerminal();
  });
}

// The chip applies only in the mobile layout and only on the takeaway and delivery screens.
// Elsewhere the stored choice is not lost, just not reported.
std::optional<TakeawayChip> AppShell::_takeawayChipOrNull() {
  if (!usesMobileLayout(this)) return std::nullopt;
  if (m_screen != CashierScreen::takeawayOrders && m_screen != CashierScreen::deliveryOrders) {
    return std::nullopt;
  }
  return m_takeawayChip;
}

void AppShell::showNotice(const QString& message) {
  if (auto* host = MessageBarHost::of(this)) {
    host->show({.text = message, .duration = kPaymentNoticeDuration});
  }
}

}  // namespace cashier
