#pragma once

#include <memory>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/stream.h"
#include "cashier/features/scale/data/scale_config_store.h"
#include "cashier/features/scale/domain/scale_state.h"

namespace cashier {

class ScaleService;

/// The scale for the screens: its state is every state the service
/// publishes. Made with the application, it starts the service on the stored
/// configuration; the root application shuts it down when it detaches.
class ScaleController : public Notifier<ScaleState> {
 public:
  ScaleController();
  ~ScaleController() override;

  /// Stores `config`, then restarts the service on it; fails, leaving the
  /// service as it was, when it could not be stored.
  QCoro::Task<> updateConfig(ScaleConfig config);
  QCoro::Task<> reconnect();
  /// Stops the service; nothing of it is disposed, a later start works.
  QCoro::Task<> shutdown();

  /// Every state the service publishes from now on.
  [[nodiscard]] Stream<ScaleState> serviceStates() const;
  /// The service's state now, its silent refreshes of the reading time included.
  [[nodiscard]] const ScaleState& current() const;

 protected:
  ScaleState build() override;

 private:
  QCoro::Task<> load();

  std::shared_ptr<ScaleService> m_service;
  ScaleConfigStore m_store;
  StreamSubscription m_subscription;
};

}  // namespace cashier
