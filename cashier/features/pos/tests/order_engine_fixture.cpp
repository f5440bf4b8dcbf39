/*
 * Puts the order engine into a provider container whose user, settings and floor plan come from
 * the fixture's fields, and gives the suites short ways to open bills and look at requests. SetUp
 * builds the container over the base fixture's client, and engine() and current() read from it.
 * The overrides capture the fixture, so a field set in a test's body counts as long as its
 * provider has not been built yet. TearDown quiets the engine before the base takes its parts
 * away.
 */
#include "cashier/features/pos/tests/order_engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/floor_plan/providers/floor_plan_repository_provider.h"
#include "cashier/features/floor_plan/providers/rooms_provider.h"
#include "cashier/features/floor_plan/providers/tables_provider.h"
#include "cashier/features/payment/presentation/paid_modal.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/domain/current_order_state.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "core/constants/app_constants.h"
#include "core/models/order.h"
#include "local_db/dao/orders_dao.h"
#include "test_support/quiet_loop.h"

namespace cashier {

// A conflict with a code gets it appended: the text "ConflictFailure(shift closed)" with the code
// shift_closed becomes "ConflictFailure(shift closed) #shift_closed". Other failures give their
// text alone.
std::string errorOf(const CurrentOrderState& s) {
  if (!s.lastError) return "none";
  std::string text = s.lastError->toString();
  if (const auto* conflict = dynamic_cast<const ConflictFailure*>(s.lastError.get())) {
    if (conflict->code()) text += " #" + *conflict->code();
  }
  return text;
}

// The reference is bound to what ownSettings points to, so ownSettings has to stay declared before
// settings: members are initialised in the order of their declaration.
OrderEngineTest::OrderEngineTest() : ownSettings(emptySettings()), settings(*ownSettings) {}
OrderEngineTest::~OrderEngineTest() = default;

void OrderEngineTest::SetUp() {
  OrdersTest::SetUp();
  core::AppConstants::setCurrencyCode("UZS");
  container = makeContainer(client);
}

void OrderEngineTest::TearDown() {
  // The heartbeat is cancelled before settling, so that it cannot start another request while the
  // loop is coming to rest.
  engine()._cancelHeartbeat();
  settle();
  OrdersTest::TearDown();
}

std::unique_ptr<ProviderContainer> OrderEngineTest::makeContainer(std::shared_ptr<ApiClient> api,
                                                                  std::vector<Override> more) {
  std::vector<Override> overrides = baseOverrides(std::move(api));
  overrides.insert(overrides.end(),
                   {
                       currentUserProvider.overrideWith([this] {
                         return std::make_unique<SignedIn>(staff("w1", userPermissions));
                       }),
                       taxIntegrationEnabledStrictProvider.overrideWithValue(false),
                       paymentDialogsProvider.overrideWithValue(paymentDialogs()),
                       branchSettingsProvider.overrideWith([this] {
                         return std::make_unique<FixedBranchSettings>(branchSettingsOf(settings));
                       }),
                       tablesProvider.overrideWith([this](Ref&) { return tables; }),
                       roomsProvider.overrideWith([this](Ref&) { return rooms; }),
                       floorPlanRepositoryProvider.overrideWith([this](Ref&) { return floorPlan; }),
                   });
  // The caller's overrides go in last, after those of the base and of this fixture.
  for (auto& extra : more) overrides.push_back(std::move(extra));
  return std::make_unique<ProviderContainer>(std::move(overrides));
}

CurrentOrderNotifier& OrderEngineTest::engine() {
  return container->read(currentOrderProvider.notifier());
}

const CurrentOrderState& OrderEngineTest::current() {
  return engine().state();
}

// Clearing the log after attachOrder has finished lets a test count its requests from zero; the
// routes stay. With `locked` false the lock mark is left as attachOrder set it.
void OrderEngineTest::open(const core::Order& order, int64_t version, bool locked) {
  finish(engine().attachOrder(order, version));
  server.clearRequests();
  if (locked) engine().setState(current().copyWith({.lockHeld = true}));
}

// The server's list and the local table get the same bills, so a refresh from either side agrees.
// The helper returns void because ASSERT_TRUE needs that.
void OrderEngineTest::openBills(const std::vector<core::Order>& bills) {
  server.route("GET", api("/orders")).answer(ordersListAnswer(bills));
  orders().upsertAll(bills).get();
  // Each bill at its table: an earlier list may hold the same ids.
  ASSERT_TRUE(test_support::waitUntil([&] {
    const auto active = container->read(activeOrdersProvider);
    // With equal sizes and each bill found by id and table, a list with a row too many does not
    // pass.
    if (!active.hasValue() || active.value()->size() != bills.size()) return false;
    return std::ranges::all_of(bills, [&](const core::Order& bill) {
      return std::ranges::any_of(*active.value(), [&](const core::Order& o) {
        return o.id == bill.id && o.tableId == bill.tableId;
      });
    });
  }));
}

// The path goes through api() just as the routes do, so both are written in the same short form.
std::vector<PosRequest> OrderEngineTest::sent(QByteArrayView method, std::string_view path) {
  return server.requests(method, api(path));
}

void OrderEngineTest::settle() {
  test_support::waitUntilQuiet();
}

}  // namespace cashier
