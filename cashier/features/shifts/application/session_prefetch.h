#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/result.h"
#include "cashier/core/providers/provider.h"
#include "core/models/shift.h"

namespace cashier {

/// The branch's open sessions, asked for while a PIN is checked, so that the
/// shift decision after sign-in need not wait for a second round trip.
// Stands in for the shift subsystem's prefetch: until the shell takes the
// request over, starting one would only send it twice, so it starts nothing.
class SessionPrefetch {
 public:
  using Loader = std::function<QCoro::Task<Result<std::vector<core::Shift>>>()>;

  virtual ~SessionPrefetch() = default;

  /// Starts `loader`'s request at once and keeps it, with the time, for the
  /// shell; a second start drops the first request.
  virtual void start(Loader loader) { (void)loader; }
};

/// The one prefetch of the process.
inline const auto sessionPrefetchProvider = Provider<std::shared_ptr<SessionPrefetch>>(
    "sessionPrefetchProvider",
    [](Ref&) -> std::shared_ptr<SessionPrefetch> { return std::make_shared<SessionPrefetch>(); });

}  // namespace cashier
