#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include "cashier/core/async/pool_job.h"

namespace cashier {

/// Runs `work` on `pool` and resumes the awaiting coroutine on its own thread
/// with the result, or rethrows there what `work` threw.
/// For decoding that must stay off the UI thread:
///
///     auto reading = onThreadPool<Products>([page] { return read(*page); });
///     const auto products = co_await std::move(reading);
///
/// Make the task before awaiting it: g++ 12 destroys a lambda passed into a
/// call inside `co_await` twice, and its captures with it.
///
/// `work` must touch nothing the UI thread changes meanwhile; its captures are
/// kept until it has run, also when the awaiting coroutine is gone.
template <typename T>
QCoro::Task<T> onThreadPool(QThreadPool& pool, std::function<T()> work) {
  // The future says when the work is done through Qt's own locks; the mutex
  // also lets the thread sanitizer see that the outcome was written first.
  struct Outcome {
    std::mutex mutex;
    std::optional<T> value;
    std::exception_ptr error;
  };
  auto outcome = std::make_shared<Outcome>();
  auto promise = std::make_shared<QPromise<void>>();
  QFuture<void> done = promise->future();
  promise->start();
  startOnPool(pool, [work = std::move(work), outcome, promise] {
    {
      std::lock_guard lock(outcome->mutex);
      try {
        outcome->value.emplace(work());
      } catch (...) {
        outcome->error = std::current_exception();
      }
    }
    promise->finish();
  });
  co_await done;
  std::unique_lock lock(outcome->mutex);
  if (outcome->error) std::rethrow_exception(outcome->error);
  T result(std::move(*outcome->value));
  lock.unlock();
  co_return result;
}

/// The same on Qt's global thread pool.
template <typename T>
QCoro::Task<T> onThreadPool(std::function<T()> work) {
  return onThreadPool<T>(*QThreadPool::globalInstance(), std::move(work));
}

}  // namespace cashier
