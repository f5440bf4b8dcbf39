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

}  // namespace cashier
