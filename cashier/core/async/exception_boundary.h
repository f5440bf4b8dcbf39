#pragma once

#include <exception>
#include <functional>
#include <string>

#include <QCoro/QCoroTask>

namespace cashier {

/// The one place where an error that nothing else caught ends up: it is logged
/// at SEVERE on "cashier.boot" as "uncaught zone error: " followed by the
/// error's text, and the program goes on. Safe to call from any thread.
void reportUncaughtError(std::exception_ptr error);

/// The text of an error: `what()` of a standard exception, otherwise a fixed
/// "unknown error".
std::string describeError(const std::exception_ptr& error);

/// Runs `fn`, handing anything it throws to `reportUncaughtError`. For code
/// that is called from outside the Qt event delivery (a thread's own loop).
void runGuarded(const std::function<void()>& fn);

/// What awaiting a widget's coroutine (widget_coroutine.h) that returns a
/// value gives when its widget went before it ended: an end, not an error.
class WidgetGone : public std::exception {
 public:
  [[nodiscard]] const char* what() const noexcept override { return "the widget is gone"; }
};

namespace detail {
template <typename T>
QCoro::Task<> awaitGuarded(QCoro::Task<T> task) {
  try {
    co_await task;
  } catch (const WidgetGone&) {
    // The task ended with its widget.
  } catch (...) {
    reportUncaughtError(std::current_exception());
  }
}
}  // namespace detail

/// Starts a task that nobody awaits ("runs as a separate task"). A detached
/// QCoro task would otherwise drop its exception without a trace; here it is
/// reported. The task must guard its owner itself (see LifetimeGuard).
template <typename T>
void spawn(QCoro::Task<T> task) {
  detail::awaitGuarded(std::move(task));
}

}  // namespace cashier
