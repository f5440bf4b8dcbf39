#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>

#include "test_support/wait_until.h"

namespace test_support {

/// What a started task gave, once it has ended.
template <typename T>
struct TaskResult {
  bool done = false;
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  std::exception_ptr error;
};

namespace detail {
template <typename T>
QCoro::Task<> recordInto(QCoro::Task<T> task, std::shared_ptr<TaskResult<T>> into) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      into->value = true;
    } else {
      into->value.emplace(co_await std::move(task));
    }
  } catch (...) {
    into->error = std::current_exception();
  }
  into->done = true;
}
}  // namespace detail

/// Runs `task` on without awaiting it; the result fills in when it ends, so
/// a test can drive timers and the loop in between:
///
///     auto found = startTask(probe.probe());
///     timers.advance(1s);
///     ASSERT_TRUE(found->done);
template <typename T>
std::shared_ptr<TaskResult<T>> startTask(QCoro::Task<T> task) {
  auto result = std::make_shared<TaskResult<T>>();
  detail::recordInto(std::move(task), result);
  return result;
}

/// Runs the loop until `task` has ended and gives its value, or throws what
/// it threw; a task that does not end fails the test by an exception.
template <typename T>
T finishTask(QCoro::Task<T> task) {
  const auto result = startTask(std::move(task));
  if (!waitUntil([&] { return result->done; })) throw std::runtime_error("the task did not end");
  if (result->error) std::rethrow_exception(result->error);
  if constexpr (!std::is_void_v<T>) return std::move(*result->value);
}

}  // namespace test_support
