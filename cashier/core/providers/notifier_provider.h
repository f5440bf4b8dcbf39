#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "cashier/core/providers/notifier.h"
#include "cashier/core/providers/provider_base.h"
#include "cashier/core/providers/provider_family.h"

namespace cashier {

namespace detail {

template <typename N>
class NotifierElement final : public ValueElement<typename N::State> {
  using S = typename N::State;

 public:
  using Builder = std::function<std::unique_ptr<N>()>;
  template <typename Arg>
  using FamilyBuilder = std::function<std::unique_ptr<N>(const Arg&)>;

  template <typename Arg>
  static Builder bindArgument(std::shared_ptr<const FamilyBuilder<Arg>> builder, Arg arg) {
    return [builder = std::move(builder), arg = std::move(arg)] { return (*builder)(arg); };
  }

  NotifierElement(ProviderContainer& container, std::string name, bool autoDispose,
                  std::shared_ptr<const Builder> builder, std::shared_ptr<const void> origin)
      : ValueElement<S>(container, std::move(name), autoDispose, std::move(origin)),
        m_builder(std::move(builder)) {}

  N& notifier() {
    this->ensureFresh();
    if (!m_notifier) {
      if (auto error = this->storedError()) std::rethrow_exception(error);
      throw std::logic_error(this->name() + " has no notifier");
    }
    return *m_notifier;
  }

 protected:
  std::exception_ptr performBuild() override {
    try {
      if (!m_notifier) {
        m_notifier = (*m_builder)();
        if (!m_notifier) throw std::logic_error(this->name() + ": the factory gave no notifier");
        base().m_element = this;
        base().m_owner = m_notifier;
      }
      base().m_ref.emplace(*this, this->scope());
      this->setBuilt(base().build(), false);
      return nullptr;
    } catch (...) {
      auto error = std::current_exception();
      this->setBuildFailed(error);
      return error;
    }
  }

  void releaseValue() override {
    if (!m_notifier) return;
    base().retire(this->name());
    // Methods still running hold the notifier; the last of them frees it.
    auto notifier = std::move(m_notifier);
    notifier.reset();
  }

 private:
  Notifier<S>& base() { return *m_notifier; }

  std::shared_ptr<const Builder> m_builder;
  std::shared_ptr<N> m_notifier;
};

}  // namespace detail

/// A provider holding a notifier of type N (derived from Notifier<S>); reads
/// and watches give its state S, `read(provider.notifier())` the notifier:
///
///     const auto currentUserProvider =
///         NotifierProvider<CurrentUserNotifier>("currentUserProvider");
///
///     container.read(currentUserProvider.notifier()).logout();
///
/// Without a factory the notifier is default-constructed. Tests override the
/// factory (`overrideWith`) to put in a fake derived from N.
template <typename N>
class NotifierProvider : public detail::PlainProvider<detail::NotifierElement<N>> {
  using Base = detail::PlainProvider<detail::NotifierElement<N>>;

 public:
  using Builder = typename Base::Builder;

  explicit NotifierProvider(
      std::string name, ProviderOptions options = {}) requires std::is_default_constructible_v<N>
      : Base(
            std::move(name), [] { return std::make_unique<N>(); }, options) {}

  NotifierProvider(std::string name, Builder factory, ProviderOptions options = {})
      : Base(std::move(name), std::move(factory), options) {}
};

/// A family of notifier providers; the factory receives the argument.
template <typename N, typename Arg, typename Hash = std::hash<Arg>>
using NotifierProviderFamily = detail::Family<detail::NotifierElement<N>, Arg, Hash>;

}  // namespace cashier
