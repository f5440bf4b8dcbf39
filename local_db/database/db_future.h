#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/utils/executor.h"

namespace local_db {

/// The outcome of one database call: a value, or the error that ended it.
template <class T>
class Result {
 public:
  Result(T value) : m_outcome(std::in_place_index<0>, std::move(value)) {}
  Result(std::exception_ptr error) : m_outcome(std::in_place_index<1>, std::move(error)) {}

  [[nodiscard]] bool hasValue() const { return m_outcome.index() == 0; }
  [[nodiscard]] bool hasError() const { return m_outcome.index() == 1; }
  /// The value; rethrows the error when there is one.
  const T& value() const& {
    rethrowIfError();
    return std::get<0>(m_outcome);
  }
  T&& value() && {
    rethrowIfError();
    return std::get<0>(std::move(m_outcome));
  }
  [[nodiscard]] std::exception_ptr error() const {
    return hasError() ? std::get<1>(m_outcome) : nullptr;
  }
  /// The error's message, empty when there is a value.
  [[nodiscard]] std::string errorMessage() const;

 private:
  void rethrowIfError() const {
    if (hasError()) std::rethrow_exception(std::get<1>(m_outcome));
  }
  std::variant<T, std::exception_ptr> m_outcome;
};

template <>
class Result<void> {
 public:
  Result() = default;
  Result(std::exception_ptr error) : m_error(std::move(error)) {}

  [[nodiscard]] bool hasValue() const { return !m_error; }
  [[nodiscard]] bool hasError() const { return static_cast<bool>(m_error); }
  void value() const {
    if (m_error) std::rethrow_exception(m_error);
  }
  [[nodiscard]] std::exception_ptr error() const { return m_error; }
  [[nodiscard]] std::string errorMessage() const;

 private:
  std::exception_ptr m_error;
};

std::string exceptionMessage(const std::exception_ptr& error);

template <class T>
std::string Result<T>::errorMessage() const {
  return exceptionMessage(error());
}
inline std::string Result<void>::errorMessage() const {
  return exceptionMessage(m_error);
}

namespace detail {

/// Runs a listener or continuation on the executor's side; whatever it throws is
/// logged there and goes no further.
void runGuarded(const std::function<void()>& task);

template <class T>
class FutureState : public std::enable_shared_from_this<FutureState<T>> {
 public:
  FutureState(core::Executor& executor, std::thread::id workerThread)
      : m_executor(executor), m_workerThread(workerThread) {}

  void complete(Result<T> result) {
    std::function<void(Result<T>)> callback;
    {
      std::lock_guard lock(m_mutex);
      if (m_result) return;
      m_result.emplace(std::move(result));
      callback = std::move(m_callback);
      m_callback = nullptr;
    }
    m_ready.notify_all();
    if (callback) post(std::move(callback));
  }

  void setCallback(std::function<void(Result<T>)> callback) {
    {
      std::lock_guard lock(m_mutex);
      if (m_consumed) throw std::logic_error("a database future is used once");
      m_consumed = true;
      if (!m_result) {
        m_callback = std::move(callback);
        return;
      }
    }
    post(std::move(callback));
  }

  Result<T> wait() {
    if (std::this_thread::get_id() == m_workerThread) {
      // The worker would wait for itself.
      throw std::logic_error("waiting for a database result on the database worker");
    }
    std::unique_lock lock(m_mutex);
    if (m_consumed) throw std::logic_error("a database future is used once");
    m_consumed = true;
    m_ready.wait(lock, [&] { return m_result.has_value(); });
    return std::move(*m_result);
  }

  bool isReady() {
    std::lock_guard lock(m_mutex);
    return m_result.has_value();
  }

 private:
  // Called once m_result is set and no longer changes.
  void post(std::function<void(Result<T>)> callback) {
    m_executor.post([self = this->shared_from_this(), callback = std::move(callback)] {
      runGuarded([&] { callback(std::move(*self->m_result)); });
    });
  }

  core::Executor& m_executor;
  const std::thread::id m_workerThread;
  std::mutex m_mutex;
  std::condition_variable m_ready;
  std::optional<Result<T>> m_result;
  std::function<void(Result<T>)> m_callback;
  bool m_consumed = false;
};

}  // namespace detail

/// The pending result of one asynchronous database call. Use it once, either:
/// - `then(callback)`: the callback gets the Result on the database's executor
///   (the UI loop in the till, a manual pump in tests), never on the worker and
///   never inside `then` itself, even when the result is already there; or
/// - `get()` / `wait()`: block the calling thread until the result is there
///   (tests and tools; refused on the worker itself).
/// Dropping the future without using it is fine: the call still runs.
template <class T>
class DbFuture {
 public:
  explicit DbFuture(std::shared_ptr<detail::FutureState<T>> state) : m_state(std::move(state)) {}

  void then(std::function<void(Result<T>)> callback) { m_state->setCallback(std::move(callback)); }
  Result<T> wait() { return m_state->wait(); }
  /// The value, or the call's error rethrown.
  T get() {
    if constexpr (std::is_void_v<T>) {
      wait().value();
    } else {
      return wait().value();
    }
  }
  [[nodiscard]] bool isReady() const { return m_state->isReady(); }

 private:
  std::shared_ptr<detail::FutureState<T>> m_state;
};

}  // namespace local_db
