#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/provider_element.h"
#include "cashier/core/providers/provider_subscription.h"

namespace cashier {

/// What a provider's build (or a notifier, or a consumer) uses to reach other
/// providers. A Ref belongs to one build: once its provider is rebuilt or
/// disposed, `mounted()` turns false and every other call throws
/// ProviderDisposedError. A coroutine that keeps a Ref across `co_await`
/// checks `mounted()` (or a `guard()`) after each one.
class Ref {
 public:
  Ref(detail::ElementBase& element, std::shared_ptr<detail::BuildScope> scope)
      : m_element(&element), m_scope(std::move(scope)) {}

  /// The provider's current value, and a dependency: when it changes, this
  /// provider is rebuilt (once per event-loop turn however many of its
  /// dependencies changed). Use in builds; elsewhere use `read`.
  template <typename P>
  auto watch(const P& provider) {
    using Result = decltype(P::get(std::declval<typename P::Element&>()));
    static_assert(!std::is_reference_v<Result>,
                  "watch a provider's state; read() its notifier instead");
    requireMounted();
    auto& element = provider.obtain(container());
    element.ensureFresh();
    m_element->addDependency(element);
    return P::get(element);
  }

  /// The provider's current value (or its notifier), without a dependency.
  template <typename P>
  decltype(auto) read(const P& provider) {
    requireMounted();
    auto& element = provider.obtain(container());
    element.ensureFresh();
    return P::get(element);
  }

  /// Calls `listener(previous, next)` (or `listener(next)`) on every change
  /// of the provider until this build ends; keeps the provider alive meanwhile.
  template <typename P, typename F>
  void listen(const P& provider, F&& listener, bool fireImmediately = false);

  /// The value of a future or stream provider once it is no longer loading.
  template <typename P>
  auto readFuture(const P& provider);
  /// As readFuture, and a dependency like `watch`.
  template <typename P>
  auto watchFuture(const P& provider);

  /// Marks the provider for a rebuild.
  template <typename P>
  void invalidate(const P& provider);
  void invalidateSelf();

  /// Runs when this value is dropped: before the next build's value exists,
  /// or when the provider is disposed. Hooks must not read providers.
  void onDispose(std::function<void()> hook);

  /// Keeps an auto-dispose provider alive while the link is held.
  [[nodiscard]] KeepAliveLink keepAlive();

  /// This build is still the provider's current one.
  [[nodiscard]] bool mounted() const { return m_scope && !m_scope->lifetime.ended(); }
  /// A guard that stays true while this build is current.
  [[nodiscard]] LifetimeGuard guard() const {
    return m_scope ? m_scope->lifetime.guard() : LifetimeGuard();
  }

  [[nodiscard]] ProviderContainer& container() const;

 private:
  void requireMounted() const;

  detail::ElementBase* m_element;
  std::shared_ptr<detail::BuildScope> m_scope;
};

}  // namespace cashier
