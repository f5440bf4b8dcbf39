#pragma once

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/async/task_outcome.h"

namespace cashier {

/// Work handed to a queue whose owner is gone.
class TaskQueueClosedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// Runs coroutine tasks one at a time, in the order they were handed in: each
/// starts only once the one before it has ended, so it reads the state the
/// earlier ones left. A task that fails hands its error to its own caller and
/// the next one runs. Nothing queued is dropped, not even when the queue object
/// goes away while tasks wait.
///
///     QCoro::Task<bool> CurrentOrderNotifier::addItem(core::Product product) {
///       auto adding = m_edits.run([this, product] { return addItemInternal(product); });
///       co_return co_await std::move(adding);
///     }
///
/// `run` takes the function that starts the task and calls it when the task's
/// turn comes (in an idle queue, within `run`). The function is kept until its
/// task has ended, so a coroutine lambda may use its captures; it must be
/// copyable.
class SerialTaskQueue {
 public:
  SerialTaskQueue();
  /// A queue that refuses work once `owner` is gone: `run` then gives a task
  /// that fails with TaskQueueClosedError. Work queued before still runs.
  explicit SerialTaskQueue(LifetimeGuard owner);
  ~SerialTaskQueue();
  SerialTaskQueue(const SerialTaskQueue&) = delete;
  SerialTaskQueue& operator=(const SerialTaskQueue&) = delete;

  template <typename F>
  auto run(F start) -> QCoro::Task<typename std::invoke_result_t<F&>::value_type>;

  /// Nothing runs and nothing waits.
  [[nodiscard]] bool idle() const;

 private:
  class Entry {
   public:
    virtual ~Entry() = default;
    // Runs the task to its end and keeps its outcome; never throws.
    virtual QCoro::Task<> run() = 0;
    // Hands the outcome to the caller, who resumes within this call.
    virtual void finish() = 0;
  };

  template <typename T>
  class TypedEntry final : public Entry {
   public:
    TypedEntry(std::function<QCoro::Task<T>()> start, std::shared_ptr<TaskOutcome<T>> outcome)
        : m_start(std::move(start)), m_outcome(std::move(outcome)) {}
    // The start function stays here while its task runs: the task of a
    // coroutine lambda lives on the lambda's captures.
    QCoro::Task<> run() override { return runTask<T>(m_start, m_outcome); }
    void finish() override { m_outcome->finish(); }

   private:
    std::function<QCoro::Task<T>()> m_start;
    std::shared_ptr<TaskOutcome<T>> m_outcome;
  };

  struct State {
    std::deque<std::unique_ptr<Entry>> waiting;
    bool running = false;
  };

  // Not a template of the start function: a coroutine frame that held a
  // lambda's type would have no linkage.
  template <typename T>
  static QCoro::Task<> runTask(std::function<QCoro::Task<T>()>& start,
                               std::shared_ptr<TaskOutcome<T>> outcome);
  template <typename T>
  static QCoro::Task<T> refused();
  // Runs the waiting entries in order; owns the state, not the queue, since
  // the queue may be destroyed by a task it runs.
  static QCoro::Task<> drain(std::shared_ptr<State> state);

  std::shared_ptr<State> m_state;
  std::optional<LifetimeGuard> m_owner;
};

template <typename F>
auto SerialTaskQueue::run(F start) -> QCoro::Task<typename std::invoke_result_t<F&>::value_type> {
  using T = typename std::invoke_result_t<F&>::value_type;
  if (m_owner && !*m_owner) return refused<T>();
  auto outcome = std::make_shared<TaskOutcome<T>>();
  m_state->waiting.push_back(std::make_unique<TypedEntry<T>>(std::move(start), outcome));
  if (!m_state->running) drain(m_state);
  return awaitOutcome<T>(std::move(outcome));
}

template <typename T>
QCoro::Task<> SerialTaskQueue::runTask(std::function<QCoro::Task<T>()>& start,
                                       std::shared_ptr<TaskOutcome<T>> outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await start();
      outcome->setValue();
    } else {
      outcome->setValue(co_await start());
    }
  } catch (...) {
    outcome->setError(std::current_exception());
  }
}

template <typename T>
QCoro::Task<T> SerialTaskQueue::refused() {
  co_await std::suspend_never();  // a coroutine, so that the error lands at the caller's co_await
  throw TaskQueueClosedError("work was handed to a task queue whose owner is gone");
}

}  // namespace cashier
