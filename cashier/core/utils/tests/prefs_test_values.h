#pragma once

#include <string>
#include <string_view>

namespace cashier::prefs_test {

// What the torn-write child stores: a counter and a long tail, so that a torn
// file would show as a cut or mixed value.
inline constexpr std::string_view kTornKey = "torn";
inline std::string tornValue(int i) {
  return "value-" + std::to_string(i) + std::string(8000, 'x');
}

}  // namespace cashier::prefs_test
