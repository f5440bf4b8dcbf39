// The shell's screens: which one shows, what each is made with, and the
// chrome around them; moving between them is ShellNavigation's.

#include "cashier/app/app_shell.h"

#include <QEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "cashier/app/background_keep_alive.h"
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
    : QWidget(parent),
      m_consumer(consumer),
      m_layout(new QVBoxLayout(this)),
      m_navigation(consumer, *this),
      m_shifts(consumer, *this, m_navigation),
      m_background(consumer, *this) {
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
    const CashierScreen shown = m_navigation.place().screen;
    if (shown == CashierScreen::login || shown == CashierScreen::settings) return;
    m_navigation.goTo(CashierScreen::settings);
  });
  consumer.render([this] { build(); });
}

AppShell::~AppShell() = default;

bool AppShell::event(QEvent* event) {
  if (event->type() == PosSettingsChangeEvent::type()) m_background.followQueueAudioSetting();
  return QWidget::event(event);
}

void AppShell::setState(const std::function<void()>& change) {
  change();
  if (m_building) {
    m_buildAgain = true;
    return;
  }
  m_consumer.render([this] { build(); });
}

QString AppShell::buildKey(const core::User& user, const std::optional<core::Shift>& shift,
                           ShiftGate gate, const ShellRules& d) const {
  const ShellPlace& place = m_navigation.place();
  const auto& l10n = l10nOf(m_consumer);
  QStringList parts{QString::number(static_cast<int>(gate)),
                    text(l10n.locale().languageCode),
                    text(l10n.locale().scriptCode.value_or(std::string())),
                    text(user.toString()),
                    shift ? text(shift->toString()) : QString(),
                    cashierScreenName(place.screen),
                    place.orderType ? orderTypeName(*place.orderType) : QString(),
                    text(place.tableId.value_or(std::string())),
                    QString::number(place.tableNumber.value_or(-1)),
                    QString::number(place.guestCount.value_or(-1)),
                    place.reservation ? text(place.reservation->id) : QString(),
                    QString::number(static_cast<int>(place.ordersTab)),
                    QString::number(static_cast<int>(place.takeawayChip))};
  for (const bool flag : {d.isFastfood, d.isRestaurant, d.mayPickOrderType, d.dineInSkipsFloorPlan,
                          usesMobileLayout(this)}) {
    parts << (flag ? QStringLiteral("1") : QStringLiteral("0"));
  }
  return parts.join(u'|');
}

void AppShell::build() {
  m_building = true;
  // Before the user is looked at: the syncs run under the sign-in screen too.
  keepBackgroundAlive(m_consumer);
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
      return makeLoginScreen(m_consumer.container(), [this](core::User signedIn) {
        spawn(m_shifts._onLogin(std::move(signedIn)));
      });
    };
  } else if (locked) {
    key = QStringLiteral("lock");
    make = [this] {
      return makeLockScreen(m_consumer.container(), [this] { m_shifts._switchUser(); });
    };
  } else {
    const ShellRules d = shellRules(this, user, settings, tables);
    ShiftGate gate = ShiftGate::open;
    if (!shift || shift->status == core::ShiftStatus::closed) {
      gate = m_shifts.resolving() ? ShiftGate::resolving
                                  : (shift ? ShiftGate::closed : ShiftGate::none);
    }
    key = buildKey(*user, shift, gate, d);
    if (gate == ShiftGate::open) {
      make = [this, user = *user, shift = *shift, d] {
        return frame(buildScreen(user, shift, d), shift, d);
      };
    } else {
      make = [this, gate, user = *user, d] { return m_shifts.buildGate(gate, user, d.isWaiter); };
    }
  }
  if (!m_content || key != m_contentKey) {
    m_contentKey = key;
    showContent(make());
  }

  const CashierScreen shown = m_navigation.place().screen;
  if (m_lastBuiltScreen && *m_lastBuiltScreen != shown) {
    addPostFrameCallback(this, [] { keyboardRouteObserver().dismiss(); });
  }
  m_lastBuiltScreen = shown;
  m_background.followQueueAudioSetting();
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

QWidget* AppShell::buildScreen(const core::User& user, const core::Shift& shift,
                               const ShellRules& d) {
  const ShellPlace& place = m_navigation.place();
  const auto home = [this] { m_navigation._goHome(); };
  const auto reportsScope = reportsScopeFor(user);
  std::function<void()> reports;
  if (reportsScope) {
    const bool own = !reportsScope->empty();
    reports = [this, own] { spawn(m_navigation._openReports(own)); };
  }
  const bool mayMoveCash = user.hasPermission("finance.cash_movement.create");
  const auto closeShift = [this] { spawn(m_shifts._showCloseShiftModal()); };
  const auto switchUser = [this] { m_shifts._switchUser(); };
  const auto goTo = [this](CashierScreen target) {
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
      if (!d.isWaiter) {
        inputs.onCloseShift = closeShift;
        inputs.onOpenDebts = [this] { spawn(m_navigation._openDebts()); };
      }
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
      if (!d.isRestaurant) inputs.onSkipTable = [this] { m_navigation._skipTable(); };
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
          [this](const core::Order& order) { spawn(m_navigation._onOpenOrderPayment(order)); });
  }
  return nullptr;
}

QWidget* AppShell::buildOrdersScreen(const core::User& user, const core::Shift& shift) {
  const ShellPlace& place = m_navigation.place();
  const auto chip = m_navigation._takeawayChipOrNull();
  OrdersScope scope = OrdersScope::all;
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

QWidget* AppShell::frame(QWidget* body, const core::Shift& shift, const ShellRules& d) {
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
  if (!d.waiterAtTables) {
    chrome.onAllTablesTab = d.isFastfood
                                ? std::function<void()>([this] { m_navigation._openQueue(); })
                                : std::function<void()>([this] { m_navigation._openOrders(); });
  }
  if (!d.isWaiter) {
    chrome.onByStaffTab = [this] { m_navigation._openOrdersByWaiters(); };
    chrome.onTableSettings = [this] {
      openTableSettings(this, m_consumer.read(currentUserProvider), m_consumer.container());
    };
  }
  if (d.waiterAtTables) chrome.onMyTables = [this] { m_navigation._openMyTables(); };
  if (d.isWaiter) chrome.onMyOrders = [this] { m_navigation._openMyOrders(); };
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
            const auto user = m_consumer.read(currentUserProvider);
            if (!user) return;
            spawn(showNewOrderSheet(this, l10nOf(m_consumer), *user,
                                    [this](OrderType type) { m_navigation._onOrderType(type); }));
          },
  };
  return makeConsumerWidget<MobileShell>(m_consumer.container(), std::move(shell), framed);
}

}  // namespace cashier

#include "moc_app_shell.cpp"
