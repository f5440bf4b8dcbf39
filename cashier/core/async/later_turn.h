#pragma once

#include <coroutine>

namespace cashier {

/// Resumes `handle` on a later turn of the application's event loop.
void resumeOnLaterTurn(std::coroutine_handle<> handle);

/// Suspends the calling coroutine until a later turn of the event loop, so
/// that what follows runs as a task of its own, after the code that started
/// it has returned (a notifier's build, a listener):
///
///     co_await laterTurn();
///     if (!alive) co_return;
class LaterTurn {
 public:
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> handle) const { resumeOnLaterTurn(handle); }
  void await_resume() const noexcept {}
};

[[nodiscard]] inline LaterTurn laterTurn() {
  return {};
}

}  // namespace cashier
