#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>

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

}  // namespace test_support
