#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/async/shared_future.h"

namespace cashier {

/// Joins overlapping calls of one asynchronous operation: while a run is in
/// progress, `run` answers that run's result (or its error) and does not
/// start the action again; once it ended, the next call starts a new run.
///
///     InFlightGuard<std::string> ensureOrder;
///     auto creating = ensureOrder.run([this] { return createOnServer(); });
///     const std::string id = co_await std::move(creating);
///
/// Everything runs on one thread; the guard may go before the runs it joined.
template <typename T>
class InFlightGuard {
 public:
  using Action = std::function<QCoro::Task<T>()>;

  QCoro::Task<T> run(Action action) {
    const auto state = m_state;
    if (!state->running) {
      const uint64_t id = ++state->lastRun;
      SharedFuture<T> future(finishing(action(), state, id));
      // A run that ended at once leaves nothing to join.
      if (!future.isReady()) state->running.emplace(future);
      co_return co_await future.get();
    }
    const SharedFuture<T> running = *state->running;
    co_return co_await running.get();
  }

  [[nodiscard]] bool isRunning() const { return m_state->running.has_value(); }

 private:
  struct State {
    std::optional<SharedFuture<T>> running;
    uint64_t lastRun = 0;
  };

  // Clears the held run when it ends, with a value or an error, unless a
  // newer one is held by then.
  static QCoro::Task<T> finishing(QCoro::Task<T> task, std::weak_ptr<State> weak, uint64_t id) {
    const auto clear = [&weak, id] {
      if (const auto state = weak.lock(); state && state->lastRun == id) state->running.reset();
    };
    try {
      T value = co_await std::move(task);
      clear();
      co_return value;
    } catch (...) {
      clear();
      throw;
    }
  }

  std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace cashier
