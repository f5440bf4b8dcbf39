// First: it brings the menu records in before any Qt header.
#include "cashier/features/pos/providers/menu_repository_provider.h"

#include "cashier/features/pos/application/menu_sync_controller.h"

#include <utility>

#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/features/pos/data/menu_repository.h"

namespace cashier {

MenuSyncState MenuSyncState::copyWith(bool nextSyncing, MenuSyncErrorChange changes) const {
  MenuSyncState next = *this;
  next.syncing = nextSyncing;
  next.lastError = changes.clearError ? nullptr : std::move(changes.lastError);
  return next;
}

QCoro::Task<bool> MenuSyncController::run() {
  if (!guard()) co_return false;
  // Only a run that has not started may be joined, as a started one may have read the menu before
  // this request. With A running, B queues a new run and C shares B's.
  if (!m_next || m_next->started) {
    auto queued = std::make_shared<QueuedRun>();
    // An idle queue starts the run within `run`, before `result` is set.
    queued->result.emplace(m_runs.run([this, queued] {
      queued->started = true;
      return _runOnce();
    }));
    m_next = queued;
  }
  // Copied because a later request may replace `m_next` during the wait.
  const SharedFuture<bool> result = *m_next->result;
  co_return co_await result.get();
}

QCoro::Task<bool> MenuSyncController::_runOnce() {
  // Checked again, since the run may have waited in the queue for some time.
  if (!guard()) co_return false;
  const auto repository = ref().read(menuRepositoryProvider);
  if (!repository) {
    setState(state().copyWith(
        false, {.lastError = std::make_shared<UnknownFailure>(kMenuSyncNoConnection, nullptr)}));
    co_return false;
  }
  // From here on, each exit with a living controller must set `syncing` back to false.
  setState(state().copyWith(true, {.clearError = true}));

  const auto categories = co_await repository->refreshCategories();
  if (!guard()) co_return false;
  if (!categories) {
    setState(state().copyWith(false, {.lastError = categories.sharedFailure()}));
    co_return false;
  }
  const auto products = co_await repository->refreshAllProducts();
  if (!guard()) co_return false;
  // The categories were already refreshed at this point, yet time and both counts stay those of
  // the last complete run.
  if (!products) {
    setState(state().copyWith(false, {.lastError = products.sharedFailure()}));
    co_return false;
  }
  // The time and counts are set only here, together, after both steps succeeded.
  setState(MenuSyncState{
      .syncing = false,
      .lastError = nullptr,
      .lastSyncedAt = ref().read(timerFactoryProvider)->clock().now(),
      .categoryCount = static_cast<int64_t>(categories.value().size()),
      .productCount = static_cast<int64_t>(products.value().size()),
  });
  co_return true;
}

}  // namespace cashier
