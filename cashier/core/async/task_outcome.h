#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include <QCoro/QCoroTask>

namespace cashier {

/// The outcome of a piece of work that one coroutine awaits: a value (nothing
/// for void) or an error, set once, then `finish()`ed, which resumes the
/// waiting coroutine at once. `awaitOutcome` gives the QCoro task that waits.
template <typename T>
class TaskOutcome {
 public:
  template <typename... V>
  void setValue(V&&... value) {
    m_value.template emplace<1>(std::forward<V>(value)...);
  }
  void setError(std::exception_ptr error) { m_value.template emplace<2>(std::move(error)); }

  void finish() {
    m_done = true;
    if (auto waiting = std::exchange(m_waiting, nullptr)) waiting.resume();
  }

  class Awaiter {
   public:
    explicit Awaiter(TaskOutcome* outcome) : m_outcome(outcome) {}
    [[nodiscard]] bool await_ready() const noexcept { return m_outcome->m_done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { m_outcome->m_waiting = handle; }
    T await_resume() {
      if (m_outcome->m_value.index() == 2) std::rethrow_exception(std::get<2>(m_outcome->m_value));
      if constexpr (!std::is_void_v<T>) return std::move(std::get<1>(m_outcome->m_value));
    }

   private:
    TaskOutcome* m_outcome;
  };

 private:
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  std::variant<std::monostate, Stored, std::exception_ptr> m_value;
  std::coroutine_handle<> m_waiting;
  bool m_done = false;
};

template <typename T>
QCoro::Task<T> awaitOutcome(std::shared_ptr<TaskOutcome<T>> outcome) {
  co_return co_await typename TaskOutcome<T>::Awaiter(outcome.get());
}

namespace detail {

// What the promises of the notifiers' and the widgets' member coroutines
// share: the coroutine runs at once, like a QCoro task, and the caller gets a
// QCoro task that waits for its outcome, which is finished only once the
// coroutine's frame is gone.
template <typename T>
class OutcomePromiseBase {
 public:
  QCoro::Task<T> get_return_object() { return awaitOutcome<T>(m_outcome); }
  std::suspend_never initial_suspend() const noexcept { return {}; }

  class FinalAwaiter {
   public:
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    template <typename Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) noexcept {
      // The frame goes first, and with it what it held: the caller resumes
      // into an owner that may be gone already.
      auto outcome = handle.promise().m_outcome;
      handle.destroy();
      outcome->finish();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() const noexcept { return {}; }

  void unhandled_exception() { m_outcome->setError(std::current_exception()); }

 protected:
  std::shared_ptr<TaskOutcome<T>> m_outcome = std::make_shared<TaskOutcome<T>>();
};

template <typename T>
class OutcomePromise : public OutcomePromiseBase<T> {
 public:
  template <typename V>
  void return_value(V&& value) {
    this->m_outcome->setValue(std::forward<V>(value));
  }
};

template <>
class OutcomePromise<void> : public OutcomePromiseBase<void> {
 public:
  void return_void() { m_outcome->setValue(); }
};

}  // namespace detail
}  // namespace cashier
