#pragma once

// The list a record's or a row's fields() returns. A plain aggregate of
// indexed slots rather than std::tuple: a tuple of forty fields costs every
// file that includes the record tens of megabytes of constructor overloads
// to compile, and the engine needs only the fields in order.

#include <cstddef>
#include <utility>

namespace core::record {

namespace detail {

template <std::size_t I, class F>
struct FieldSlot {
  F value;
};

template <class Indexes, class... Fs>
struct FieldSlots;

template <std::size_t... Is, class... Fs>
struct FieldSlots<std::index_sequence<Is...>, Fs...> : FieldSlot<Is, Fs>... {
  constexpr explicit FieldSlots(Fs... fs) : FieldSlot<Is, Fs>{fs}... {}
};

template <std::size_t I, class F>
constexpr const F& slotValue(const FieldSlot<I, F>& slot) {
  return slot.value;
}

}  // namespace detail

template <class... Fs>
struct FieldList : detail::FieldSlots<std::index_sequence_for<Fs...>, Fs...> {
  static constexpr std::size_t kSize = sizeof...(Fs);

  constexpr FieldList(Fs... fs)
      : detail::FieldSlots<std::index_sequence_for<Fs...>, Fs...>(fs...) {}
};

template <class... Fs>
FieldList(Fs...) -> FieldList<Fs...>;

/// The field at `I`, in declaration order.
template <std::size_t I, class... Fs>
constexpr const auto& fieldAt(const FieldList<Fs...>& list) {
  return detail::slotValue<I>(list);
}

/// `fn(field0, field1, ...)`, as std::apply does for a tuple.
template <class Fn, class... Fs>
constexpr decltype(auto) applyFields(Fn&& fn, const FieldList<Fs...>& list) {
  return [&]<std::size_t... Is>(std::index_sequence<Is...>)->decltype(auto) {
    return std::forward<Fn>(fn)(detail::slotValue<Is>(list)...);
  }
  (std::index_sequence_for<Fs...>{});
}

/// How many fields a record or row declares.
template <class R>
inline constexpr std::size_t kFieldCount = decltype(R::fields())::kSize;

}  // namespace core::record
