#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "cashier/core/providers/async_value.h"
#include "cashier/core/providers/provider_base.h"
#include "cashier/core/providers/provider_family.h"
#include "cashier/core/providers/ref.h"
#include "cashier/core/providers/stream.h"

namespace cashier {

namespace detail {

template <typename T>
class StreamElement final : public ValueElement<AsyncValue<T>> {
  using State = AsyncValue<T>;

 public:
  using Builder = std::function<Stream<T>(Ref&)>;
  template <typename Arg>
  using FamilyBuilder = std::function<Stream<T>(Ref&, const Arg&)>;

  template <typename Arg>
  static Builder bindArgument(std::shared_ptr<const FamilyBuilder<Arg>> builder, Arg arg) {
    return [builder = std::move(builder), arg = std::move(arg)](Ref& ref) {
      return (*builder)(ref, arg);
    };
  }

  StreamElement(ProviderContainer& container, std::string name, bool autoDispose,
                std::shared_ptr<const Builder> builder, std::shared_ptr<const void> origin)
      : ValueElement<State>(container, std::move(name), autoDispose, std::move(origin)),
        m_builder(std::move(builder)) {}

 protected:
  std::exception_ptr performBuild() override {
    const State start = this->hasValue() ? this->value().refreshing() : State::loading();
    try {
      Ref ref(*this, this->scope());
      Stream<T> stream = (*m_builder)(ref);
      this->setBuilt(start, false);
      auto scope = this->scope();
      m_subscription = stream.listen(
          StreamHandlers<T>{[this, scope](const T& value) {
                              if (!scope->lifetime.ended()) this->publish(State::data(value), true);
                            },
                            [this, scope](std::exception_ptr error) {
                              if (!scope->lifetime.ended())
                                this->publish(this->value().failed(std::move(error)), true);
                            },
                            {}});
    } catch (...) {
      this->setBuilt(start.failed(std::current_exception()), false);
    }
    return nullptr;
  }

  void releaseBuild() override { m_subscription.cancel(); }

 private:
  std::shared_ptr<const Builder> m_builder;
  StreamSubscription m_subscription;
};

}  // namespace detail

/// The latest event of a stream, as an AsyncValue<T>: loading until the first
/// value, then each value as it comes; an error event keeps the last value.
/// A rebuild (a watched provider changed) cancels the old subscription and
/// listens to the stream the builder gives now, keeping the last value
/// visible until the new stream delivers. Listeners of the provider see every
/// event, each in turn; watchers see the latest once per turn.
///
///     const auto wsOrderEventsProvider = StreamProvider<core::WsMessage>(
///         "wsOrderEventsProvider", [](Ref& ref) {
///           auto client = ref.watch(wsClientProvider);
///           if (!client) return Stream<core::WsMessage>();   // never produces anything
///           return client->messages().where(
///               [](const auto& m) { return m.type.starts_with("order."); });
///         });
template <typename T>
class StreamProvider : public detail::PlainProvider<detail::StreamElement<T>> {
  using Base = detail::PlainProvider<detail::StreamElement<T>>;

 public:
  using Builder = typename Base::Builder;

  StreamProvider(std::string name, Builder builder, ProviderOptions options = {})
      : Base(std::move(name), std::move(builder), options) {}
};

template <typename T, typename Arg, typename Hash = std::hash<Arg>>
using StreamProviderFamily = detail::Family<detail::StreamElement<T>, Arg, Hash>;

}  // namespace cashier
