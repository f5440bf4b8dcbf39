#pragma once

#include <optional>

#include <QCoro/QCoroTask>

#include "cashier/core/config/connection_config.h"
#include "cashier/core/providers/notifier_provider.h"

namespace cashier {

/// The saved connection, published to everything that talks to the server
/// (the API client, the WebSocket client). None until `loadFromStorage`, and
/// whenever no server is saved.
class ConnectionConfigNotifier : public Notifier<std::optional<ConnectionConfig>> {
 public:
  QCoro::Task<> loadFromStorage();
  /// Saves and publishes `config`; publishes also when the write failed (the
  /// till then works with a link that will not survive a restart) and when
  /// it equals the current one, so every dependant is made anew.
  QCoro::Task<> setConfig(ConnectionConfig config);
  /// Deletes the saved connection (the device id stays) and publishes none.
  QCoro::Task<> clear();

 protected:
  std::optional<ConnectionConfig> build() override { return std::nullopt; }
};

extern const NotifierProvider<ConnectionConfigNotifier> connectionConfigProvider;

}  // namespace cashier
