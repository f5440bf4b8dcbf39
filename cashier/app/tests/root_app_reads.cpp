// What the root app's tests read and do through the till's providers, apart
// from the making of the application, since together they made a heavy
// compile.
#include <memory>
#include <optional>

#include <QFuture>

#include "cashier/app/tests/root_app_fixture.h"
#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/outbox/outbox_notifier.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/ws/ws_providers.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/pos/data/orders_repository.h"
#include "cashier/features/pos/data/payment_repository.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/pos/providers/orders_repository_provider.h"
#include "cashier/features/pos/providers/payment_repository_provider.h"
#include "cashier/features/scale/data/scale_config_store.h"
#include "cashier/features/scale/providers/scale_providers.h"
#include "test_support/fake_scale_driver.h"
#include "test_support/task_result.h"

namespace cashier {

bool RootApp::connectionSaved() const {
  return container->read(connectionMonitorProvider).config.has_value();
}

void RootApp::startIdleLock() {
  (void)container->read(idleLockProvider);
}

// The pointer is borrowed and does not keep the client alive, so read it again rather than holding
// it across a change of client or the container's reset.
WsClient* RootApp::wsClient() const {
  return container->read(wsClientProvider).get();
}

void RootApp::setUser(const core::User& user) {
  container->read(currentUserProvider.notifier()).setUser(user);
}

std::string RootApp::currentUserId() const {
  const auto user = container->read(currentUserProvider);
  return user ? user->id : std::string();
}

OrdersRepository* RootApp::ordersRepository() const {
  return container->read(ordersRepositoryProvider).get();
}

std::function<bool()> RootApp::startPatchingNotes(const std::string& orderId, int64_t version,
                                                  const std::string& notes) {
  // The returned closure holds its own copy of the call's handle, so it can be polled after this
  // function has returned, for example as the condition of runUntil.
  auto call = test_support::startTask(ordersRepository()->patchNotes(orderId, version, notes));
  return [call] { return call->done; };
}

Override RootApp::fakeScale() {
  // The text has to be in the preferences before the container exists, so start() calls this after
  // making them. An empty text writes nothing and leaves the scale unconfigured by the fixture.
  if (!storedScaleConfig.empty()) {
    (void)preferences->setString(std::string(ScaleConfigStore::kKey), storedScaleConfig);
  }
  scaleDrivers = std::make_shared<FakeScaleDriverFactory>();
  return scaleDriverFactoryProvider.overrideWithValue(scaleDrivers->factory());
}

bool RootApp::scaleConnected() const {
  return container->read(scaleControllerProvider).connected;
}

std::vector<OutboxEntry> RootApp::queued() const {
  // An outbox that has no value yet reads as an empty list, so an empty result alone does not
  // prove that the queue was loaded.
  return container->read(outboxProvider).value().value_or(std::vector<OutboxEntry>{});
}

std::optional<std::vector<std::string>> RootApp::activeOrderIds() const {
  const auto orders = container->read(activeOrdersProvider).value();
  // Keeps "no list yet" apart from a loaded list without orders, which gives an empty vector; a
  // test waiting for an exact list then cannot match too early.
  if (!orders) return std::nullopt;
  std::vector<std::string> ids;
  for (const auto& order : *orders) ids.push_back(order.id);
  return ids;
}

// The id is taken by value because the coroutine may suspend, and a reference could outlive the
// caller's string. The result is none when there is no repository or the listing fails. A listing
// without payments gives 0, and payments of 50000 and 154000 give 204000.
QCoro::Task<std::optional<double>> RootApp::paymentsOf(std::string orderId) const {
  const auto repository = container->read(paymentRepositoryProvider);
  if (!repository) co_return std::nullopt;
  auto listing = repository->listByOrder(std::move(orderId));
  const auto payments = co_await std::move(listing);
  if (!payments) co_return std::nullopt;
  double sum = 0;
  for (const auto& payment : payments.value()) sum += payment.amount;
  co_return sum;
}

std::string RootApp::currentShiftId() const {
  const auto shift = container->read(currentShiftProvider);
  return shift ? shift->id : std::string();
}

}  // namespace cashier
