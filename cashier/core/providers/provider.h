#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "cashier/core/providers/provider_base.h"
#include "cashier/core/providers/provider_family.h"
#include "cashier/core/providers/ref.h"

namespace cashier {

namespace detail {

template <typename T>
class ProviderElement final : public ValueElement<T> {
 public:
  using Builder = std::function<T(Ref&)>;
  template <typename Arg>
  using FamilyBuilder = std::function<T(Ref&, const Arg&)>;

  template <typename Arg>
  static Builder bindArgument(std::shared_ptr<const FamilyBuilder<Arg>> builder, Arg arg) {
    return [builder = std::move(builder), arg = std::move(arg)](Ref& ref) {
      return (*builder)(ref, arg);
    };
  }

  ProviderElement(ProviderContainer& container, std::string name, bool autoDispose,
                  std::shared_ptr<const Builder> builder, std::shared_ptr<const void> origin)
      : ValueElement<T>(container, std::move(name), autoDispose, std::move(origin)),
        m_builder(std::move(builder)) {}

 protected:
  std::exception_ptr performBuild() override {
    Ref ref(*this, this->scope());
    try {
      this->setBuilt((*m_builder)(ref), true);
      return nullptr;
    } catch (...) {
      auto error = std::current_exception();
      this->setBuildFailed(error);
      return error;
    }
  }

 private:
  std::shared_ptr<const Builder> m_builder;
};

}  // namespace detail

/// A value computed from other providers (or a service object made once), defined in a .cpp:
///
///     const auto ordersRepositoryProvider =
///         Provider<std::shared_ptr<OrdersRepository>>("ordersRepositoryProvider",
///             [](Ref& ref) -> std::shared_ptr<OrdersRepository> {
///               auto api = ref.watch(apiClientProvider);
///               if (!api) return nullptr;
///               auto repo = std::make_shared<OrdersRepository>(api);
///               ref.onDispose([repo] { repo->dispose(); });
///               return repo;
///             });
///
/// The builder runs on first use and again after a watched provider changed
/// (at most once per event-loop turn); the previous value's `onDispose` hooks
/// run first. A builder that throws stores the error: reads rethrow it until
/// the next successful build. A value equal to the previous one (by ==, for
/// types that have it; shared pointers compare by address) is not a change.
///
/// A provider without a value (a periodic sync that runs while the shell
/// watches it) is a Provider<std::monostate> whose builder starts the timer
/// and cancels it in `onDispose`.
template <typename T>
class Provider : public detail::PlainProvider<detail::ProviderElement<T>> {
  using Base = detail::PlainProvider<detail::ProviderElement<T>>;

 public:
  using Builder = typename Base::Builder;

  Provider(std::string name, Builder builder, ProviderOptions options = {})
      : Base(std::move(name), std::move(builder), options) {}

  /// A fixed value in place of the builder (a fake, a start-up object).
  [[nodiscard]] Override overrideWithValue(T value) const {
    return this->overrideWith([value = std::move(value)](Ref&) { return value; });
  }
};

/// A family of providers: `ProviderFamily<T, Arg>("name", [](Ref&, const Arg&) { ... })`.
template <typename T, typename Arg, typename Hash = std::hash<Arg>>
using ProviderFamily = detail::Family<detail::ProviderElement<T>, Arg, Hash>;

}  // namespace cashier
