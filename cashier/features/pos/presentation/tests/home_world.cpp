/*
 * Makes the sample staff, orders and shift, and builds the world in which a home screen is shown.
 * The constructor replaces the dashboard's providers with fixed or held back values, then sets the
 * locale and theme. After that a test signs in, shows its screen and serves orders, with show and
 * serveOrders waiting until the event loop is quiet.
 */
#include "cashier/features/pos/presentation/tests/home_world.h"

#include <gtest/gtest.h>

#include <QtTest/qtestsystem.h>
#include <QtWidgets/qtestsupport_widgets.h>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/reservation/providers/reservation_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "ui_kit/app_theme.h"

namespace cashier {

core::User staff(const std::string& id, core::UserRole role, std::vector<std::string> permissions,
                 std::string name) {
  core::User u;
  u.id = id;
  u.name = std::move(name);
  u.role = role;
  u.permissions = core::List<std::string>(std::move(permissions));
  return u;
}

core::Order activeOrder(const std::string& id, core::OrderType type, core::OrderStatus status) {
  core::Order o;
  o.id = id;
  o.orderType = type;
  o.status = status;
  return o;
}

// Fixed values, so texts and screenshots stay the same from run to run. Cash 700000 and card
// 500000 add up to the net revenue of 1200000.
core::Shift dayShift(const std::string& userId) {
  core::Shift s;
  s.id = "s12";
  s.shiftNumber = "12";
  s.userId = userId;
  s.startTime = core::DateTime::utc(2025, 3, 6, 9, 5, 0);
  s.netRevenue = 1200000;
  s.totalOrders = 8;
  s.cashSales = 700000;
  s.cardSales = 500000;
  return s;
}

namespace {

core::RestaurantTable table(const std::string& id, core::TableStatus status) {
  core::RestaurantTable t;
  t.id = id;
  t.status = status;
  return t;
}

}  // namespace

// The orders override captures `this`, so a HomeWorld has to stay at the address where it was
// built.
HomeWorld::HomeWorld(HomeSources sources, std::optional<AppLocale> locale) {
  std::vector<Override> overrides{
      timerFactoryProvider.overrideWithValue(timers),
      activeOrdersProvider.overrideWith([this](Ref&) { return orders.stream(); }),
  };
  if (sources.tables) {
    overrides.push_back(tablesProvider.overrideWithValue(std::vector<core::RestaurantTable>{
        table("t1", core::TableStatus::free), table("t2", core::TableStatus::occupied),
        table("t3", core::TableStatus::free)}));
  } else {
    // An empty optional stands for tables that have no value yet, which differs from an empty list
    // of tables.
    overrides.push_back(tablesProvider.overrideWithValue(std::nullopt));
  }
  // Copied into a local so that the lambda holds its own bool; `sources` is gone once the
  // constructor returns.
  const bool reservations = sources.reservations;
  overrides.push_back(reservationsByDateProvider.overrideWith(
      [reservations](Ref&, const core::DateTime&) -> QCoro::Task<core::List<core::Reservation>> {
        // The co_return below makes this lambda a coroutine, so the exception is kept in the task
        // and reaches whoever awaits it, not the caller that starts it.
        if (!reservations) throw NetworkFailure("offline");
        core::Reservation booked;
        booked.id = "r1";
        booked.status = "pending";
        // The date is ignored and both bookings share the id "r1"; they serve as a count of 2.
        co_return std::vector<core::Reservation>(2, booked);
      }));
  container = std::make_unique<ProviderContainer>(std::move(overrides));
  container->read(localeProvider.notifier()).setState(std::move(locale));
  ui_kit::AppTheme::light().applyTo(&window);
  window.setAutoFillBackground(true);
}

// Members go in reverse order of declaration: the window first, then the container, and only then
// the order stream and timers that its overrides use.
HomeWorld::~HomeWorld() = default;

void HomeWorld::signIn(const core::User& user) {
  container->read(currentUserProvider.notifier()).setUser(user);
}

// The list goes out as one event. Until the first call the stream is silent, which is how tests
// get the state before loading.
void HomeWorld::serveOrders(const std::vector<core::Order>& list) {
  orders.add(core::List<core::Order>(list));
  container->flush();
  test_support::waitUntilQuiet();
}

void HomeWorld::show(QWidget* screen, QSize size) {
  // Sized before the route is pushed and the window shown, so the screen is laid out for the size
  // under test.
  window.resize(size);
  (void)window.push(pageRoute(screen, QStringLiteral("home")));
  window.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  test_support::waitUntilQuiet();
}

const AppLocalizations& HomeWorld::l10n() {
  return *container->read(appLocalizationsProvider);
}

}  // namespace cashier
