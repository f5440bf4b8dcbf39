/*
 * Ties the scale service's life to a notifier and passes the states it publishes on to the
 * screens. The first build makes the service, listens to it and leaves the start for a later turn;
 * the other methods forward to that service and need build to have run.
 */
#include "cashier/features/scale/application/scale_controller.h"

#include <utility>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/scale/application/scale_service.h"
#include "cashier/features/scale/providers/scale_providers.h"

namespace cashier {

namespace {
// Keeps the service until its disposal has ended, after its controller is gone.
QCoro::Task<> disposeService(std::shared_ptr<ScaleService> service) {
  co_await service->dispose();
}
}  // namespace

ScaleController::ScaleController() = default;

ScaleController::~ScaleController() = default;

ScaleState ScaleController::build() {
  if (m_service == nullptr) {
    m_store = ref().read(scaleConfigStoreProvider);
    m_service = std::make_shared<ScaleService>(ref().read(scaleDriverFactoryProvider),
                                               ref().read(timerFactoryProvider));
    m_subscription = m_service->states().listen([this](const ScaleState& s) { setState(s); });
    // The subscription ends first, so nothing the service still publishes reaches this notifier.
    // The task holds its own pointer to the service, because disposal is asynchronous and may
    // outlast the controller.
    ref().onDispose([this] {
      m_subscription.cancel();
      spawn(disposeService(m_service));
    });
    // Starting publishes states, so it waits until build has returned the initial one.
    spawnOnLaterTurn(&ScaleController::load);
  }
  return ScaleState::initial();
}

QCoro::Task<> ScaleController::load() {
  co_await m_service->start(m_store.load());
}

QCoro::Task<> ScaleController::updateConfig(ScaleConfig config) {
  co_await m_store.save(config);
  co_await m_service->start(std::move(config));
}

QCoro::Task<> ScaleController::reconnect() {
  co_await m_service->reconnect();
}

QCoro::Task<> ScaleController::shutdown() {
  co_await m_service->stop();
}

Stream<ScaleState> ScaleController::serviceStates() const {
  return m_service->states();
}

const ScaleState& ScaleController::current() const {
  return m_service->state();
}

}  // namespace cashier
