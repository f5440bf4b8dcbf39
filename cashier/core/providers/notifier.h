#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/later_turn.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/async/task_outcome.h"
#include "cashier/core/providers/provider_element.h"
#include "cashier/core/providers/ref.h"

namespace cashier {

namespace detail {

template <typename N>
class NotifierElement;

// What every notifier has, whatever its state: the hold that keeps it
// allocated while one of its methods runs.
class NotifierBase {
 public:
  // Found in every notifier class, and asked for without needing a complete
  // type: the coroutine of a lambda asks while its closure is incomplete.
  using NotifierTag = void;

  NotifierBase() = default;
  virtual ~NotifierBase() = default;
  NotifierBase(const NotifierBase&) = delete;
  NotifierBase& operator=(const NotifierBase&) = delete;

  // Empty for a notifier that no provider owns (one made by hand in a test).
  [[nodiscard]] std::shared_ptr<const NotifierBase> holdWhileRunning() const {
    return m_owner.lock();
  }

 protected:
  // Logs at FINE that a state change reached a notifier without a provider.
  void logIgnoredState() const;
  std::string m_retiredFrom;  // the provider's name once it was disposed

 private:
  template <typename N>
  friend class NotifierElement;

  std::weak_ptr<const NotifierBase> m_owner;
};

// The coroutine of a notifier's method (any coroutine whose first parameter,
// or object, is a notifier) returning QCoro::Task<T>. It runs at once, like a
// QCoro task, and holds the notifier until its frame is gone; the caller gets
// a QCoro task that waits for its outcome.
template <typename T>
class NotifierMethodPromise final : public OutcomePromise<T> {
 public:
  template <typename N, typename... Args>
  explicit NotifierMethodPromise(N& self, Args&&...) : m_hold(self.holdWhileRunning()) {}

  // What a QCoro task can await, a method can await too.
  template <typename A>
  decltype(auto) await_transform(A&& awaited) {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (requires { typename QCoro::detail::awaiter_type<Plain>::type; }) {
      return typename QCoro::detail::awaiter_type<Plain>::type{awaited};
    } else {
      return std::forward<A>(awaited);
    }
  }

 private:
  std::shared_ptr<const NotifierBase> m_hold;
};

// Runs `method` of `notifier` on a later turn, unless the provider is gone by then.
template <typename N>
QCoro::Task<> runOnLaterTurn(N& notifier, QCoro::Task<> (N::*method)()) {
  const auto alive = notifier.guard();
  co_await laterTurn();
  if (!alive) co_return;
  co_await (notifier.*method)();
}

}  // namespace detail

/// The mutable state behind a NotifierProvider: a class with a state of type
/// S and the operations that replace it.
///
///     class CurrentUserNotifier : public Notifier<std::optional<core::User>> {
///      public:
///       void logout() { setState(std::nullopt); }
///      protected:
///       std::optional<core::User> build() override { return std::nullopt; }
///     };
///
/// `build()` gives the initial state; it runs on first use and again, on the
/// same notifier object, whenever a provider it watched through `ref()`
/// changed. Every `setState` is a change: listeners are called at once,
/// watchers rebuilt at the next flush.
///
/// Asynchronous methods are member coroutines returning QCoro::Task. Each one
/// holds its notifier while it runs: when the provider is disposed during a
/// `co_await`, the method still resumes and may touch the notifier's members,
/// which are freed only once the last running method has ended. From the
/// disposal on, `setState` is ignored (logged at FINE), `state()` gives the
/// last state, `ref()` throws ProviderDisposedError and `guard()` is false,
/// so a method that must not go on checks `guard()` after each `co_await`.
/// The hold covers member coroutines (and coroutines whose first parameter is
/// the notifier), not lambdas that capture `this`.
///
/// An asynchronous notifier is a Notifier<AsyncValue<T>>: `build()` returns
/// `AsyncValue<T>::loading()` and starts the load with `spawn`, which sets
/// the result when it arrives. Timers and subscriptions a notifier starts
/// belong to it: cancel them in a `ref().onDispose` hook registered in
/// `build()`.
template <typename S>
class Notifier : public detail::NotifierBase {
 public:
  using State = S;

  Notifier() = default;

  /// The current state (after disposal, the last one). The reference is good
  /// until the next `setState`; copy what must survive a `co_await`.
  [[nodiscard]] const S& state() const {
    if (m_element != nullptr) return m_element->value();
    if (m_lastState) return *m_lastState;
    throw std::logic_error("a notifier's state was read before its build");
  }

  /// Replaces the state. Ignored once the provider is being disposed.
  void setState(S next) {
    if (m_element == nullptr) {
      logIgnoredState();
      return;
    }
    m_element->publish(std::move(next));
  }

  /// True until the provider is disposed.
  [[nodiscard]] LifetimeGuard guard() const { return m_lifetime.guard(); }

 protected:
  virtual S build() = 0;

  /// Starts `method` of this notifier as a task of its own, on a later turn of
  /// the event loop, so that a build can schedule its first load:
  /// `spawnOnLaterTurn(&MenuNotifier::refresh);`. It does not start once the
  /// provider is disposed; what it throws is reported as uncaught.
  template <typename Self>
  void spawnOnLaterTurn(QCoro::Task<> (Self::*method)()) {
    spawn(detail::runOnLaterTurn(static_cast<Self&>(*this), method));
  }

  /// The Ref of the provider's current build.
  Ref& ref() {
    if (!m_ref) throw std::logic_error("a notifier's ref() was used before its build");
    return *m_ref;
  }

 private:
  template <typename N>
  friend class detail::NotifierElement;

  // The provider is being disposed: from now on nothing reaches its element.
  void retire(const std::string& providerName) {
    if (m_element != nullptr && m_element->hasValue()) m_lastState.emplace(m_element->value());
    m_element = nullptr;
    m_retiredFrom = providerName;
    m_lifetime.end();
  }

  detail::ValueElement<S>* m_element = nullptr;
  std::optional<Ref> m_ref;
  std::optional<S> m_lastState;
  Lifetime m_lifetime;
};

}  // namespace cashier

// Makes every coroutine of a notifier that returns a QCoro task hold the
// notifier while it runs (see Notifier).
template <typename T, typename N, typename... Args>
requires requires {
  typename N::NotifierTag;
}
struct std::coroutine_traits<QCoro::Task<T>, N&, Args...> {
  using promise_type = cashier::detail::NotifierMethodPromise<T>;
};
