#pragma once

#include <optional>
#include <stdexcept>
#include <utility>

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/provider_element.h"
#include "cashier/core/providers/ref.h"

namespace cashier {

namespace detail {
template <typename N>
class NotifierElement;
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
/// watchers rebuilt at the next flush. The notifier is destroyed when its
/// provider is disposed; asynchronous operations take `guard()` before their
/// first `co_await` and check it after each one.
///
/// An asynchronous notifier is a Notifier<AsyncValue<T>>: `build()` returns
/// `AsyncValue<T>::loading()` and starts the load with `spawn`, which sets
/// the result when it arrives (after checking its guard). Timers and
/// subscriptions a notifier starts belong to it: cancel them in a
/// `ref().onDispose` hook registered in `build()`.
template <typename S>
class Notifier {
 public:
  using State = S;

  Notifier() = default;
  virtual ~Notifier() = default;
  Notifier(const Notifier&) = delete;
  Notifier& operator=(const Notifier&) = delete;

  /// The current state. The reference is good until the next `setState`;
  /// copy what must survive a `co_await`.
  [[nodiscard]] const S& state() const {
    if (m_element == nullptr)
      throw std::logic_error("a notifier's state was read before its build");
    return m_element->value();
  }

  /// Replaces the state. Ignored once the provider is being disposed.
  void setState(S next) {
    if (m_element != nullptr) m_element->publish(std::move(next));
  }

  /// Alive as long as this notifier.
  [[nodiscard]] LifetimeGuard guard() const { return m_lifetime.guard(); }

 protected:
  virtual S build() = 0;

  /// The Ref of the provider's current build.
  Ref& ref() {
    if (!m_ref) throw std::logic_error("a notifier's ref() was used before its build");
    return *m_ref;
  }

 private:
  template <typename N>
  friend class detail::NotifierElement;

  detail::ValueElement<S>* m_element = nullptr;
  std::optional<Ref> m_ref;
  Lifetime m_lifetime;
};

}  // namespace cashier
