#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "cashier/core/providers/provider_container.h"

class QWidget;

namespace cashier {

namespace detail {
class ConsumerElement;
class ConsumerHolder;
}  // namespace detail

/// The widget side of the container: a widget's renders and listeners. A
/// widget that shows providers is made with `makeConsumerWidget`, which hands
/// its constructor the widget's consumer:
///
///     class OrderPanel : public QWidget {
///      public:
///       OrderPanel(Consumer& consumer, QWidget* parent) : QWidget(parent) {
///         consumer.render([this, &consumer] {
///           const auto order = consumer.watch(currentOrderProvider);
///           const auto user = consumer.watch(currentUserProvider);
///           show(order, user);
///         });
///         consumer.listen(currentOrderProvider, [this](const auto& prev, const auto& next) {
///           if (next.conflictedRecently && (!prev || !prev->conflictedRecently)) notice();
///         });
///       }
///     };
///
///     auto* panel = makeConsumerWidget<OrderPanel>(container, parent);
///
/// `render` runs its function now, and again after any provider it watched
/// changed: once per event-loop turn however many changed. `listen` reports
/// every change. Watched and listened providers stay alive while the consumer
/// is open.
///
/// The consumer closes as the first step of the widget's destruction, before
/// the widget's own destructor body, its members and its children go: no
/// render or listener of a widget runs once its destructor has started, even
/// when a child changes a provider while it is destroyed. There is no other
/// way to make a consumer, so none can be left to the widget's QObject
/// teardown, which runs after the widget's members are gone.
class Consumer {
 public:
  ~Consumer();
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
  /// consumer is open.
  template <typename P, typename F>
  void listen(const P& provider, F&& listener, bool fireImmediately = false) {
    requireOpen();
    m_subscriptions.push_back(
        container().listen(provider, std::forward<F>(listener), fireImmediately));
  }

  /// Stops the renders and the listeners for good; safe from inside one of
  /// them. Later calls of render, watch and listen throw ProviderDisposedError.
  void close();
  [[nodiscard]] bool closed() const { return m_closed; }

  [[nodiscard]] ProviderContainer& container() const;

 private:
  friend class detail::ConsumerHolder;

  explicit Consumer(ProviderContainer& container);
  void requireOpen() const;
  Ref ref() const;

  std::shared_ptr<detail::ConsumerElement> m_element;
  std::vector<ProviderSubscription> m_subscriptions;
  bool m_closed = false;
};

namespace detail {

// Holds the consumer in a base that is built before the widget, so the
// widget's constructor can use it.
class ConsumerHolder {
 protected:
  explicit ConsumerHolder(ProviderContainer& container) : m_consumer(container) {}
  Consumer m_consumer;
};

// The most derived class of every widget made by makeConsumerWidget: its
// destructor runs before any part of W is torn down.
template <typename W>
class ConsumerWidget final : private ConsumerHolder, public W {
 public:
  template <typename... Args>
  explicit ConsumerWidget(ProviderContainer& container, Args&&... args)
      : ConsumerHolder(container), W(m_consumer, std::forward<Args>(args)...) {}
  ~ConsumerWidget() override { m_consumer.close(); }
  ConsumerWidget(const ConsumerWidget&) = delete;
  ConsumerWidget& operator=(const ConsumerWidget&) = delete;
};

}  // namespace detail

/// Makes a widget of type W whose constructor takes the widget's Consumer
/// first, then `args`; see Consumer. Delete it as any widget (through its
/// parent, `delete`, `deleteLater`).
template <typename W, typename... Args>
W* makeConsumerWidget(ProviderContainer& container, Args&&... args) {
  static_assert(std::derived_from<W, QWidget>, "makeConsumerWidget makes widgets");
  static_assert(!std::is_final_v<W>, "a widget made with makeConsumerWidget cannot be final");
  static_assert(std::is_constructible_v<W, Consumer&, Args&&...>,
                "the widget's constructor takes (Consumer&, ...)");
  return new detail::ConsumerWidget<W>(container, std::forward<Args>(args)...);
}

}  // namespace cashier
