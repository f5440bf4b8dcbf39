// The working screens the shell shows and the chrome around them.

#include "cashier/app/shell_screens.h"

#include <algorithm>

#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/shell/mobile_shell.h"
#include "cashier/app/shell_host.h"
#include "cashier/app/shell_navigation.h"
#include "cashier/app/shell_shifts.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/login_screen.h"
#include "cashier/features/debt/presentation/debts_screen.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/table_settings.h"
#include "cashier/features/orders_overview/presentation/orders_screen.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/cash_desk_screen.h"
#include "cashier/features/pos/presentation/panels/home_dashboard.h"
#include "cashier/features/pos/presentation/panels/new_order_sheet.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_screen.h"
#include "cashier/features/queue/presentation/queue_tabs_screen.h"
#include "cashier/features/reports/domain/reports_scope.h"
#include "cashier/features/reports/presentation/reports_screen.h"
#include "cashier/features/reservation/presentation/reservation_screen.h"
#include "cashier/features/settings/presentation/page/settings_screen.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/models/order.h"

namespace cashier {
namespace {

using core::OrderType;

QString text(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

const AppLocalizations& l10nOf(Consumer& consumer) {
  return *consumer.read(appLocalizationsProvider);
}

}  // namespace

// Holds references and hands out callbacks that use them, so the host, navigation and shifts must
// outlive the widgets built here.
ShellScreens::ShellScreens(Consumer& consumer, ShellHost& host, ShellNavigation& navigation,
                           ShellShifts& shifts)
    : m_consumer(consumer), m_host(host), m_navigation(navigation), m_shifts(shifts) {}

// Builds a new widget for the place's screen on each call. The callbacks run later and reach
// navigation and shifts through `this`, while `user`, `shift` and `d` are handed over as they
// stand now. Actions the user is not granted are left as empty functions.
QWidget* ShellScreens::screen(const core::User& user, const core::Shift& shift,
                              const ShellRules& d) {
  const ShellPlace& place = m_navigation.place();
  const auto home = [this] { m_navigation._goHome(); };
  const auto reportsScope = reportsScopeFor(user);
  std::function<void()> reports;
  // Three cases: no scope leaves `reports` empty; an empty scope stands for all reports and goes
  // through the permission gate; a scope with content is the user's own and opens without asking.
  if (reportsScope) {
    const bool own = !reportsScope->empty();
    reports = [this, own] { spawn(m_navigation._openReports(own)); };
  }
  const bool mayMoveCash = user.hasPermission("finance.cash_movement.create");
  const auto closeShift = [this] { spawn(m_shifts._showCloseShiftModal()); };
  const auto switchUser = [this] { m_shifts._switchUser(); };
  const auto goTo = [this](CashierScreen target) {
    // `target` is copied because the returned callback outlives this call.
    return [this, target] { m_navigation.goTo(target); };
  };
  switch (place.screen) {
    case CashierScreen::login:
      return makeLoginScreen(m_consumer.container(), [this](core::User signedIn) {
        spawn(m_shifts._onLogin(std::move(signedIn)));
      });
    case CashierScreen::cashDesk: {
      CashDeskInputs inputs{
          .user = user,
          .shift = shift,
          .isFastfood = d.isFastfood,
          .canSeeShift = canViewTill(user),
          .onOpenReservations = goTo(CashierScreen::reservations),
          .onSwitchUser = switchUser,
          .onOpenReports = reports,
          .onOpenSettings = goTo(CashierScreen::settings),
      };
      // For a waiter both callbacks stay empty.
      if (!d.isWaiter) {
        inputs.onCloseShift = closeShift;
        inputs.onOpenDebts = [this] { spawn(m_navigation._openDebts()); };
      }
      // Depends on the permission, not the role, so a waiter who holds it gets the action too.
      if (mayMoveCash) inputs.onCashMovement = [this] { spawn(m_navigation._openCashMovement()); };
      if (d.isWaiter) inputs.onOpenMyOrders = [this] { m_navigation._openMyOrders(); };
      return makeConsumerWidget<CashDeskScreen>(m_consumer.container(), std::move(inputs));
    }
    case CashierScreen::orderType: {
      HomeInputs inputs{
          .user = user,
          .shift = shift,
          .onOrderType = [this](OrderType type) { m_navigation._onOrderType(type); },
          .onOpenReservations = goTo(CashierScreen::reservations),
          .onOpenReadyDishes = goTo(CashierScreen::readyDishes),
          .onOpenSettings = goTo(CashierScreen::settings),
          .onSwitchUser = switchUser,
          .onOpenQueue = [this] { m_navigation._openQueue(); },
          .onOpenActiveOrders = [this] { m_navigation._openOrders(OrdersInitialTab::active); },
          .onOpenClosedOrders = [this] { m_navigation._openOrders(OrdersInitialTab::completed); },
          .onOpenTakeawayOrders = goTo(CashierScreen::takeawayOrders),
          .onOpenDeliveryOrders = goTo(CashierScreen::deliveryOrders),
          .onOpenReports = reports,
          .isFastfood = d.isFastfood,
      };
      if (!d.isWaiter) {
        inputs.onCloseShift = closeShift;
        inputs.onOpenDebts = [this] { spawn(m_navigation._openDebts()); };
      }
      if (mayMoveCash) inputs.onCashMovement = [this] { spawn(m_navigation._openCashMovement()); };
      return makeConsumerWidget<HomeScreen>(m_consumer.container(), std::move(inputs));
    }
    case CashierScreen::floorPlan: {
      FloorPlanScreen::Inputs inputs{
          .onTableSelected =
              [this](std::string tableId, int64_t tableNumber, std::optional<int64_t> guests,
                     std::optional<core::Reservation> reservation) {
                m_navigation._onTableSelected(std::move(tableId), tableNumber, guests,
                                              std::move(reservation));
              },
          .onBack = m_navigation._floorPlanBack(d),
          .onOrderType = [this](OrderType type) { m_navigation._onOrderType(type); },
      };
      // Not offered in restaurant mode. _skipTable gets no type here, so the one in the place is
      // kept, which is dine-in when the plan was reached through enterFloorPlan.
      if (!d.isRestaurant) inputs.onSkipTable = [this] { m_navigation._skipTable(); };
      return makeConsumerWidget<FloorPlanScreen>(m_consumer.container(), std::move(inputs));
    }
    case CashierScreen::reservations:
      return makeConsumerWidget<ReservationScreen>(m_consumer.container(), home);
    case CashierScreen::settings:
      return makeConsumerWidget<SettingsScreen>(m_consumer.container(), home);
    case CashierScreen::reports:
      // The scope is passed on just when it limits the reports; nullopt stands for all of them,
      // the case that _openReports puts behind the permission gate.
      return makeConsumerWidget<ReportsScreen>(
          m_consumer.container(), home,
          reportsScope && !reportsScope->empty() ? reportsScope : std::nullopt);
    case CashierScreen::readyDishes:
      // On the phone the screen gets its own way home; on the desktop the callback is empty, as
      // frame gives the header one through _headerBack.
      return makeConsumerWidget<ReadyDishesScreen>(m_consumer.container(),
                                                   usesMobileLayout(m_host.shellWidget())
                                                       ? std::function<void()>(home)
                                                       : std::function<void()>());
    // Viewing is gated in _openDebts; repaying is a separate right, taken from the signed-in user
    // and not from whoever approved the viewing.
    case CashierScreen::debts:
      return makeConsumerWidget<DebtsScreen>(m_consumer.container(), home,
                                             user.hasPermission("finance.debts.repay"));
    case CashierScreen::terminal: {
      CashierTerminal::Inputs inputs{
          .orderType = place.orderType.value_or(OrderType::dineIn),
          .user = user,
          .currentShift = shift,
          .tableId = place.tableId,
          .tableNumber = place.tableNumber,
          .guests = place.guestCount,
          .reservation = place.reservation,
          .onBack = [this] { m_navigation._onBack(); },
          .onCloseShift = closeShift,
          .onSwitchUser = switchUser,
      };
      // Goes by _goHome, which changes the screen alone: unlike _onBack, it keeps the current
      // order and the table.
      if (d.mayPickOrderType) inputs.onChangeOrderType = home;
      return makeConsumerWidget<CashierTerminal>(m_consumer.container(), std::move(inputs));
    }
    case CashierScreen::orders:
    case CashierScreen::ordersByWaiters:
    case CashierScreen::myTables:
    case CashierScreen::myOrders:
    case CashierScreen::takeawayOrders:
    case CashierScreen::deliveryOrders:
      // Six screens share one widget class; ordersScreen sets them apart by scope, owner and
      // grouping.
      return ordersScreen(user, shift);
    case CashierScreen::queueTabs:
      return makeConsumerWidget<QueueTabsScreen>(
          m_consumer.container(), user, shift, home,
          [this](const core::Order& order) { spawn(m_navigation._onOpenOrderPayment(order)); });
  }
  // The switch has no default, so a CashierScreen value without a case ends up here and the caller
  // gets null.
  return nullptr;
}

// Turns the place into the filter of one list: scope for the kind of orders, owner for whose they
// are, grouping for how they are set out. For example, myTables gives dineIn with the user's id,
// myOrders gives all with the user's id, and ordersByWaiters gives all, grouped by staff, without
// an owner.
QWidget* ShellScreens::ordersScreen(const core::User& user, const core::Shift& shift) {
  const ShellPlace& place = m_navigation.place();
  const auto chip = m_navigation._takeawayChipOrNull();
  OrdersScope scope = OrdersScope::all;
  // A chip exists just on the phone's takeaway and delivery lists, and there it outranks the
  // screen: on takeawayOrders with the chip at `both`, the scope is takeawayAndDelivery, not
  // takeawayOnly.
  if (chip) {
    scope = *chip == TakeawayChip::delivery   ? OrdersScope::deliveryOnly
            : *chip == TakeawayChip::takeaway ? OrdersScope::takeawayOnly
                                              : OrdersScope::takeawayAndDelivery;
  } else if (place.screen == CashierScreen::myTables) {
    scope = OrdersScope::dineIn;
  } else if (place.screen == CashierScreen::takeawayOrders) {
    scope = OrdersScope::takeawayOnly;
  } else if (place.screen == CashierScreen::deliveryOrders) {
    scope = OrdersScope::deliveryOnly;
  }
  const bool own =
      place.screen == CashierScreen::myTables || place.screen == CashierScreen::myOrders;
  // Serves both opening and paying, so either one has the order fetched again, attached and shown
  // in the terminal.
  const auto open = [this](const core::Order& order) {
    spawn(m_navigation._onOpenOrderPayment(order));
  };
  OrdersScreenInputs inputs{
      .user = user,
      .shift = shift,
      .scope = scope,
      .initialTab = place.ordersTab,
      .grouping = place.screen == CashierScreen::ordersByWaiters ? OrdersGrouping::byStaff
                                                                 : OrdersGrouping::none,
      .ownerId = own ? std::optional<std::string>(user.id) : std::nullopt,
      .onOrderType = [this](OrderType type) { m_navigation._onOrderType(type); },
      .onBack = [this] { m_navigation._goHome(); },
      .onOpenPayment = open,
      .onOpenOrder = open,
      .takeawayChip = chip,
      .onTakeawayChipChanged =
          [this](TakeawayChip picked) { m_navigation.pickTakeawayChip(picked); },
  };
  return new OrdersScreen(m_consumer.container(), std::move(inputs));
}

// Wraps the body twice, whatever the layout: DesktopChrome goes around the body and MobileShell
// around that. Entries the rules do not grant are left without a callback. `d` belongs to the
// caller, so callbacks that run later must copy what they need of it.
QWidget* ShellScreens::frame(QWidget* body, const core::Shift& shift, const ShellRules& d) {
  const ShellPlace& place = m_navigation.place();
  DesktopChrome::Inputs chrome{
      .screen = place.screen,
      .shiftNumber = text(shift.shiftNumber),
      .shiftUserName = text(shift.userName),
      .onBack = m_navigation._headerBack(),
      .onLock = [this] { m_consumer.read(idleLockProvider.notifier()).lockNow(); },
      .onHallTab = [this] { m_navigation._onOrderType(OrderType::dineIn); },
      .isFastfood = d.isFastfood,
  };
  if (d.mayPickOrderType) chrome.onHome = [this] { m_navigation._goHome(); };
  // A waiter outside fastfood gets onMyTables below instead. In fastfood the tab opens the queue,
  // for waiters and others alike.
  if (!d.waiterAtTables) {
    chrome.onAllTablesTab = d.isFastfood
                                ? std::function<void()>([this] { m_navigation._openQueue(); })
                                : std::function<void()>([this] { m_navigation._openOrders(); });
  }
  if (!d.isWaiter) {
    chrome.onByStaffTab = [this] { m_navigation._openOrdersByWaiters(); };
    // The user is read at the tap, not at the build, so the table settings follow whoever is
    // signed in by then.
    chrome.onTableSettings = [this] {
      openTableSettings(m_host.shellWidget(), m_consumer.read(currentUserProvider),
                        m_consumer.container());
    };
  }
  // The two waiter entries differ: my tables is left out in fastfood, while my orders is there for
  // every waiter.
  if (d.waiterAtTables) chrome.onMyTables = [this] { m_navigation._openMyTables(); };
  if (d.isWaiter) chrome.onMyOrders = [this] { m_navigation._openMyOrders(); };
  // The quick check starts a takeaway order, so that type must be among the allowed ones.
  // _onOrderType then enters the terminal directly, without a floor plan.
  if (std::find(d.allowedOrderTypes.begin(), d.allowedOrderTypes.end(), OrderType::takeaway) !=
      d.allowedOrderTypes.end()) {
    chrome.onQuickCheck = [this] { m_navigation._onOrderType(OrderType::takeaway); };
  }
  auto* framed = makeConsumerWidget<DesktopChrome>(m_consumer.container(), std::move(chrome), body);

  MobileShell::Inputs shell{
      .screen = place.screen,
      .dineInSkipsFloorPlan = d.dineInSkipsFloorPlan,
      .onTab = [this, skips = d.dineInSkipsFloorPlan](
                   MobileTab tab) { m_navigation.goTo(screenForMobileTab(tab, skips)); },
      .onNewOrder =
          [this] {
            // Read at the tap: if the user has signed out since the build, no sheet opens.
            const auto user = m_consumer.read(currentUserProvider);
            if (!user) return;
            spawn(showNewOrderSheet(m_host.shellWidget(), l10nOf(m_consumer), *user,
                                    [this](OrderType type) { m_navigation._onOrderType(type); }));
          },
  };
  return makeConsumerWidget<MobileShell>(m_consumer.container(), std::move(shell), framed);
}

}  // namespace cashier
