#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/task_outcome.h"
#include "cashier/core/time/timer_factory.h"

namespace cashier {

/// What `withTimeLimit` throws when the limit passed first.
class TimeLimitExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

template <typename T>
struct LimitedOutcome {
  std::shared_ptr<TaskOutcome<T>> outcome = std::make_shared<TaskOutcome<T>>();
  bool settled = false;

  // The first to settle wins; whatever comes later is dropped.
  bool settle() { return !std::exchange(settled, true); }
};

template <typename T>
QCoro::Task<> settleWith(QCoro::Task<T> task, std::shared_ptr<LimitedOutcome<T>> state) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      if (!state->settle()) co_return;
      state->outcome->setValue();
    } else {
      auto value = co_await std::move(task);
      if (!state->settle()) co_return;
      state->outcome->setValue(std::move(value));
    }
  } catch (...) {
    if (!state->settle()) co_return;
    state->outcome->setError(std::current_exception());
  }
  state->outcome->finish();
}

}  // namespace detail

/// The result of `task`, or TimeLimitExceeded once `limit` has passed on
/// `timers`, whichever comes first. An abandoned task runs on to its own end
/// and its result is dropped, so it must not touch what its caller owned.
///
///     auto reply = co_await withTimeLimit(transport->send(request), timers, 5s);
template <typename T>
QCoro::Task<T> withTimeLimit(QCoro::Task<T> task, std::shared_ptr<TimerFactory> timers,
                             TimerFactory::Duration limit) {
  auto state = std::make_shared<detail::LimitedOutcome<T>>();
  const auto timer = timers->singleShot(limit, [state, limit] {
    if (!state->settle()) return;
    state->outcome->setError(std::make_exception_ptr(
        TimeLimitExceeded("abandoned after " + std::to_string(limit.count()) + " ms")));
    state->outcome->finish();
  });
  spawn(detail::settleWith(std::move(task), state));
  co_return co_await awaitOutcome(state->outcome);
}

}  // namespace cashier
