#pragma once

#include <memory>
#include <string>
#include <utility>

#include "cashier/core/providers/provider_container.h"

namespace cashier {

/// How long a provider's value lives when nobody uses it.
struct ProviderOptions {
  /// Dispose the value at the end of the turn in which its last listener,
  /// watcher and keep-alive link went. Otherwise it lives as long as the
  /// container.
  bool autoDispose = false;
};

namespace detail {

template <typename Element>
class PlainCore final : public PlainCoreBase {
 public:
  using Builder = typename Element::Builder;

  PlainCore(std::string name, bool autoDispose, Builder builder)
      : PlainCoreBase(std::move(name), autoDispose),
        m_builder(std::make_shared<const Builder>(std::move(builder))) {}

  std::shared_ptr<ElementBase> createElement(
      ProviderContainer& container, std::shared_ptr<const PlainCoreBase> self,
      const std::shared_ptr<const void>& overrideBuilder) const override {
    auto builder =
        overrideBuilder ? std::static_pointer_cast<const Builder>(overrideBuilder) : m_builder;
    return std::make_shared<Element>(container, name(), autoDispose(), std::move(builder),
                                     std::move(self));
  }

 private:
  std::shared_ptr<const Builder> m_builder;
};

/// `provider.notifier()`: reads give the notifier object itself.
template <typename P>
class NotifierAccess {
 public:
  using Element = typename P::Element;

  explicit NotifierAccess(P provider) : m_provider(std::move(provider)) {}
  Element& obtain(ProviderContainer& container) const { return m_provider.obtain(container); }
  template <typename F>
  void forEachElement(ProviderContainer& container, F&& fn) const {
    m_provider.forEachElement(container, std::forward<F>(fn));
  }
  static auto& get(Element& element) { return element.notifier(); }

 private:
  P m_provider;
};

template <typename E>
concept HoldsNotifier = requires(E& e) {
  e.notifier();
};

/// What the provider kinds have in common: an identity shared by copies, a
/// name, and the way to find their element in a container.
template <typename ElementT>
class PlainProvider {
 public:
  using Element = ElementT;
  using Value = typename Element::Value;
  using Builder = typename Element::Builder;

  PlainProvider(std::string name, Builder builder, ProviderOptions options)
      : m_core(std::make_shared<const PlainCore<Element>>(std::move(name), options.autoDispose,
                                                          std::move(builder))) {}

  [[nodiscard]] const std::string& name() const { return m_core->name(); }

  /// Replaces the builder (the notifier factory, for notifier providers) in
  /// the container given this override.
  [[nodiscard]] Override overrideWith(Builder builder) const {
    return Override(m_core, std::make_shared<const Builder>(std::move(builder)));
  }

  /// The notifier of a notifier provider, for `read`.
  [[nodiscard]] auto notifier() const requires HoldsNotifier<Element> {
    return NotifierAccess<PlainProvider>(*this);
  }

  Element& obtain(ProviderContainer& container) const {
    return static_cast<Element&>(
        container.obtainPlain(std::static_pointer_cast<const PlainCoreBase>(m_core)));
  }
  template <typename F>
  void forEachElement(ProviderContainer& container, F&& fn) const {
    if (auto* element = container.findPlain(m_core.get())) fn(*element);
  }
  static Value get(Element& element) { return element.value(); }

  friend bool operator==(const PlainProvider& a, const PlainProvider& b) {
    return a.m_core == b.m_core;
  }

 private:
  std::shared_ptr<const PlainCore<Element>> m_core;
};

}  // namespace detail
}  // namespace cashier
