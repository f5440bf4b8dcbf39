/*
 * Prepares three open orders and feeds them to the ready dishes provider in place of a live
 * server. SetUp only fills `orders`, so a test can change the list until it calls start(). start()
 * serves the orders, overrides the floor plan and the staff list, begins watching the provider,
 * then signs a cashier in and opens a shift. After that listed() polls until the provider has
 * settled on the expected number of dishes.
 */
#include "cashier/features/pos/presentation/tests/ready_views_fixture.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/time/timer_factory.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/pos/providers/ready_dishes_provider.h"
#include "test_support/wait_until.h"

using namespace std::chrono_literals;

namespace cashier::ready_views {
namespace {

core::RestaurantTable table(const std::string& id, int64_t number, const char* label) {
  core::RestaurantTable t;
  t.id = id;
  t.number = number;
  // A null label leaves the field unset, which keeps a table without a label distinct from one
  // with an empty label.
  if (label != nullptr) t.label = label;
  return t;
}

core::User staff(const std::string& id, const char* name) {
  core::User u = employee(id, core::UserRole::waiter);
  u.name = name;
  return u;
}

}  // namespace

core::Shift openShift() {
  core::Shift s;
  s.id = "s1";
  s.status = core::ShiftStatus::open;
  return s;
}

core::OrderItem line(const std::string& id, const char* name, int64_t quantity, const char* status,
                     int64_t ready) {
  core::OrderItem item = sampleLine(id, quantity);
  item.productName = name;
  // The whole quantity counts as fired, so `ready` is measured against all of it: 2 of 3 gives
  // "2/3".
  item.firedQuantity = quantity;
  item.itemStatus = status;
  item.readyQuantity = ready;
  return item;
}

void ReadyViewsTest::SetUp() {
  OrderViewsTest::SetUp();
  core::Order dineIn =
      sampleOrder("o1", core::OrderStatus::preparing, core::DateTime::utc(2025, 3, 5, 8, 30, 0));
  dineIn.orderNumber = "101";
  dineIn.tableId = "t1";
  dineIn.waiterId = "w1";
  dineIn.items = {line("a", "Osh", 3, "COOKING", 2)};
  core::Order takeaway =
      sampleOrder("o2", core::OrderStatus::preparing, core::DateTime::utc(2025, 3, 5, 8, 20, 0));
  takeaway.orderType = core::OrderType::takeaway;
  takeaway.orderNumber = "102";
  takeaway.items = {line("b", "Somsa", 1, "READY", 1)};
  // Two fallbacks in one order: its table is missing from the floor plan, and its status is ready
  // while its line still says COOKING with 0 ready. The dish is therefore listed on the strength
  // of the order's status.
  core::Order elsewhere =
      sampleOrder("o3", core::OrderStatus::ready, core::DateTime::utc(2025, 3, 5, 8, 10, 0));
  elsewhere.orderNumber = "103";
  elsewhere.tableId = "t404";
  elsewhere.waiterId = "w2";
  elsewhere.source = core::OrderSource::telegram;
  elsewhere.items = {
      line("c", "Lagman with a long name that will not fit on one line", 2, "COOKING", 0)};
  orders = {dineIn, takeaway, elsewhere};
}

void ReadyViewsTest::start(Staff employees) {
  serveActive(orders);
  std::vector<Override> more{tablesProvider.overrideWithValue(
      std::vector<core::RestaurantTable>{table("t1", 4, " Terrace ")})};
  if (employees == Staff::loaded) {
    more.push_back(
        employeesProvider.overrideWithValue({staff("w1", "Aziza"), staff("w2", "Bobur")}));
  } else if (employees == Staff::loading) {
    more.push_back(
        employeesProvider.overrideWith([this](Ref&) -> QCoro::Task<std::vector<core::User>> {
          // Holds the staff list in its loading state until the fixture's timers have moved 10
          // hours.
          co_await sleepFor(*timers, 10h);
          co_return {};
        }));
  } else {
    more.push_back(employeesProvider.overrideWith([](Ref&) -> QCoro::Task<std::vector<core::User>> {
      // The co_return after the throw makes this lambda a coroutine, so the error arrives through
      // the awaited task and not out of the call itself.
      throw std::runtime_error("staff list down");
      co_return {};
    }));
  }
  startWatching(readyDishesProvider, client, std::move(more));
  // The user and the shift arrive after the watch has begun, so the provider has to react to both.
  signIn("c1", core::UserRole::cashier);
  container->read(currentShiftProvider.notifier()).setState(openShift());
}

bool ReadyViewsTest::listed(std::size_t count) {
  return test_support::waitUntil([&] {
    const auto v = container->read(readyDishesProvider);
    // A value that is still being refreshed does not count, or an old list of the right size could
    // pass. hasValue() is checked first because value() is read last.
    return v.hasValue() && !v.isLoading() && v.value()->size() == count;
  });
}

}  // namespace cashier::ready_views
