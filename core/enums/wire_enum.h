#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/utils/text.h"

namespace core {

/// Describes an enumeration that travels as text. Specialise it with
/// `kTypeName` (the enumeration's name in text forms), `kNames` (value names in
/// value order) and `kWire` (the wire texts, in the same order).
template <class E>
struct EnumTraits;

template <class E>
concept WireEnum = requires {
  EnumTraits<E>::kTypeName;
  EnumTraits<E>::kNames;
  EnumTraits<E>::kWire;
};

template <WireEnum E>
constexpr size_t enumCount() {
  return EnumTraits<E>::kNames.size();
}

/// The values in their declared order.
template <WireEnum E>
constexpr std::array<E, enumCount<E>()> enumValues() {
  std::array<E, enumCount<E>()> out{};
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<E>(i);
  return out;
}

template <WireEnum E>
constexpr std::string_view enumName(E value) {
  return EnumTraits<E>::kNames[static_cast<size_t>(value)];
}

template <WireEnum E>
constexpr std::string_view enumWire(E value) {
  return EnumTraits<E>::kWire[static_cast<size_t>(value)];
}

/// The text form for logs: "OrderStatus.paymentWaiting".
template <WireEnum E>
std::string enumText(E value) {
  std::string out(EnumTraits<E>::kTypeName);
  out += '.';
  out += enumName(value);
  return out;
}

/// The value whose wire text equals `text` exactly (case-sensitive).
template <WireEnum E>
constexpr std::optional<E> enumFromWire(std::string_view text) {
  const auto& wire = EnumTraits<E>::kWire;
  for (size_t i = 0; i < wire.size(); ++i) {
    if (wire[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

/// How a received text is compared with the wire texts.
enum class TextMatch {
  exact,
  anyCase,         // ASCII letters in either case
  trimmedAnyCase,  // in either case, white space around the text ignored
};

/// The value whose wire text `text` matches, or none.
template <WireEnum E>
std::optional<E> enumFromText(std::string_view text, TextMatch match) {
  if (match == TextMatch::exact) return enumFromWire<E>(text);
  const std::string upper =
      toUpperForMatch(match == TextMatch::trimmedAnyCase ? trimText(text) : text);
  const auto& wire = EnumTraits<E>::kWire;
  for (size_t i = 0; i < wire.size(); ++i) {
    if (toUpperForMatch(wire[i]) == upper) return static_cast<E>(i);
  }
  return std::nullopt;
}

/// The wire texts joined by ", ", as read failures list them.
template <WireEnum E>
std::string enumWireList() {
  std::string out;
  for (const auto w : EnumTraits<E>::kWire) {
    if (!out.empty()) out += ", ";
    out += w;
  }
  return out;
}

}  // namespace core
