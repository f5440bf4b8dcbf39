#pragma once

// The coroutines of widgets: a member coroutine of a widget (any coroutine
// whose first parameter, or object, is a widget) returning QCoro::Task<T>
// ends at its first resumption after its widget is gone, without running
// another line of its own: nothing it does after a wait can touch a widget
// that was deleted meanwhile. The same holds for the parts a widget owns
// (`WidgetPart`). The build gives every file that uses Qt this header, so no
// widget coroutine can miss it.
//
// Work that must outlive its screen (an engine step, a lock to release) is
// not a widget coroutine: a free or static coroutine that takes what it
// needs, the container or a repository, and the screen only as a guard.

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>
#include <QObject>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/async/task_outcome.h"

class QWidget;

namespace cashier {

/// A part of a widget that the widget owns and that does some of its work
/// (a flow, the host of its dialogs): its member coroutines end, as the
/// widget's do, at their first resumption after the part is gone.
class WidgetPart {
 public:
  // Found in every part, as the notifiers' tag is.
  using WidgetPartTag = void;

  WidgetPart() = default;
  WidgetPart(const WidgetPart&) = delete;
  WidgetPart& operator=(const WidgetPart&) = delete;

  /// False once the part is gone.
  [[nodiscard]] LifetimeGuard partGuard() const { return m_lifetime.guard(); }

 protected:
  ~WidgetPart() = default;

 private:
  Lifetime m_lifetime;
};

namespace detail {

// A lambda's closure is still incomplete when its coroutine asks: it is
// never a widget.
template <typename W>
concept Complete = requires {
  sizeof(W);
};

template <typename W>
concept WidgetLike = Complete<W> &&
    (std::is_base_of_v<QWidget, W> || requires { typename W::WidgetPartTag; });

template <typename W>
LifetimeGuard widgetGuardOf(const W& self) {
  if constexpr (std::is_base_of_v<QWidget, W>) {
    return LifetimeGuard(static_cast<const QObject*>(&self));
  } else {
    return self.partGuard();
  }
}

// The awaiter that `co_await` would use for `awaited`.
template <typename A>
decltype(auto) awaiterOf(A&& awaited) {
  using Plain = std::remove_cvref_t<A>;
  if constexpr (requires { typename QCoro::detail::awaiter_type<Plain>::type; }) {
    return typename QCoro::detail::awaiter_type<Plain>::type{awaited};
  } else if constexpr (requires { std::forward<A>(awaited).operator co_await(); }) {
    return std::forward<A>(awaited).operator co_await();
  } else if constexpr (requires { operator co_await(std::forward<A>(awaited)); }) {
    return operator co_await(std::forward<A>(awaited));
  } else {
    return std::forward<A>(awaited);
  }
}

// What an awaited operation resumes in place of a widget's coroutine: a
// frame of its own that passes the resumption on while the widget is there
// and ends the coroutine otherwise.
template <typename Promise>
struct ResumeGate {
  struct promise_type {
    std::coroutine_handle<Promise> target;

    ResumeGate get_return_object() {
      return {std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    struct Pass {
      [[nodiscard]] bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> gate) noexcept {
        const std::coroutine_handle<Promise> target = gate.promise().target;
        gate.destroy();
        if (target.promise().widgetAlive()) return target;
        Promise::abandon(target);
        return std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    Pass final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept { std::terminate(); }
  };

  std::coroutine_handle<promise_type> handle;
};

template <typename Promise>
ResumeGate<Promise> resumeGate() {
  co_return;
}

// `inner`, resumed through a gate.
template <typename Promise, typename Inner>
class GatedAwaiter {
 public:
  GatedAwaiter(Inner&& inner) : m_inner(std::forward<Inner>(inner)) {}

  [[nodiscard]] bool await_ready() { return m_inner.await_ready(); }

  auto await_suspend(std::coroutine_handle<Promise> self) {
    const auto gate = resumeGate<Promise>().handle;
    gate.promise().target = self;
    using Suspended = decltype(m_inner.await_suspend(std::coroutine_handle<>(gate)));
    if constexpr (std::is_void_v<Suspended>) {
      m_inner.await_suspend(gate);
    } else if constexpr (std::is_same_v<Suspended, bool>) {
      // False resumes this coroutine at once, with the widget still there.
      if (m_inner.await_suspend(gate)) return true;
      gate.destroy();
      return false;
    } else {
      return m_inner.await_suspend(gate);
    }
  }

  decltype(auto) await_resume() { return m_inner.await_resume(); }

 private:
  Inner m_inner;
};

// The promise of a widget's member coroutine: what the notifiers' methods
// have (notifier.h), with every resumption passed through a gate.
template <typename T>
class WidgetMethodPromise final : public OutcomePromise<T> {
 public:
  template <typename W, typename... Args>
  explicit WidgetMethodPromise(const W& self, Args&&...) : m_alive(widgetGuardOf(self)) {}

  template <typename A>
  auto await_transform(A&& awaited) {
    using Inner = decltype(awaiterOf(std::forward<A>(awaited)));
    return GatedAwaiter<WidgetMethodPromise, Inner>(awaiterOf(std::forward<A>(awaited)));
  }

  [[nodiscard]] bool widgetAlive() const { return m_alive.alive(); }

  // Its widget went: the frame goes without running on, and whoever awaits
  // the coroutine goes on as after its end (void), or hears WidgetGone.
  static void abandon(std::coroutine_handle<WidgetMethodPromise> handle) {
    auto outcome = handle.promise().m_outcome;
    handle.destroy();
    if constexpr (std::is_void_v<T>) {
      outcome->setValue();
    } else {
      outcome->setError(std::make_exception_ptr(WidgetGone()));
    }
    outcome->finish();
  }

 private:
  LifetimeGuard m_alive;
};

}  // namespace detail
}  // namespace cashier

// Makes every coroutine of a widget, or of a part of one, that returns a
// QCoro task end with its widget (see the top of this file).
template <typename T, typename W, typename... Args>
requires cashier::detail::WidgetLike<std::remove_cv_t<W>>
struct std::coroutine_traits<QCoro::Task<T>, W&, Args...> {
  using promise_type = cashier::detail::WidgetMethodPromise<T>;
};
