#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/async/shared_future.h"
#include "cashier/core/errors/result.h"
#include "cashier/core/providers/provider.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "core/models/shift.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The branch's open sessions, asked for while a PIN is checked, so that the
/// shift decision after sign-in need not wait for a second round trip.
class SessionPrefetch {
 public:
  using Sessions = Result<std::vector<core::Shift>>;
  using Loader = std::function<QCoro::Task<Sessions>()>;

  /// A request kept longer than this is stale: the sessions may have changed.
  static constexpr auto kFreshFor = std::chrono::seconds(30);

  /// Ages the kept request on `timers`' clock; without timers none is ever fresh.
  explicit SessionPrefetch(std::shared_ptr<TimerFactory> timers = nullptr);
  virtual ~SessionPrefetch() = default;

  /// Starts `loader`'s request at once and keeps it, with the time, for the
  /// shell; a second start drops the first request.
  virtual void start(Loader loader);

  /// The kept request when it is fresh, handed over once; else `fallback`'s.
  QCoro::Task<Sessions> take(Loader fallback);

 private:
  struct Kept {
    SharedFuture<Sessions> sessions;
    core::DateTime startedAt;
  };

  std::shared_ptr<TimerFactory> m_timers;
  std::optional<Kept> m_kept;
};

/// The one prefetch of the process.
extern const Provider<std::shared_ptr<SessionPrefetch>> sessionPrefetchProvider;

}  // namespace cashier
