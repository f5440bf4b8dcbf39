/*
 * Publishes the saved connection: each method takes a guard, waits for the store, and sets the
 * state only if the notifier is still there.
 */
#include "cashier/core/config/connection_config_notifier.h"

#include "cashier/core/config/secure_storage.h"

namespace cashier {

QCoro::Task<> ConnectionConfigNotifier::loadFromStorage() {
  const auto alive = guard();
  const auto storage = ref().read(secureStorageProvider);
  auto config = co_await storage->readConnectionConfig();
  if (!alive) co_return;
  setState(std::move(config));
}

QCoro::Task<> ConnectionConfigNotifier::setConfig(ConnectionConfig config) {
  const auto alive = guard();
  const auto storage = ref().read(secureStorageProvider);
  // Passed by value, so `config` is still whole for the move below. If the notifier goes during
  // the wait, only the publishing is skipped.
  co_await storage->writeConnectionConfig(config);
  if (!alive) co_return;
  setState(std::move(config));
}

QCoro::Task<> ConnectionConfigNotifier::clear() {
  const auto alive = guard();
  const auto storage = ref().read(secureStorageProvider);
  co_await storage->deleteConnectionConfig();
  if (!alive) co_return;
  setState(std::nullopt);
}

const NotifierProvider<ConnectionConfigNotifier> connectionConfigProvider(
    "connectionConfigProvider");

}  // namespace cashier
