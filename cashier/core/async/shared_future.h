#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QCoro/QCoroTask>

namespace cashier {

/// A task's result that any number of coroutines await, each getting a copy
/// (a QCoro::Task can be awaited once only). The task starts when the future
/// is made; awaiting after it finished does not suspend.
///
///     SharedFuture<QString> version(currentAppVersion());
///     const QString v = co_await version.get();
///
/// Copies share the one result. Everything runs on one thread.
template <typename T>
class SharedFuture {
 public:
  explicit SharedFuture(QCoro::Task<T> task) : m_state(std::make_shared<State>()) {
    drive(m_state, std::move(task));
  }

  [[nodiscard]] bool isReady() const { return m_state->done; }

  /// The result; rethrows the task's error.
  [[nodiscard]] QCoro::Task<T> get() const {
    const auto state = m_state;
    if (!state->done) co_await Waiter{state.get()};
    if (state->error) std::rethrow_exception(state->error);
    co_return T(*state->value);  // a copy: QCoro moves from a returned lvalue
  }

 private:
  struct State {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;
  };

  struct Waiter {
    State* state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
    void await_resume() const noexcept {}
  };

  static QCoro::Task<> drive(std::shared_ptr<State> state, QCoro::Task<T> task) {
    try {
      state->value.emplace(co_await std::move(task));
    } catch (...) {
      state->error = std::current_exception();
    }
    state->done = true;
    for (auto handle : std::exchange(state->waiters, {})) handle.resume();
  }

  std::shared_ptr<State> m_state;
};

}  // namespace cashier
