// The till's state that the watchdog's tests set and read: the signed-in
// user and shift, the current order, the outbox, the stored branch and reset
// time and the saved connection.
#include <utility>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/pos/application/current_order_notifier.h"
#include "cashier/features/pos/providers/current_order_provider.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/features/shifts/tests/shift_watchdog_fixture.h"

namespace cashier {

// The device "till-1" is the one serverConnection uses, so user, connection and the tests'
// sessions agree on the till. With std::nullopt as the shift, the user is signed in and no shift
// is current.
void WatchdogTest::signIn(const std::string& userId, std::optional<core::Shift> shift) {
  core::User user;
  user.id = userId;
  user.name = "Employee " + userId;
  user.role = core::UserRole::cashier;
  user.deviceId = "till-1";
  container->read(currentUserProvider.notifier()).setUser(user);
  setShift(std::move(shift));
}

void WatchdogTest::setShift(std::optional<core::Shift> shift) {
  container->read(currentShiftProvider.notifier()).setState(std::move(shift));
}

void WatchdogTest::attachOrder(const std::string& id) {
  core::Order order;
  order.id = id;
  order.orderType = core::OrderType::takeaway;
  // The attach is run to its end here, so the order is in place before the test goes on.
  EXPECT_TRUE(finish(container->read(currentOrderProvider.notifier()).attachOrder(order, 1)));
}

// Everything that identifies the entry comes from the id: enqueue("1") gives entry-1, key-1 and a
// PATCH of /orders/1. Tests that need two separate entries have to pass two ids. The server id is
// the one serverConnection saves.
void WatchdogTest::enqueue(const std::string& id) {
  OutboxEntry entry;
  entry.id = "entry-" + id;
  entry.method = "PATCH";
  entry.path = "/orders/" + id;
  entry.bodyJson = R"({"status":"ready"})";
  entry.idempotencyKey = "key-" + id;
  entry.createdAt = clock.now();
  entry.summary = "Order patch (/orders/" + id + ")";
  entry.serverDeviceId = "srv-1";
  entry.employeeId = "u1";
  finish(container->read(outboxProvider.notifier()).enqueue(entry));
}

void WatchdogTest::remember(std::optional<std::string> branchId,
                            std::optional<core::DateTime> resetAt) {
  // An absent value leaves its store untouched and erases nothing. The writes are finished before
  // returning, so a run started next finds them.
  if (branchId) finish(container->read(serverBranchStoreProvider)->write(*branchId));
  if (resetAt) finish(container->read(dataResetEpochStoreProvider)->write(*resetAt));
}

std::optional<core::Shift> WatchdogTest::shift() {
  return container->read(currentShiftProvider);
}

std::optional<core::User> WatchdogTest::user() {
  return container->read(currentUserProvider);
}

std::optional<ShiftWatchdogNotice> WatchdogTest::notice() {
  return container->read(shiftWatchdogProvider);
}

std::optional<std::string> WatchdogTest::orderId() {
  const CurrentOrderState& state = container->read(currentOrderProvider);
  // No current order is reported as std::nullopt, which is how the tests see that a reset dropped
  // the cart.
  if (!state.order) return std::nullopt;
  return state.order->id;
}

std::size_t WatchdogTest::outboxSize() {
  const auto& queue = container->read(outboxProvider);
  // A queue that has no value at the moment counts as 0, just like an empty one.
  return queue.hasValue() ? queue.value()->size() : 0;
}

std::optional<std::string> WatchdogTest::storedBranch() {
  return container->read(serverBranchStoreProvider)->read();
}

std::optional<core::DateTime> WatchdogTest::storedReset() {
  return container->read(dataResetEpochStoreProvider)->read();
}

std::optional<ConnectionConfig> WatchdogTest::connection() {
  return container->read(connectionConfigProvider);
}

std::size_t WatchdogTest::asked(const char* method, const char* path) const {
  // Callers give the path without its prefix, as in "/employees"; api builds the full path, as it
  // does for the routes.
  return server.requests(method, api(path)).size();
}

}  // namespace cashier
