#pragma once

#include <coroutine>
#include <optional>
#include <type_traits>
#include <utility>

#include "local_db/database/db_future.h"

namespace cashier {

/// Suspends a coroutine until a database call has answered; see
/// `operator co_await` below.
template <class T>
class DbFutureAwaiter {
 public:
  explicit DbFutureAwaiter(local_db::DbFuture<T> future) : m_future(std::move(future)) {}

  [[nodiscard]] bool await_ready() const noexcept { return false; }
  // A future used before fails here, and its error is thrown at the co_await.
  void await_suspend(std::coroutine_handle<> handle) {
    m_future.then([this, handle](local_db::Result<T> result) {
      m_result.emplace(std::move(result));
      handle.resume();
    });
  }
  T await_resume() {
    if constexpr (std::is_void_v<T>) {
      m_result->value();
    } else {
      return std::move(*m_result).value();
    }
  }

 private:
  local_db::DbFuture<T> m_future;
  std::optional<local_db::Result<T>> m_result;
};

}  // namespace cashier

namespace local_db {

/// `co_await` on a database call, in a QCoro task or a notifier's method:
///
///     const auto product = co_await db->productsDao().findById(id);
///
/// gives the call's value, or throws its error at the `co_await` (a closed
/// database: DatabaseClosedException). The coroutine resumes where the
/// database's executor runs its results, never inside the call: the UI loop
/// in the till (its QtExecutor), which must run that result, as the one of
/// databaseProvider does.
template <class T>
cashier::DbFutureAwaiter<T> operator co_await(DbFuture<T> future) {
  return cashier::DbFutureAwaiter<T>(std::move(future));
}

}  // namespace local_db
