#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "cashier/core/providers/provider_base.h"

namespace cashier::detail {

// The argument's part of a member's name ("tablesProvider(3)").
template <typename A>
std::string describeArgument(const A& arg) {
  if constexpr (std::is_convertible_v<const A&, std::string_view>) {
    return std::string(std::string_view(arg));
  } else if constexpr (std::is_same_v<A, bool>) {
    return arg ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<A>) {
    return std::to_string(arg);
  } else if constexpr (requires {
                         arg.has_value();
                         *arg;
                       }) {
    return arg.has_value() ? describeArgument(*arg) : std::string("none");
  } else if constexpr (requires { std::string(arg.toText()); }) {
    return std::string(arg.toText());
  } else {
    // Records are left out on purpose: their text can be long and personal.
    return "?";
  }
}

template <typename Element, typename Arg>
class FamilyCore {
 public:
  using FamilyBuilder = typename Element::template FamilyBuilder<Arg>;

  FamilyCore(std::string name, bool autoDispose, FamilyBuilder builder)
      : m_name(std::move(name)),
        m_autoDispose(autoDispose),
        m_builder(std::make_shared<const FamilyBuilder>(std::move(builder))) {}

  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] bool autoDispose() const { return m_autoDispose; }
  [[nodiscard]] const std::shared_ptr<const FamilyBuilder>& builder() const { return m_builder; }
  [[nodiscard]] std::string memberName(const Arg& arg) const {
    return m_name + "(" + describeArgument(arg) + ")";
  }

 private:
  std::string m_name;
  bool m_autoDispose;
  std::shared_ptr<const FamilyBuilder> m_builder;
};

/// One member of a family: a provider of its own, identified by the family
/// and the argument value.
template <typename ElementT, typename Arg, typename Hash>
class FamilyMember {
 public:
  using Element = ElementT;
  using Value = typename Element::Value;
  using Core = FamilyCore<Element, Arg>;

  FamilyMember(std::shared_ptr<const Core> core, Arg arg)
      : m_core(std::move(core)), m_arg(std::move(arg)) {}

  [[nodiscard]] const Arg& argument() const { return m_arg; }
  [[nodiscard]] auto notifier() const requires HoldsNotifier<Element> {
    return NotifierAccess<FamilyMember>(*this);
  }

  Element& obtain(ProviderContainer& container) const {
    return container.obtainMember<Element, Arg, Hash>(m_core, m_arg);
  }
  template <typename F>
  void forEachElement(ProviderContainer& container, F&& fn) const {
    auto* store = container.findFamily<Arg, Hash>(m_core.get());
    if (store == nullptr) return;
    if (auto it = store->members.find(m_arg); it != store->members.end()) fn(*it->second);
  }
  static Value get(Element& element) { return element.value(); }

 private:
  std::shared_ptr<const Core> m_core;
  Arg m_arg;
};

/// Providers keyed by an argument value: `tablesProvider(roomId)` is the
/// member for that room. Members are independent (each has its own value,
/// listeners and life); a member is created on first use with the argument
/// handed to the builder. Arguments need == and a hash (`Hash`).
template <typename Element, typename Arg, typename Hash = std::hash<Arg>>
class Family {
 public:
  using Member = FamilyMember<Element, Arg, Hash>;
  using FamilyBuilder = typename Element::template FamilyBuilder<Arg>;

  Family(std::string name, FamilyBuilder builder, ProviderOptions options = {})
      : m_core(std::make_shared<const FamilyCore<Element, Arg>>(
            std::move(name), options.autoDispose, std::move(builder))) {}

  [[nodiscard]] Member operator()(Arg arg) const { return Member(m_core, std::move(arg)); }
  [[nodiscard]] const std::string& name() const { return m_core->name(); }

  /// Replaces the builder of every member in the container given this.
  [[nodiscard]] Override overrideWith(FamilyBuilder builder) const {
    return Override(m_core, std::make_shared<const FamilyBuilder>(std::move(builder)));
  }

  /// Every member present (for `invalidate` of a whole family).
  template <typename F>
  void forEachElement(ProviderContainer& container, F&& fn) const {
    auto* store = container.findFamily<Arg, Hash>(m_core.get());
    if (store == nullptr) return;
    std::vector<std::shared_ptr<ElementBase>> members;
    store->collect(members);
    for (auto& member : members) fn(*member);
  }

 private:
  std::shared_ptr<const FamilyCore<Element, Arg>> m_core;
};

}  // namespace cashier::detail
