#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>

#include "cashier/core/async/serial_task_queue.h"
#include "cashier/core/async/shared_future.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/notifier.h"
#include "core/utils/date_time.h"

namespace cashier {

/// What a copy of a MenuSyncState changes besides `syncing`.
struct MenuSyncErrorChange {
  std::shared_ptr<const Failure> lastError = nullptr;
  bool clearError = false;
};

/// Where the menu sync stands: a run in progress, the failure of the last
/// run, and the time and sizes of the last successful one.
struct MenuSyncState {
  bool syncing = false;
  std::shared_ptr<const Failure> lastError;
  std::optional<core::DateTime> lastSyncedAt;  // local time
  int64_t categoryCount = 0;
  int64_t productCount = 0;

  /// This state with `syncing` and the error replaced; the error is empty
  /// unless given (and `clearError` empties it anyway). Time and counts stay.
  [[nodiscard]] MenuSyncState copyWith(bool syncing, MenuSyncErrorChange changes = {}) const;

  bool operator==(const MenuSyncState&) const = default;
};

/// The message of the failure stored when there is no server connection.
inline constexpr const char* kMenuSyncNoConnection =
    "Server bilan ulanish hali tayyor emas (discovery/config yo'q)";

/// Runs the menu sync: the categories, then, when they were stored, the
/// products. Runs never overlap, or an older one finishing last would store
/// an older menu: a run asked for while one is in progress is one more run
/// after it, and every request made meanwhile joins that same run.
class MenuSyncController : public Notifier<MenuSyncState> {
 public:
  /// True when categories and products were both refreshed by the run that
  /// served this request.
  QCoro::Task<bool> run();

 protected:
  MenuSyncState build() override { return {}; }

 private:
  struct QueuedRun {
    bool started = false;
    std::optional<SharedFuture<bool>> result;
  };

  QCoro::Task<bool> _runOnce();

  SerialTaskQueue m_runs;
  std::shared_ptr<QueuedRun> m_next;  // the latest run asked for
};

}  // namespace cashier
