#include "core/ws/ws_event_type.h"

namespace core {

namespace {

// A value's name is its wire text without the dots, each letter after a dot
// upper-cased; checked here so that the two tables cannot drift apart.
constexpr bool nameFollowsWire(std::string_view name, std::string_view wire) {
  size_t n = 0;
  bool upper = false;
  for (const char c : wire) {
    if (c == '.') {
      upper = true;
      continue;
    }
    const char expected = upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
    if (n >= name.size() || name[n] != expected) return false;
    ++n;
  }
  return n == name.size();
}

constexpr bool namesFollowWire() {
  using T = EnumTraits<WsEventType>;
  for (size_t i = 0; i < T::kNames.size(); ++i) {
    if (!nameFollowsWire(T::kNames[i], T::kWire[i])) return false;
  }
  return true;
}

static_assert(namesFollowWire());

}  // namespace

std::string_view wireText(WsEventType type) {
  return enumWire(type);
}

}  // namespace core
