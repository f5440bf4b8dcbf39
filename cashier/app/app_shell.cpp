// The shell's screens: which one shows, what each is made with, and the
// chrome around them; moving between them is in app_shell_navigation.cpp.

#include "cashier/app/app_shell.h"

#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "cashier/app/shell/desktop_chrome.h"
#include "cashier/app/shell/mobile_shell.h"
#include "cashier/app/shift_restriction_screen.h"
#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/keyboard_focus_listener.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/stand_in_screen.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/lock_screen.h"
#include "cashier/features/auth/presentation/login_screen.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/debt/presentation/debts_screen.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/floor_plan_screen.h"
#include "cashier/features/floor_plan/presentation/table_settings.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/orders_overview/application/aggregator_arrival_alert.h"
#include "cashier/features/orders_overview/presentation/orders_screen.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/order_type_rules.h"
#include "cashier/features/pos/presentation/cashier_terminal.h"
#include "cashier/features/pos/presentation/panels/cash_desk_screen.h"
#include "cashier/features/pos/presentation/panels/home_dashboard.h"
#include "cashier/features/pos/presentation/panels/new_order_sheet.h"
#include "cashier/features/pos/presentation/panels/ready_dishes_screen.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/queue/application/queue_audio_controller.h"
#include "cashier/features/queue/presentation/queue_tabs_screen.h"
#include "cashier/features/reports/domain/reports_scope.h"
#include "cashier/features/reports/presentation/reports_screen.h"
#include "cashier/features/reservation/presentation/reservation_screen.h"
#include "cashier/features/settings/presentation/page/settings_screen.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/updates/providers/open_settings_request.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/stand_in_texts.h"
#include "core/enums/wire_enum.h"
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

QString orderTypeName(OrderType type) {
  const std::string_view name = core::enumName(type);
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

AppShell::AppShell(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_layout(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("AppShell"));
  m_layout->setContentsMargins(0, 0, 0, 0);

  consumer.listen(idleLockProvider, [this](const std::optional<bool>& was, const bool& locked) {
    if (!locked || was.value_or(false)) return;
    // Dialogs and sheets close so that the lock screen is not hidden beneath them.
    addPostFrameCallback(this, [this] {
      if (auto* navigator = Navigator::of(this)) navigator->popToPage();
    });
  });
  consumer.listen(openSettingsRequestProvider, [this](const int&) {
    if (m_screen == CashierScreen::login || m_screen == CashierScreen::settings) return;
    setState([this] { m_screen = CashierScreen::settings; });
  });
  listenToBackgroundEvents();
  consumer.render([this] { build(); });
}

AppShell::~AppShell() = default;

void AppShell::setState(const std::function<void()>& change) {
  change();
  if (m_building) {
    m_buildAgain = true;
    return;
  }
  m_consumer.render([this] { build(); });
}

AppShell::Derived AppShell::derive(
    const std::optional<core::User>& user, const BranchSettings& settings,
    const std::optional<std::vector<core::RestaurantTable>>& tables) {
  Derived d;
  const core::ServiceMode mode = settings.serviceMode();
  d.isWaiter = user && user->role == core::UserRole::waiter;
  d.isFastfood = mode == core::ServiceMode::fastfood;
  d.isRestaurant = mode == core::ServiceMode::restaurant;
  d.waiterAtTables = d.isWaiter && !d.isFastfood;
  if (user) d.allowedOrderTypes = allowedOrderTypes(d.isWaiter, *user);
  d.mayPickOrderType = !d.isWaiter || (user && canPickOrderType(*user));
  d.dineInSkipsFloorPlan = dineInSkipsFloorPlan(d.isWaiter, mode, tables ? &*tables : nullptr);
  d.home = homeScreenFor(usesMobileLayout(this), d.dineInSkipsFloorPlan,
                         d.isWaiter && !d.mayPickOrderType);
  return d;
}

AppShell::Derived AppShell::derivedNow() {
  return derive(m_consumer.read(currentUserProvider), m_consumer.read(branchSettingsProvider),
                m_consumer.read(tablesProvider));
}

QString AppShell::buildKey(const core::User& user, const std::optional<core::Shift>& shift,
                           ShiftGate gate, const Derived& d) const {
  const auto& l10n = l10nOf(m_consumer);
  QStringList parts{QString::number(static_cast<int>(gate)),
                    text(l10n.locale().languageCode),
                    text(l10n.locale().scriptCode.value_or(std::string())),
                    text(user.toString()),
                    shift ? text(shift->toString()) : QString(),
                    cashierScreenName(m_screen),
                    m_orderType ? orderTypeName(*m_orderType) : QString(),
                    text(m_tableId.value_or(std::string())),
                    QString::number(m_tableNumber.value_or(-1)),
                    QString::number(m_guestCount.value_or(-1)),
                    m_reservation ? text(m_reservation->id) : QString(),
                    QString::number(static_cast<int>(m_ordersTab)),
                    QString::number(static_cast<int>(m_takeawayChip))};
  for (const bool flag : {d.isFastfood, d.isRestaurant, d.mayPickOrderType, d.dineInSkipsFloorPlan,
                          usesMobileLayout(this)}) {
    parts << (flag ? QStringLiteral("1") : QStringLiteral("0"));
  }
  return parts.join(u'|');
}

void AppShell::build() {
  m_building = true;
  // Before the user is looked at: the syncs run under the sign-in screen too.
  keepBackgroundAlive();
  const auto user = m_consumer.watch(currentUserProvider);
  const bool locked = m_consumer.watch(idleLockProvider);
  const auto shift = m_consumer.watch(currentShiftProvider);
  const auto settings = m_consumer.watch(branchSettingsProvider);
  const auto tables = m_consumer.watch(tablesProvider);
  m_consumer.watch(appLocalizationsProvider);

  // The screen is made anew only when what it is made from changed, so that
  // a refresh of an unrelated provider keeps what a screen holds (a PIN half
  // typed, a scrolled list).
  QString key;
  std::function<QWidget*()> make;
  if (!user) {
    key = QStringLiteral("login");
    make = [this] {
      return makeLoginScreen(m_consumer.container(),
                             [this](core::User signedIn) { spawn(_onLogin(std::move(signedIn))); });
    };
  } else if (locked) {
    key = QStringLiteral("lock");
    make = [this] { return makeLockScreen(m_consumer.container(), [this] { _switchUser(); }); };
  } else {
    const Derived d = derive(user, settings, tables);
    ShiftGate gate = ShiftGate::open;
    if (!shift || shift->status == core::ShiftStatus::closed) {
      gate =
          m_resolvingShift ? ShiftGate::resolving : (shift ? ShiftGate::closed : ShiftGate::none);
    }
    key = buildKey(*user, shift, gate, d);
    if (gate == ShiftGate::open) {
      make = [this, user = *user, shift = *shift, d] {
        return frame(buildScreen(user, shift, d), shift, d);
      };
    } else {
      make = [this, gate, user = *user, d] { return buildGate(gate, user, d.isWaiter); };
    }
  }
  if (!m_content || key != m_contentKey) {
    m_contentKey = key;
    showContent(make());
  }

  if (m_lastBuiltScreen && *m_lastBuiltScreen != m_screen) {
    addPostFrameCallback(this, [] { keyboardRouteObserver().dismiss(); });
  }
  m_lastBuiltScreen = m_screen;
  followQueueAudioSetting();
  m_building = false;
  if (m_buildAgain) {
    m_buildAgain = false;
    m_consumer.render([this] { build(); });
  }
}

void AppShell::showContent(QWidget* content) {
  if (m_content) {
    // The old screen may be the sender of the click that led here.
    m_layout->removeWidget(m_content);
    m_content->hide();
    m_content->setParent(nullptr);
    m_content->deleteLater();
  }
  m_content = content;
  content->setParent(this);
  m_layout->addWidget(content);
  content->show();
}

QWidget* AppShell::buildGate(ShiftGate gate, const core::User& user, bool isWaiter) {
  if (gate == ShiftGate::resolving) {
    auto* splash = new StandInScreen(QStringLiteral("ConnectingSplash"), l10nOf(m_consumer));
    splash->setNotice(QString());
    return splash;
  }
  const bool closed = gate == ShiftGate::closed;
  ShiftRestriction restriction;
  if (isWaiter) {
    restriction.kind = ShiftRestriction::Kind::waiter;
    restriction.primary = [this, closed] {
      if (closed) m_consumer.read(currentShiftProvider.notifier()).clear();
      spawn(_refreshWaiterShift());
    };
  } else {
    restriction.kind = closed ? ShiftRestriction::Kind::closed : ShiftRestriction::Kind::notOpen;
    restriction.primary = [this, closed, user] {
      if (closed) m_consumer.read(currentShiftProvider.notifier()).clear();
      spawn(_requestOpenShift(user));
    };
  }
  restriction.logout = [this, closed] {
    m_consumer.read(currentUserProvider.notifier()).logout();
    if (closed) m_consumer.read(currentShiftProvider.notifier()).clear();
  };
  return makeShiftRestrictionScreen(l10nOf(m_consumer), restriction);
}

QWidget* AppShell::buildScreen(const core::User& user, const core::Shift& shift, const Derived& d) {
  const auto home = [this] { _goHome(); };
  const auto reportsScope = reportsScopeFor(user);
  std::function<void()> reports;
  if (reportsScope) {
    const bool own = !reportsScope->empty();
    reports = [this, own] { spawn(_openReports(own)); };
  }
  const bool mayMoveCash = user.hasPermission("finance.cash_movement.create");
  const auto closeShift = [this] { spawn(_showCloseShiftModal()); };
  const auto switchUser = [this] { _switchUser(); };
  const auto goTo = [this](CashierScreen target) {
    return [this, target] { setState([this, target] { m_screen = target; }); };
  };
  switch (m_screen) {
    case CashierScreen::login:
      return makeLoginScreen(m_consumer.container(),
                             [this](core::User signedIn) { spawn(_onLogin(std::move(signedIn))); });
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
      if (!d.isWaiter) {
        inputs.onCloseShift = closeShift;
        inputs.onOpenDebts = [this] { spawn(_openDebts()); };
      }
      if (mayMoveCash) inputs.onCashMovement = [this] { spawn(_openCashMovement()); };
      if (d.isWaiter) inputs.onOpenMyOrders = [this] { _openMyOrders(); };
      return makeConsumerWidget<CashDeskScreen>(m_consumer.container(), std::move(inputs));
    }
    case CashierScreen::orderType: {
      HomeInputs inputs{
          .user = user,
          .shift = shift,
          .onOrderType = [this](OrderType type) { _onOrderType(type); },
          .onOpenReservations = goTo(CashierScreen::reservations),
          .onOpenReadyDishes = goTo(CashierScreen::readyDishes),
          .onOpenSettings = goTo(CashierScreen::settings),
          .onSwitchUser = switchUser,
          .onOpenQueue = [this] { _openQueue(); },
          .onOpenActiveOrders = [this] { _openOrders(OrdersInitialTab::active); },
          .onOpenClosedOrders = [this] { _openOrders(OrdersInitialTab::completed); },
          .onOpenTakeawayOrders = goTo(CashierScreen::takeawayOrders),
          .onOpenDeliveryOrders = goTo(CashierScreen::deliveryOrders),
          .onOpenReports = reports,
          .isFastfood = d.isFastfood,
      };
      if (!d.isWaiter) {
        inputs.onCloseShift = closeShift;
        inputs.onOpenDebts = [this] { spawn(_openDebts()); };
      }
      if (mayMoveCash) inputs.onCashMovement = [this] { spawn(_openCashMovement()); };
      return makeConsumerWidget<HomeScreen>(m_consumer.container(), std::move(inputs));
    }
    case CashierScreen::floorPlan: {
      FloorPlanScreen::Inputs inputs{
          .onTableSelected =
              [this](std::string tableId, int64_t tableNumber, std::optional<int64_t> guests,
                     std::optional<core::Reservation> reservation) {
                _onTableSelected(std::move(tableId), tableNumber, guests, std::move(reservation));
              },
          .onBack = _floorPlanBack(d),
          .onOrderType = [this](OrderType type) { _onOrderType(type); },
      };
      if (!d.isRestaurant) inputs.onSkipTable = [this] { _skipTable(); };
      return makeConsumerWidget<FloorPlanScreen>(m_consumer.container(), std::move(inputs));
    }
    case CashierScreen::reservations:
      return makeConsumerWidget<ReservationScreen>(m_consumer.container(), home);
    case CashierScreen::settings:
      return makeConsumerWidget<SettingsScreen>(m_consumer.container(), home);
    case CashierScreen::reports:
      return makeConsumerWidget<ReportsScreen>(
          m_consumer.container(), home,
          reportsScope && !reportsScope->empty() ? reportsScope : std::nullopt);
    case CashierScreen::readyDishes:
      return makeConsumerWidget<ReadyDishesScreen>(
          m_consumer.container(),
          usesMobileLayout(this) ? std::function<void()>(home) : std::function<void()>());
    case CashierScreen::debts:
      return makeConsumerWidget<DebtsScreen>(m_consumer.container(), home,
                                             user.hasPermission("finance.debts.repay"));
    case CashierScreen::terminal: {
      CashierTerminal::Inputs inputs{
          .orderType = m_orderType.value_or(OrderType::dineIn),
          .user = user,
          .currentShift = shift,
          .tableId = m_tableId,
          .tableNumber = m_tableNumber,
          .guests = m_guestCount,
          .reservation = m_reservation,
          .onBack = [this] { _onBack(); },
          .onCloseShift = closeShift,
          .onSwitchUser = switchUser,
      };
      if (d.mayPickOrderType) inputs.onChangeOrderType = home;
      return makeConsumerWidget<CashierTerminal>(m_consumer.container(), std::move(inputs));
    }
    case CashierScreen::orders:
    case CashierScreen::ordersByWaiters:
    case CashierScreen::myTables:
    case CashierScreen::myOrders:
    case CashierScreen::takeawayOrders:
    case CashierScreen::deliveryOrders:
      return buildOrdersScreen(user, shift);
    case CashierScreen::queueTabs:
      return makeConsumerWidget<QueueTabsScreen>(
          m_consumer.container(), user, shift, home,
          [this](const core::Order& order) { spawn(_onOpenOrderPayment(order)); });
  }
  return nullptr;
}

QWidget* AppShell::buildOrdersScreen(const core::User& user, const core::Shift& shift) {
  const auto chip = _takeawayChipOrNull();
  OrdersScope scope = OrdersScope::all;
  if (chip) {
    scope = *chip == TakeawayChip::delivery   ? OrdersScope::deliveryOnly
            : *chip == TakeawayChip::takeaway ? OrdersScope::takeawayOnly
                                              : OrdersScope::takeawayAndDelivery;
  } else if (m_screen == CashierScreen::myTables) {
    scope = OrdersScope::dineIn;
  } else if (m_screen == CashierScreen::takeawayOrders) {
    scope = OrdersScope::takeawayOnly;
  } else if (m_screen == CashierScreen::deliveryOrders) {
    scope = OrdersScope::deliveryOnly;
  }
  const bool own = m_screen == CashierScreen::myTables || m_screen == CashierScreen::myOrders;
  const auto open = [this](const core::Order& order) { spawn(_onOpenOrderPayment(order)); };
  OrdersScreenInputs inputs{
      .user = user,
      .shift = shift,
      .scope = scope,
      .initialTab = m_ordersTab,
      .grouping = m_screen == CashierScreen::ordersByWaiters ? OrdersGrouping::byStaff
                                                             : OrdersGrouping::none,
      .ownerId = own ? std::optional<std::string>(user.id) : std::nullopt,
      .onOrderType = [this](OrderType type) { _onOrderType(type); },
      .onBack = [this] { _goHome(); },
      .onOpenPayment = open,
      .onOpenOrder = open,
      .takeawayChip = chip,
      .onTakeawayChipChanged =
          [this](TakeawayChip picked) {
            setState([this, picked] {
              m_takeawayChip = picked;
              m_screen = picked == TakeawayChip::delivery ? CashierScreen::deliveryOrders
                                                          : CashierScreen::takeawayOrders;
            });
          },
  };
  return new OrdersScreen(m_consumer.container(), std::move(inputs));
}

QWidget* AppShell::frame(QWidget* body, const core::Shift& shift, const Derived& d) {
  DesktopChrome::Inputs chrome{
      .screen = m_screen,
      .shiftNumber = text(shift.shiftNumber),
      .shiftUserName = text(shift.userName),
      .onBack = _headerBack(),
      .onLock = [this] { m_consumer.read(idleLockProvider.notifier()).lockNow(); },
      .onHallTab = [this] { _onOrderType(OrderType::dineIn); },
      .isFastfood = d.isFastfood,
  };
  if (d.mayPickOrderType) chrome.onHome = [this] { _goHome(); };
  if (!d.waiterAtTables) {
    chrome.onAllTablesTab = d.isFastfood ? std::function<void()>([this] { _openQueue(); })
                                         : std::function<void()>([this] { _openOrders(); });
  }
  if (!d.isWaiter) {
    chrome.onByStaffTab = [this] { _openOrdersByWaiters(); };
    chrome.onTableSettings = [this] {
      openTableSettings(this, m_consumer.read(currentUserProvider), m_consumer.container());
    };
  }
  if (d.waiterAtTables) chrome.onMyTables = [this] { _openMyTables(); };
  if (d.isWaiter) chrome.onMyOrders = [this] { _openMyOrders(); };
  if (std::find(d.allowedOrderTypes.begin(), d.allowedOrderTypes.end(), OrderType::takeaway) !=
      d.allowedOrderTypes.end()) {
    chrome.onQuickCheck = [this] { _onOrderType(OrderType::takeaway); };
  }
  auto* framed = makeConsumerWidget<DesktopChrome>(m_consumer.container(), std::move(chrome), body);

  MobileShell::Inputs shell{
      .screen = m_screen,
      .dineInSkipsFloorPlan = d.dineInSkipsFloorPlan,
      .onTab =
          [this, skips = d.dineInSkipsFloorPlan](MobileTab tab) {
            setState([this, target = screenForMobileTab(tab, skips)] { m_screen = target; });
          },
      .onNewOrder =
          [this] {
            const auto user = m_consumer.read(currentUserProvider);
            if (!user) return;
            spawn(showNewOrderSheet(this, l10nOf(m_consumer), *user,
                                    [this](OrderType type) { _onOrderType(type); }));
          },
  };
  return makeConsumerWidget<MobileShell>(m_consumer.container(), std::move(shell), framed);
}

}  // namespace cashier

#include "moc_app_shell.cpp"
