#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/async_value.h"
#include "cashier/core/providers/provider_base.h"
#include "cashier/core/providers/provider_family.h"
#include "cashier/core/providers/ref.h"

namespace cashier {

namespace detail {

template <typename T>
class FutureElement final : public ValueElement<AsyncValue<T>> {
  using State = AsyncValue<T>;

 public:
  using Builder = std::function<QCoro::Task<T>(Ref&)>;
  template <typename Arg>
  using FamilyBuilder = std::function<QCoro::Task<T>(Ref&, const Arg&)>;

  template <typename Arg>
  static Builder bindArgument(std::shared_ptr<const FamilyBuilder<Arg>> builder, Arg arg) {
    return [builder = std::move(builder), arg = std::move(arg)](Ref& ref) {
      return (*builder)(ref, arg);
    };
  }

  FutureElement(ProviderContainer& container, std::string name, bool autoDispose,
                std::shared_ptr<const Builder> builder, std::shared_ptr<const void> origin)
      : ValueElement<State>(container, std::move(name), autoDispose, std::move(origin)),
        m_builder(std::move(builder)) {}

 protected:
  std::exception_ptr performBuild() override {
    this->setBuilt(this->hasValue() ? this->value().refreshing() : State::loading(), false);
    run(m_builder, std::make_shared<Ref>(*this, this->scope()), this, this->scope());
    return nullptr;
  }

 private:
  // The builder's coroutine may outlive this build, or this element: it keeps
  // its own Ref and builder, and its result lands only while the build that
  // started it is still current.
  static QCoro::Task<> run(std::shared_ptr<const Builder> builder, std::shared_ptr<Ref> ref,
                           FutureElement* self, std::shared_ptr<BuildScope> scope) {
    std::optional<T> value;
    std::exception_ptr error;
    try {
      value.emplace(co_await (*builder)(*ref));
    } catch (...) {
      error = std::current_exception();
    }
    if (scope->lifetime.ended()) co_return;
    if (error) {
      self->publish(self->value().failed(error), true);
    } else {
      self->publish(State::data(std::move(*value)), true);
    }
  }

  std::shared_ptr<const Builder> m_builder;
};

}  // namespace detail

/// A value that arrives once per build, from a coroutine; reads and watches
/// give an AsyncValue<T>:
///
///     const auto employeesProvider = FutureProvider<std::vector<core::User>>(
///         "employeesProvider", [](Ref& ref) -> QCoro::Task<std::vector<core::User>> {
///           auto repo = ref.watch(employeeRepositoryProvider);
///           if (!repo) throw NetworkFailure("API klient hali tayyor emas");
///           co_return co_await repo->fetchActive();
///         });
///
/// Loading until the coroutine finishes, then the value or the error. A
/// rebuild (a watched provider changed, or `invalidate`) starts the coroutine
/// again and keeps the previous value visible while it loads; the result of a
/// coroutine whose build was superseded or disposed is dropped.
///
/// The builder gets the Ref by reference: take it as `Ref& ref`, never copy
/// locals of the caller into it by reference. After each `co_await`, calls on
/// a Ref of a superseded build throw, which ends that stale coroutine.
template <typename T>
class FutureProvider : public detail::PlainProvider<detail::FutureElement<T>> {
  using Base = detail::PlainProvider<detail::FutureElement<T>>;

 public:
  using Builder = typename Base::Builder;

  FutureProvider(std::string name, Builder builder, ProviderOptions options = {})
      : Base(std::move(name), std::move(builder), options) {}

  /// A value that is there at once.
  [[nodiscard]] Override overrideWithValue(T value) const {
    return this->overrideWith(
        [value = std::move(value)](Ref&) -> QCoro::Task<T> { co_return value; });
  }
};

template <typename T, typename Arg, typename Hash = std::hash<Arg>>
using FutureProviderFamily = detail::Family<detail::FutureElement<T>, Arg, Hash>;

}  // namespace cashier
