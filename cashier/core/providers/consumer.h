#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QObject>

#include "cashier/core/providers/provider_container.h"

namespace cashier {

namespace detail {
class ConsumerElement;
}  // namespace detail

/// The widget side of the container: a widget's subscriptions to providers,
/// dropped with the widget.
///
///     class OrderPanel : public QWidget {
///      public:
///       OrderPanel(ProviderContainer& container, QWidget* parent)
///           : QWidget(parent), m_consumer(new Consumer(container, this)) {
///         m_consumer->render([this] {
///           const auto order = m_consumer->watch(currentOrderProvider);
///           const auto user = m_consumer->watch(currentUserProvider);
///           show(order, user);
///         });
///         m_consumer->listen(currentOrderProvider, [this](const auto& prev, const auto& next) {
///           if (next.conflictedRecently && (!prev || !prev->conflictedRecently)) notice();
///         });
///       }
///      private:
///       Consumer* m_consumer;
///     };
///
/// `render` runs its function now, and again after any provider it watched
/// changed: once per event-loop turn however many changed. `listen` reports
/// every change. Parented to a widget, the consumer is deleted with it; it can
/// also be a plain member (declare it after what its callbacks use). Watched
/// and listened providers stay alive while the consumer does.
class Consumer : public QObject {
 public:
  explicit Consumer(ProviderContainer& container, QObject* owner = nullptr);
  ~Consumer() override;
  Consumer(const Consumer&) = delete;
  Consumer& operator=(const Consumer&) = delete;

  /// Runs `fn` now (an error it throws reaches the caller) and whenever a
  /// provider it watched changed (an error then is reported as uncaught).
  /// Replaces an earlier render function.
  void render(std::function<void()> fn);

  /// Inside the render function: the provider's value, re-rendering on change.
  template <typename P>
  auto watch(const P& provider) {
    return ref().watch(provider);
  }

  template <typename P>
  decltype(auto) read(const P& provider) {
    return container().read(provider);
  }

  /// Every change of the provider (see ProviderContainer::listen) while the
  /// consumer lives.
  template <typename P, typename F>
  void listen(const P& provider, F&& listener, bool fireImmediately = false) {
    m_subscriptions.push_back(
        container().listen(provider, std::forward<F>(listener), fireImmediately));
  }

  [[nodiscard]] ProviderContainer& container() const;

 private:
  Ref ref() const;

  std::shared_ptr<detail::ConsumerElement> m_element;
  std::vector<ProviderSubscription> m_subscriptions;
};

}  // namespace cashier
