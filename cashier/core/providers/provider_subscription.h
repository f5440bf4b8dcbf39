#pragma once

#include <memory>

namespace cashier {

namespace detail {
class ListenerBase;
struct KeepAliveState;
}  // namespace detail

/// A listener's hold on a provider (from `listen`). While it is open the
/// provider is kept (an auto-dispose provider is not disposed) and the
/// listener is called on every change; closing or destroying it stops both.
/// It may outlive its container, after which it does nothing.
class ProviderSubscription {
 public:
  ProviderSubscription() = default;
  ~ProviderSubscription();
  ProviderSubscription(ProviderSubscription&& other) noexcept;
  ProviderSubscription& operator=(ProviderSubscription&& other) noexcept;
  ProviderSubscription(const ProviderSubscription&) = delete;
  ProviderSubscription& operator=(const ProviderSubscription&) = delete;

  void close();
  /// Open and its provider still there.
  [[nodiscard]] bool active() const { return m_listener != nullptr; }

  // Used by the container.
  explicit ProviderSubscription(detail::ListenerBase* listener);
  void detached() { m_listener = nullptr; }

 private:
  detail::ListenerBase* m_listener = nullptr;
};

/// Keeps an auto-dispose provider alive without listening (from
/// `Ref::keepAlive`), for instance while a result is cached on purpose.
/// Closing or destroying the link lets the provider go at the end of the turn
/// when nobody else holds it.
class KeepAliveLink {
 public:
  KeepAliveLink() = default;
  explicit KeepAliveLink(std::shared_ptr<detail::KeepAliveState> state);
  ~KeepAliveLink();
  KeepAliveLink(KeepAliveLink&&) noexcept = default;
  KeepAliveLink& operator=(KeepAliveLink&& other) noexcept;
  KeepAliveLink(const KeepAliveLink&) = delete;
  KeepAliveLink& operator=(const KeepAliveLink&) = delete;

  void close();

 private:
  std::shared_ptr<detail::KeepAliveState> m_state;
};

}  // namespace cashier
